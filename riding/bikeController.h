#pragma once
// The bike behaviour: registers itself as the process-wide bike when created if the slot is
// empty or holds a destroyed bike.
#include "core/Brio.h"

namespace brio {

class bikeController : public Brio {
 public:
  static inline Ref<bikeController> instance;

  static void describe(Describe<bikeController>& d) { d.base<Brio>(); }

 protected:
  void onCreate() override {
    if (!instance) instance = Ref<bikeController>(this);
  }
};

}  // namespace brio
