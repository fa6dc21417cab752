#include "menus/LevelSelectScript.h"

#include "core/PracticeRun.h"
#include "core/Menus.h"
#include "platform/log.h"
#include "platform/scenes.h"
#include "platform/text.h"
#include "platform/world.h"
#include "core/SaveKeys.h"

namespace brio {

namespace {

// The panel of the area whose levels are showing; empty outside an area.
const char* shownAreaPanel() {
  switch (Menus::currentMenu) {
    case MenuStates::Airport: return "AirportMenu";
    case MenuStates::Jungle: return "JungleMenu";
    case MenuStates::Water: return "WaterLevelMenu";
    case MenuStates::Sky: return "SkyLevelMenu";
    default: return "";
  }
}

}  // namespace

bool LevelSelectScript::isLevelId(const std::string& id) {
  // The sky area's levels too, or they could never be chosen; the endless ride from the main menu.
  for (const char* word : {"AirportLevel", "ForestLevel", "WaterLevel", "SkyLevel", "EndlessRide"}) {
    if (text::contains(id, word)) return true;
  }
  return false;
}

void LevelSelectScript::OnButtonClick(const Sender& obj, const EventArgs&) {
  std::string id = obj.toText();
  const bool practice = PracticeRun::levelOf(id, id);
  if (!isLevelId(id)) return;
  if (world().scenes().buildIndexOf(id) < 0) {
    log::error("LevelSelectScript: level \"" + id + "\" is not in the build list; it stays locked");
    return;
  }
  PracticeRun::on = practice;
  SaveKeys::LevelName.write(world().settings(), id);
  // Only the panel on screen slides away; moving the hidden areas' panels would put them out of
  // step with their next opening.
  const char* area = shownAreaPanel();
  const MenuStates from = Menus::currentMenu;
  if (*area != '\0') Menus::request(area);
  // The endless ride starts from the main menu itself.
  if (from == MenuStates::mainMenu) Menus::request("MainMenu");
  Menus::open(LoadingScene, "ControllerSelection");
  Menus::set(MenuStates::ControllerSelection, from);
}

void LevelSelectScript::describe(Describe<LevelSelectScript>& d) {
  d.base<Brio>().field("LoadingScene", &LevelSelectScript::LoadingScene);
}

}  // namespace brio
