#include "menus/MainMenu.h"

#include "core/BrioButton.h"
#include "core/PracticeRun.h"
#include "core/Show.h"
#include "core/Menus.h"
#include "progress/PlayerSelectionMenu.h"

namespace brio {

void MainMenu::onCreate() {
  // The menu scene opens on the main menu, also when a level returns to it: a state left over
  // from the last visit (loading, an area) would make the back key walk panels that are shut.
  Menus::set(MenuStates::mainMenu, MenuStates::mainMenu);
  Menus::popUps.clear();
  // A practice run lasts until the menu; only a practice button starts the next one.
  PracticeRun::on = false;
}

namespace {
// The area button that opens each area's level list.
const char* areaButton(MenuStates state) {
  switch (state) {
    case MenuStates::Airport: return "Airport";
    case MenuStates::Jungle: return "Jungle";
    case MenuStates::Water: return "Water";
    case MenuStates::Sky: return "Sky";
    default: return nullptr;
  }
}
}  // namespace

void MainMenu::onStart() {
  const char* area = areaButton(Menus::returnTo);
  Menus::returnTo = MenuStates::mainMenu;
  if (area) startRoutine(walkTo(area));
}

// Back to a level list the way the player came: the same buttons, each once the panels of the
// one before have begun to slide, so the back key then walks back through the same panels.
Routine MainMenu::walkTo(const char* area) {
  for (const char* id : {"Play", "Select", area}) {
    BrioButton::buttonUp.raise(Sender(std::string(id)), {});
    co_await seconds(0.2);
  }
}

void MainMenu::onActivate() {
  Brio::onActivate();
  if (!PlayerSelectionScript) return;
  for (players& bike : PlayerSelectionScript->AllPlayers) show(bike.playerObject, false);
}

void MainMenu::OnButtonClick(const Sender& obj, const EventArgs&) {
  const std::string id = obj.toText();
  struct Entry {
    const char* id;
    MenuStates state;
    Ref<SceneObject> panel;
    const char* panelName;
  };
  const Entry entries[] = {
      {"Play", MenuStates::PlaySelections, PlayerSelection, "PlayerSelection"},
      {"Credit", MenuStates::CreditMenu, Credit, "CreditMenu"},
      {"Exit", MenuStates::Exit, ExitMenu, "ExitMenu"},
      {"Store", MenuStates::StoreSelection, Store, "Store"},
      {"FreeCoins", MenuStates::FreeCoinsScene, FreeCoinObj, "FreeCurrency"},
      {"Themes", MenuStates::ThemeSelection, ThemeMenu, "ThemeMenu"},
  };
  for (const Entry& e : entries) {
    if (id != e.id) continue;
    Menus::set(e.state, MenuStates::mainMenu);
    Menus::request("MainMenu");
    Menus::open(e.panel, e.panelName);
    return;
  }
}

void MainMenu::describe(Describe<MainMenu>& d) {
  d.base<Brio>()
      .field("PlayerSelection", &MainMenu::PlayerSelection)
      .field("Store", &MainMenu::Store)
      .field("Credit", &MainMenu::Credit)
      .field("ExitMenu", &MainMenu::ExitMenu)
      .field("FreeCoinObj", &MainMenu::FreeCoinObj)
      .field("ThemeMenu", &MainMenu::ThemeMenu)
      .field("PlayerSelectionScript", &MainMenu::PlayerSelectionScript);
}

}  // namespace brio
