/*
 * Takes one step back through the menus, whichever of three inputs asks for it: the back key, a
 * known back button or the back event. All three end in the static backStep, which holds no state
 * of its own: it works from the shared current and previous menu and the list of open pop-ups. A
 * step requests the transitions of the panels involved and then records the new pair of menus,
 * which decides what the next step does.
 */
#include "menus/MenuBackButton.h"

#include "core/BrioButton.h"
#include "core/Menus.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/world.h"

namespace brio {

namespace {

// The panel of an area's level buttons, by the area's menu state; empty for other states.
const char* areaPanel(MenuStates state) {
  switch (state) {
    case MenuStates::Airport: return "AirportMenu";
    case MenuStates::Jungle: return "JungleMenu";
    case MenuStates::Water: return "WaterLevelMenu";
    case MenuStates::Sky: return "SkyLevelMenu";
    // Empty rather than null, so that callers can test the first character without a null check.
    default: return "";
  }
}

void requestAll(std::initializer_list<const char*> names) {
  for (const char* n : names) Menus::request(n);
}

}  // namespace

bool MenuBackButton::isBackButton(const std::string& id) {
  static const char* const ids[] = {"PlayerSelectionBack", "CreditsBack", "StoreBack",   "LevelSelectionBack",
                                    "ControlSelectionBack", "NoAvailable", "WatchVideoBack", "PortBack",
                                    "ForestBack",           "WaterBack",   "SkyLevelBack",   "ThemeBack"};
  for (const char* b : ids) {
    if (id == b) return true;
  }
  return false;
}

void MenuBackButton::backStep() {
  // An open pop-up takes the whole step: the last one in the list is closed and the menu state
  // beneath it stays as it is, so a second press is needed to leave the panel.
  if (!Menus::popUps.empty()) {
    // A copy, so the name stays valid for the raise below even if closing the pop-up alters the
    // list.
    const std::string close = Menus::popUps.back();
    Menus::closedPopUp(close);
    BrioButton::buttonUp.raise(Sender(close), {});
    return;
  }
  // Read before the switch, because Menus::set replaces the pair while the cases still need the
  // old value.
  const MenuStates previous = Menus::previousMenu;
  switch (Menus::currentMenu) {
    case MenuStates::mainMenu:
      // At the root the back key asks whether to quit, as the main menu's "Exit" does; sliding
      // the main menu away would leave an empty screen.
      BrioButton::buttonUp.raise(Sender("Exit"), {});
      break;
    case MenuStates::PlaySelections:
      requestAll({"MainMenu", "PlayerSelection"});
      Menus::set(MenuStates::mainMenu, MenuStates::mainMenu);
      break;
    case MenuStates::loading:
      // No step back during a load: neither the panels nor the state change.
      break;
    case MenuStates::Exit:
      requestAll({"MainMenu", "ExitMenu"});
      Menus::set(MenuStates::mainMenu, MenuStates::mainMenu);
      break;
    case MenuStates::LevelSelection:
      // Coming back from the Airport levels sets LevelSelection with PlaySelections as previous,
      // so the next step takes this branch, slides both panels and sets PlaySelections with
      // mainMenu as previous; one more step reaches the main menu.
      if (previous == MenuStates::PlaySelections) {
        requestAll({"TotalCurrency", "PlayerSelection", "LevelSelection"});
      } else {
        requestAll({"TotalCurrency"});
      }
      Menus::set(MenuStates::PlaySelections, MenuStates::mainMenu);
      break;
    case MenuStates::ControllerSelection:
      // Back from the control mode returns to the level buttons it was opened from.
      if (*areaPanel(previous) != '\0') {
        // Opened from the Water levels, for example, this requests ControllerSelection and
        // WaterLevelMenu and makes Water current again, with LevelSelection as previous so that
        // the following step works too.
        requestAll({"ControllerSelection", areaPanel(previous)});
        Menus::set(previous, MenuStates::LevelSelection);
      } else if (previous == MenuStates::mainMenu) {
        // Opened by the endless ride's button on the main menu.
        requestAll({"ControllerSelection", "MainMenu"});
        Menus::set(MenuStates::mainMenu, MenuStates::mainMenu);
      } else {
        requestAll({"ControllerSelection", "LevelSelection"});
        // Only the current menu changes; the previous one keeps its value, and the LevelSelection
        // case reads it on the next step to choose its panels.
        Menus::currentMenu = MenuStates::LevelSelection;
      }
      break;
    case MenuStates::StoreSelection:
      requestAll({"MainMenu", "Store"});
      Menus::set(MenuStates::mainMenu, MenuStates::mainMenu);
      break;
    case MenuStates::CreditMenu:
      requestAll({"MainMenu", "CreditMenu"});
      Menus::set(MenuStates::mainMenu, MenuStates::mainMenu);
      break;
    case MenuStates::InAppMenu:
      break;
    case MenuStates::ThemeSelection:
      requestAll({"MainMenu", "ThemeMenu"});
      Menus::set(MenuStates::mainMenu, MenuStates::mainMenu);
      break;
    case MenuStates::FreeCoinsScene:
      // Free coins can be opened from two menus, and the previous menu tells which one to bring
      // back. With any other value nothing is requested and the state stays.
      if (previous == MenuStates::PlaySelections) {
        requestAll({"PlayerSelection", "FreeCurrency"});
        Menus::set(MenuStates::PlaySelections, MenuStates::mainMenu);
      } else if (previous == MenuStates::mainMenu) {
        requestAll({"MainMenu", "FreeCurrency"});
        Menus::set(MenuStates::mainMenu, MenuStates::mainMenu);
      }
      break;
    case MenuStates::Airport:
    case MenuStates::Jungle:
    case MenuStates::Water:
    case MenuStates::Sky:
      // The panel name comes from the current state, so the request has to be made before the set
      // below moves that state on.
      if (previous == MenuStates::LevelSelection) requestAll({areaPanel(Menus::currentMenu), "LevelSelection"});
      Menus::set(MenuStates::LevelSelection, MenuStates::PlaySelections);
      break;
  }
}

void MenuBackButton::onBackButtonPress(const Sender&, const EventArgs&) { backStep(); }

void MenuBackButton::OnButtonClick(const Sender& obj, const EventArgs&) {
  const std::string id = obj.toText();
  log::info(id);
  if (isBackButton(id)) backStep();
}

void MenuBackButton::onActivate() {
  Brio::onActivate();
  BrioEvents::OnBackButtonPress.subscribe(this, &MenuBackButton::onBackButtonPress);
}

void MenuBackButton::onDeactivate() {
  Brio::onDeactivate();
  // Pairs with the subscription in onActivate; without it the event would go on calling this
  // object while it is inactive.
  BrioEvents::OnBackButtonPress.unsubscribe(this, &MenuBackButton::onBackButtonPress);
}

void MenuBackButton::onFrame() {
  // Acts on the key's release, so holding the key down does not run through several menus.
  if (world().input().keyUp(kBackKey)) backStep();
}

void MenuBackButton::describe(Describe<MenuBackButton>& d) { d.base<Brio>(); }

}  // namespace brio
