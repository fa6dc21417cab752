#include "progress/StoreMenuScript.h"

#include "core/Menus.h"

namespace brio {

void StoreMenuScript::OnButtonClick(const Sender& obj, const EventArgs&) {
  if (obj.toText() != "ok") return;
  Menus::request("InsufficientPopUp");
  Menus::request("Store");
}

void StoreMenuScript::describe(Describe<StoreMenuScript>& d) { d.base<Brio>(); }

}  // namespace brio
