#include "menus/ExitScript.h"

#include "core/Show.h"
#include "core/Menus.h"
#include "platform/world.h"

namespace brio {

void ExitScript::onActivate() {
  Brio::onActivate();
  show(TotalCoin, false);
}

void ExitScript::onFrame() {
  // The panel stays active once opened (it slides out rather than closing), so the coin display
  // follows the menu state instead of staying hidden for the rest of the visit.
  show(TotalCoin, Menus::currentMenu != MenuStates::Exit);
}

void ExitScript::OnButtonClick(const Sender& obj, const EventArgs&) {
  const std::string id = obj.toText();
  if (id == "Yes") {
    world().device().requestQuit();
  } else if (id == "No") {
    BrioEvents::OnBackButtonPress.raise(Sender(), {});
  }
}

void ExitScript::describe(Describe<ExitScript>& d) { d.base<Brio>().field("TotalCoin", &ExitScript::TotalCoin); }

}  // namespace brio
