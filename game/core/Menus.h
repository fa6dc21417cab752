#pragma once
// Where the player is in the menu scene: the process-wide menu state, and the one way a menu
// behaviour opens a panel.
#include <cstdint>
#include <string>
#include <vector>

#include "core/BrioEvents.h"
#include "platform/describe.h"
#include "platform/scene.h"

namespace brio {

enum class MenuStates : int32_t {
  mainMenu = 0,
  PlaySelections = 1,
  loading = 2,
  Exit = 3,
  LevelSelection = 4,
  ControllerSelection = 5,
  StoreSelection = 6,
  CreditMenu = 7,
  InAppMenu = 8,
  FreeCoinsScene = 9,
  Airport = 10,
  Jungle = 11,
  Water = 12,
  Sky = 13,
  // The theme chooser, the second way to pick a level.
  ThemeSelection = 14,
};

class Menus {
 public:
  static inline MenuStates currentMenu = MenuStates::mainMenu;
  static inline MenuStates previousMenu = MenuStates::mainMenu;

  // Requests the transition of one panel by name on PlayMenuTween.
  static void request(const std::string& panelName);
  // An inactive panel object is activated (its tweeners play their entry); an active one is
  // moved by requesting its transition.
  static void open(const Ref<SceneObject>& panel, const std::string& panelName);
  static void set(MenuStates current, MenuStates previous) {
    currentMenu = current;
    previousMenu = previous;
  }

  // The pop-ups open over the panels, newest last, each by the id of the button that closes it.
  // The back key presses that button instead of walking the panels under a pop-up.
  static inline std::vector<std::string> popUps;

  // The level list to come back to when the menu scene loads again: a replay opened from a level
  // button closes to the list it was opened from. The main menu when none.
  static inline MenuStates returnTo = MenuStates::mainMenu;
  static void openedPopUp(const std::string& closeId);
  static void closedPopUp(const std::string& closeId);
};

}  // namespace brio

BRIO_ENUM_NAMES(brio::MenuStates, {"mainMenu", brio::MenuStates::mainMenu},
                {"PlaySelections", brio::MenuStates::PlaySelections}, {"loading", brio::MenuStates::loading},
                {"Exit", brio::MenuStates::Exit}, {"LevelSelection", brio::MenuStates::LevelSelection},
                {"ControllerSelection", brio::MenuStates::ControllerSelection},
                {"StoreSelection", brio::MenuStates::StoreSelection}, {"CreditMenu", brio::MenuStates::CreditMenu},
                {"InAppMenu", brio::MenuStates::InAppMenu}, {"FreeCoinsScene", brio::MenuStates::FreeCoinsScene},
                {"Airport", brio::MenuStates::Airport}, {"Jungle", brio::MenuStates::Jungle},
                {"Water", brio::MenuStates::Water}, {"Sky", brio::MenuStates::Sky},
                {"ThemeSelection", brio::MenuStates::ThemeSelection});
