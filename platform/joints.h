#pragma once
// Joints tie the rigid body on their object to `connectedBody` (or to the world when empty).
// The anchor (localAnchor) and axis are in the joint object's local space; the connected side's anchor is
// taken from the poses when the joint first becomes live, so authoring happens in the rest pose.
// Connected bodies do not collide with each other unless `enableCollision`. Included by physics.h.
#include "platform/colliders.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace brio {

class RigidBody;
struct PhysicsAccess;

class Joint : public Component {
 public:
  Ref<RigidBody> connectedBody;
  Vec3 localAnchor;
  Vec3 axis = Vec3::right();
  bool enableCollision = false;

  static void describe(Describe<Joint>& d) {
    d.field("connectedBody", &Joint::connectedBody)
        .field("localAnchor", &Joint::localAnchor)
        .field("axis", &Joint::axis)
        .field("enableCollision", &Joint::enableCollision);
  }

 protected:
  void onActivate() override;
  void onDeactivate() override;

 private:
  friend struct PhysicsAccess;
  bool framed_ = false;
  Vec3 connectedAnchor_;  // in the connected object's local space (or world)
  Quat connectedFrame_;   // the joint frame's rotation in the connected object's space
};

// Turns about `axis`; with limits, between minAngle and maxAngle degrees from the rest pose.
class HingeJoint : public Joint {
 public:
  bool useLimits = false;
  float minAngle = -45;
  float maxAngle = 45;
  static void describe(Describe<HingeJoint>& d) {
    d.base<Joint>()
        .field("useLimits", &HingeJoint::useLimits)
        .field("minAngle", &HingeJoint::minAngle)
        .field("maxAngle", &HingeJoint::maxAngle);
  }
};

// A ball joint for limbs: twists about `axis` within ±twistLimit and swings it within the
// swing limits (degrees) about the two other axes.
class ConeTwistJoint : public Joint {
 public:
  float twistLimit = 20;
  float swingLimit1 = 40;
  float swingLimit2 = 40;
  static void describe(Describe<ConeTwistJoint>& d) {
    d.base<Joint>()
        .field("twistLimit", &ConeTwistJoint::twistLimit, valueCheck::notNegative)
        .field("swingLimit1", &ConeTwistJoint::swingLimit1, valueCheck::notNegative)
        .field("swingLimit2", &ConeTwistJoint::swingLimit2, valueCheck::notNegative);
  }
};

// Holds the two bodies in their relative rest pose.
class FixedJoint : public Joint {
 public:
  static void describe(Describe<FixedJoint>& d) { d.base<Joint>(); }
};

}  // namespace brio
