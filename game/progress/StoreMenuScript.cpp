/*
 * Compares the pressed button's name with three constants and reports the outcome to Menus,
 * announcing the upgrades page under the name of the tab that closes it, not the one that opens
 * it.
 */
#include "progress/StoreMenuScript.h"

#include "core/Menus.h"

namespace brio {

void StoreMenuScript::OnButtonClick(const Sender& obj, const EventArgs&) {
  const std::string id = obj.toText();
  if (id == kOpenUpgrades) {
    Menus::openedPopUp(kCloseUpgrades);
  } else if (id == kCloseUpgrades) {
    Menus::closedPopUp(kCloseUpgrades);
  } else if (id == kClosePopUp) {
    Menus::closedPopUp(kClosePopUp);
    Menus::request("InsufficientPopUp");
    Menus::request("Store");
  }
}

void StoreMenuScript::describe(Describe<StoreMenuScript>& d) { d.base<Brio>(); }

}  // namespace brio
