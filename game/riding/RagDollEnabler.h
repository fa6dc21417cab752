#pragma once
// Holds a ragdoll's bodies still, without collisions, for a few seconds after it is created,
// then lets them fall (still without collisions).
#include "platform/scene.h"

namespace brio {

class RagDollEnabler : public Behaviour {
 public:
  static constexpr float kHoldSeconds = 3;

  void activate();

  static void describe(Describe<RagDollEnabler>& d);

 protected:
  void onCreate() override;
};

}  // namespace brio
