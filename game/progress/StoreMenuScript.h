#pragma once
// The store panel's not-enough-coins pop-up: "ok" closes it and brings the store back.
#include "core/Brio.h"

namespace brio {

class StoreMenuScript : public Brio {
 public:
  void OnButtonClick(const Sender& obj, const EventArgs& args) override;

  static void describe(Describe<StoreMenuScript>& d);
};

}  // namespace brio
