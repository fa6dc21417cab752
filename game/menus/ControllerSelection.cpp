/*
 * Stores the chosen steering mode and then hands over to the loading panel on the way to level
 * selection. The setting is written before LoadingScene() runs.
 */
#include "menus/ControllerSelection.h"

#include "core/Menus.h"
#include "platform/world.h"
#include "core/SaveKeys.h"

namespace brio {

void ControllerSelection::OnButtonClick(const Sender& obj, const EventArgs&) {
  const std::string id = obj.toText();
  if (id == "TiltMode") {
    SaveKeys::Controller.write(world().settings(), kTilt);
  } else if (id == "TouchMode") {
    SaveKeys::Controller.write(world().settings(), kTouch);
  } else {
    // Button texts other than the two modes arrive here as well; returning keeps them from
    // starting the loading with nothing chosen.
    return;
  }
  LoadingScene();
}

void ControllerSelection::LoadingScene() {
  Menus::open(LoadingScreen, "Loading");
  Menus::request("ControllerSelection");
  Menus::set(MenuStates::loading, MenuStates::LevelSelection);
}

void ControllerSelection::describe(Describe<ControllerSelection>& d) {
  d.base<Brio>().field("LoadingScreen", &ControllerSelection::LoadingScreen).method("LoadingScene", &ControllerSelection::LoadingScene);
}

}  // namespace brio
