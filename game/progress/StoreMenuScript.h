#pragma once
// The store panel's pop-ups: "ok" closes the not-enough-coins one and brings the store back; the
// upgrades page, opened over the bikes by its tab, counts as a pop-up too, so that the back key
// closes it (by its "Bikes" tab) before it leaves the store.
#include "core/Brio.h"

namespace brio {

class StoreMenuScript : public Brio {
 public:
  static constexpr const char* kClosePopUp = "ok";
  static constexpr const char* kOpenUpgrades = "StoreUpgradesTab";
  static constexpr const char* kCloseUpgrades = "StoreBikesTab";

  void OnButtonClick(const Sender& obj, const EventArgs& args) override;

  static void describe(Describe<StoreMenuScript>& d);
};

}  // namespace brio
