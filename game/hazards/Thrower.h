#pragma once
// A trigger that throws its ball across the track each time the rider enters it.
#include "platform/physics.h"

namespace brio {

class Thrower : public Behaviour {
 public:
  Ref<RigidBody> BallRigidBody;

  // Along the world's −Z, out of the background towards the camera, whatever the thrower faces.
  static constexpr float kThrowImpulse = 1500;

  static void describe(Describe<Thrower>& d);

 protected:
  void onTriggerEnter(Collider& other) override;
};

}  // namespace brio
