#pragma once
// A ball held still until the developer key T throws it along the object's backward axis; the
// object goes 5 seconds later.
#include <cstdint>

#include "platform/physics.h"

namespace brio {

class ThrowBall : public Behaviour {
 public:
  Ref<RigidBody> Ball;
  int32_t Force = 90000;

  static constexpr float kRemoveAfter = 5;

  void Throwball();

  static void describe(Describe<ThrowBall>& d);

 protected:
  void onStart() override;
  void onFrame() override;
};

}  // namespace brio
