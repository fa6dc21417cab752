#pragma once
// A build switch: a product name containing "allLevels" opens area levels 1 to 80.
#include "platform/scene.h"

namespace brio {

class AllLevelsUnlock : public Behaviour {
 public:
  static void describe(Describe<AllLevelsUnlock>&) {}

 protected:
  void onActivate() override;
};

}  // namespace brio
