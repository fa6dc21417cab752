#pragma once
// A wheel as a raycast suspension under the rigid body it belongs to (its object's or the
// nearest parent's). The wheel hangs along its object's −Y from `center`; the ray reaches
// `suspensionDistance` + `radius`. Its forward is its object's +Z and it spins about its +X.
// Motor torque spins the wheel and the tyre pushes the body through longitudinal slip; brake
// torque slows the wheel and, with grip, holds the vehicle. The ray sees solid colliders only:
// a trigger is never ground. Grip comes from the friction curves alone, not from the ground's
// material. Included by physics.h.
#include "platform/colliders.h"
#include "platform/component.h"
#include "platform/math.h"

namespace brio {

class RigidBody;
struct PhysicsAccess;

// The spring holds the wheel at `targetPosition` of its travel (0: hanging fully out, 1: fully in)
// with `spring` N/m; `damper` N·s/m resists the travel's speed.
struct SuspensionSpring {
  float spring = 35000;
  float damper = 4500;
  float targetPosition = 0.5f;
  static void describe(Describe<SuspensionSpring>& d) {
    d.field("spring", &SuspensionSpring::spring, valueCheck::notNegative)
        .field("damper", &SuspensionSpring::damper, valueCheck::notNegative)
        .field("targetPosition", &SuspensionSpring::targetPosition, unit);
  }

 private:
  static const char* unit(const float& v) { return v >= 0 && v <= 1 ? nullptr : "must lie in [0, 1]"; }
};

// Tyre grip (force per newton of load) against slip speed (m/s): rising to `extremumValue` at
// `extremumSlip`, then falling to `asymptoteValue` at `asymptoteSlip` and staying there; all
// times `stiffness`.
struct WheelFrictionCurve {
  float extremumSlip = 0.4f;
  float extremumValue = 1;
  float asymptoteSlip = 0.8f;
  float asymptoteValue = 0.5f;
  float stiffness = 1;
  float evaluate(float slip) const;
  static void describe(Describe<WheelFrictionCurve>& d) {
    d.field("extremumSlip", &WheelFrictionCurve::extremumSlip, valueCheck::positive)
        .field("extremumValue", &WheelFrictionCurve::extremumValue, valueCheck::notNegative)
        .field("asymptoteSlip", &WheelFrictionCurve::asymptoteSlip, valueCheck::positive)
        .field("asymptoteValue", &WheelFrictionCurve::asymptoteValue, valueCheck::notNegative)
        .field("stiffness", &WheelFrictionCurve::stiffness, valueCheck::notNegative);
  }
};

// Where a grounded wheel touches, as of the last step.
struct WheelHit {
  Vec3 point;
  Vec3 normal;
  float force = 0;         // suspension force, N
  float forwardSlip = 0;   // m/s, wheel surface minus ground
  float sidewaysSlip = 0;  // m/s
  Ref<Collider> collider;
};

// A wheel's own state between steps, with the torques it was given, to put it back later.
struct WheelSnapshot {
  bool grounded = false;
  bool stepped = false;
  float travel = 0;
  float spin = 0;
  float angularSpeed = 0;
  WheelHit hit;
  float motorTorque = 0;
  float brakeTorque = 0;
};

class WheelCollider : public Component {
 public:
  Vec3 center;
  float radius = 0.5f;
  float mass = 20;
  float suspensionDistance = 0.3f;
  SuspensionSpring suspensionSpring;
  WheelFrictionCurve forwardFriction;
  WheelFrictionCurve sidewaysFriction{0.2f, 1, 0.5f, 0.75f, 1};

  // N·m; positive drives along the wheel's forward. Brake torque is a magnitude.
  float motorTorque = 0;
  float brakeTorque = 0;

  RigidBody* attachedRigidBody() const;
  bool isGrounded() const { return grounded_; }
  bool groundHit(WheelHit& hit) const;
  // Centre after suspension travel, and rotation with spin; before the first step, hanging out.
  void worldPose(Vec3& position, Quat& rotation) const;
  float rpm() const { return rpm_; }

  WheelSnapshot snapshot() const;
  void restore(const WheelSnapshot& s);

  static void describe(Describe<WheelCollider>& d) {
    d.field("center", &WheelCollider::center)
        .field("radius", &WheelCollider::radius, valueCheck::positive)
        .field("mass", &WheelCollider::mass, valueCheck::positive)
        .field("suspensionDistance", &WheelCollider::suspensionDistance, valueCheck::notNegative)
        .field("suspensionSpring", &WheelCollider::suspensionSpring)
        .field("forwardFriction", &WheelCollider::forwardFriction)
        .field("sidewaysFriction", &WheelCollider::sidewaysFriction)
        .field("motorTorque", &WheelCollider::motorTorque)
        .field("brakeTorque", &WheelCollider::brakeTorque, valueCheck::notNegative);
  }

 protected:
  void onActivate() override;
  void onDeactivate() override;

 private:
  friend struct PhysicsAccess;
  bool grounded_ = false;
  bool stepped_ = false;
  float rpm_ = 0;
  float travel_ = 0;      // metres from the top of the suspension
  float spin_ = 0;        // degrees
  float angularSpeed_ = 0;  // rad/s
  WheelHit hit_;
};

}  // namespace brio
