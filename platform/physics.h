#pragma once
// Rigid-body physics as scene components, and the simulation service behind them.
// Units: metres, kilograms, seconds, degrees (angular velocities in degrees per second).
// Axes: +X along the track, +Y up, +Z into the screen.
//
// The components carry the state game code reads and writes; the world's Physics service (the
// engine's backend, found with world().service<Physics>()) simulates them in fixed steps. Without
// a service the components keep their state and nothing moves.
//
// When things happen:
// - Writes (velocity, pose, fields, forces) take effect at the start of the next physics step;
//   reads return the state after the last step (or what was written since).
// - Forces in Force and Acceleration mode act over the next step only.
// - Contacts are collected during the step and delivered after it, sorted by collider, to the
//   live behaviours of both objects and of the objects of their rigid bodies:
//   onCollisionBegin/Stay/End and onTriggerEnter/Exit. A collider that is disabled, or whose
//   object is deactivated or destroyed, ends its contacts at the next step; a destroyed collider
//   cannot be named, so its trigger exits are not delivered and its collision ends carry empty
//   refs. Destroying is deferred to the end of the frame, so it is safe inside the hooks.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/colliders.h"
#include "platform/component.h"
#include "platform/joints.h"
#include "platform/math.h"
#include "platform/scene.h"
#include "platform/wheel_collider.h"

namespace brio {

class Collider;
class RigidBody;
struct PhysicsAccess;

enum class ForceMode {
  Force,           // newtons, over the next step, scaled by mass
  Acceleration,    // m/s², over the next step, whatever the mass
  Impulse,         // newton-seconds, all at the next step, scaled by mass
  VelocityChange,  // m/s, all at the next step, whatever the mass
};

// Axes a body may not move along or turn about, in world axes. The bike rides with
// FreezePositionZ | FreezeRotationX | FreezeRotationY: it stays at its Z and pitches only.
enum class BodyConstraints : int32_t {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};
constexpr BodyConstraints operator|(BodyConstraints a, BodyConstraints b) {
  return static_cast<BodyConstraints>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr bool has(BodyConstraints set, BodyConstraints axis) {
  return (static_cast<int32_t>(set) & static_cast<int32_t>(axis)) == static_cast<int32_t>(axis);
}

struct BodyPose {
  Vec3 position;
  Quat rotation;
};

// A body's motion as of the last step, to put it back there later (a rewind). It belongs to the
// body it was taken from.
struct BodySnapshot {
  BodyPose pose;
  Vec3 velocity;         // m/s
  Vec3 angularVelocity;  // deg/s, as read
  // The simulation's own angular velocity (rad/s), so that a restore loses nothing to units.
  Vec3 spin;
  bool sleeping = false;
};

class RigidBody : public Component {
 public:
  float mass = 1;
  float drag = 0;
  float angularDrag = 0.05f;
  bool useGravity = true;
  // Moved only by its transform; pushes dynamic bodies, ignores forces and velocities.
  bool isKinematic = false;
  // Off: the body neither collides nor touches triggers nor carries wheels.
  bool detectCollisions = true;
  BodyConstraints constraints = BodyConstraints::None;
  // In the object's local axes, metres from its origin.
  Vec3 centerOfMass;

  Vec3 velocity() const { return velocity_; }
  void setVelocity(Vec3 v);
  Vec3 angularVelocity() const { return angularVelocity_; }
  void setAngularVelocity(Vec3 degreesPerSecond);

  // The body's pose is its object's world pose; setting it teleports the body. Bodies below it
  // that the simulation moves (not kinematic) keep their world pose, as they do when a step moves
  // it: a thrown rider still attached to the bike is not carried by the bike's teleports.
  Vec3 position() const;
  Quat rotation() const;
  void setPosition(Vec3 p);
  void setRotation(Quat q);
  Vec3 worldCenterOfMass() const;

  // Forces act at the centre of mass unless a point is given (world space); "relative" ones are
  // in the body's own axes. Torques: N·m, N·m·s, deg/s² or deg/s by mode. Kinematic bodies
  // ignore them.
  void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void addRelativeForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(Vec3 force, Vec3 point, ForceMode mode = ForceMode::Force);
  void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  void addRelativeTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  // A push away from `center` (moved down by `upwardsModifier` to bias it upwards) of
  // force × (1 − distance / radius) at the centre of mass; nothing at or beyond the radius.
  void addExplosionForce(float force, Vec3 center, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);

  // restore() puts the body back at once: reads return the snapshot's values, the drawn pose jumps
  // there without a sweep, and the next step starts from exactly that motion, with no contact
  // remembered from where the body was (pushes queued before the restore are dropped; a move or
  // a velocity set after it still counts).
  BodySnapshot snapshot() const;
  void restore(const BodySnapshot& s);

  bool isSleeping() const { return sleeping_; }
  void sleep();
  void wakeUp();

  // The poses after the last two steps, for drawing between them; a teleport stands in for the
  // earlier one, so nothing is drawn sweeping across the jump.
  BodyPose previousStepPose() const { return previousPose_; }
  BodyPose currentStepPose() const { return currentPose_; }
  // t = 0: the previous step's pose, 1: the current one.
  BodyPose interpolatedPose(float t) const;

  static void describe(Describe<RigidBody>& d) {
    d.field("mass", &RigidBody::mass, valueCheck::mass)
        .field("drag", &RigidBody::drag, valueCheck::notNegative)
        .field("angularDrag", &RigidBody::angularDrag, valueCheck::notNegative)
        .field("useGravity", &RigidBody::useGravity)
        .field("isKinematic", &RigidBody::isKinematic)
        .field("detectCollisions", &RigidBody::detectCollisions)
        .field("constraints", &RigidBody::constraints)
        .field("centerOfMass", &RigidBody::centerOfMass);
  }

 protected:
  void onActivate() override;
  void onDeactivate() override;

 private:
  friend struct PhysicsAccess;
  // Pushes waiting for the next step; linear in world axes, angular in rad units.
  struct Pending {
    Vec3 force, impulse, acceleration, velocityChange;
    Vec3 torque, angularImpulse, angularAcceleration, angularVelocityChange;
    bool any = false;
  };
  void push(Vec3 linear, Vec3 angular, ForceMode mode);
  // Runs `move` on this body's object and puts the simulated bodies below it back.
  void moveThisBodyOnly(const std::function<void()>& move);

  Vec3 velocity_;
  Vec3 angularVelocity_;
  Vec3 spin_;  // rad/s, as the simulation holds it
  bool velocitySet_ = false;
  bool restoreSet_ = false;
  BodySnapshot restore_;
  uint64_t restoredChange_ = 0;  // the transform's change count just after the restore
  bool putBack_ = false;         // put back below a body that moved, at this change count:
  uint64_t putBackChange_ = 0;
  bool angularVelocitySet_ = false;
  bool sleeping_ = false;
  int sleepRequest_ = 0;  // -1 sleep, +1 wake
  Pending pending_;
  BodyPose previousPose_;
  BodyPose currentPose_;
};

struct ContactPoint {
  Vec3 point;
  Vec3 normal;  // from the other collider towards this one
  float separation = 0;  // negative while penetrating
};

// What a behaviour is told about a contact: the other side, where, and how fast they met. Valid
// during the hook only.
struct Collision {
  Ref<Collider> collider;           // the other collider
  Ref<SceneObject> object;          // the other collider's body's object, else its own
  Ref<Collider> thisCollider;       // the receiver's collider in this contact
  Vec3 relativeVelocity;            // this body's velocity minus the other's, before the step
  std::vector<ContactPoint> contacts;
};

struct RaycastHit {
  Vec3 point;
  Vec3 normal;
  float distance = 0;
  Ref<Collider> collider;
};

// The simulation of one world. Components tell it when they become live and stop being live;
// it reads their fields at every step.
class Physics {
 public:
  virtual ~Physics() = default;

  virtual Vec3 gravity() const = 0;
  virtual void setGravity(Vec3 g) = 0;
  // The nearest solid (non-trigger) collider along the ray, as of the last step.
  virtual bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit) = 0;
  // Every solid collider the ray meets, once each, nearest first: what lies under what is in
  // front.
  virtual std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance) = 0;

  virtual void join(RigidBody& body) = 0;
  virtual void leave(RigidBody& body) = 0;
  virtual void join(Collider& collider) = 0;
  virtual void leave(Collider& collider) = 0;
  virtual void join(WheelCollider& wheel) = 0;
  virtual void leave(WheelCollider& wheel) = 0;
  virtual void join(Joint& joint) = 0;
  virtual void leave(Joint& joint) = 0;
};

}  // namespace brio

BRIO_ENUM_NAMES(brio::BodyConstraints, {"None", brio::BodyConstraints::None},
                {"FreezePositionX", brio::BodyConstraints::FreezePositionX},
                {"FreezePositionY", brio::BodyConstraints::FreezePositionY},
                {"FreezePositionZ", brio::BodyConstraints::FreezePositionZ},
                {"FreezeRotationX", brio::BodyConstraints::FreezeRotationX},
                {"FreezeRotationY", brio::BodyConstraints::FreezeRotationY},
                {"FreezeRotationZ", brio::BodyConstraints::FreezeRotationZ},
                {"FreezePosition", brio::BodyConstraints::FreezePosition},
                {"FreezeRotation", brio::BodyConstraints::FreezeRotation},
                {"FreezeAll", brio::BodyConstraints::FreezeAll});

// In data: a name, a number, or a list of names that add up, such as
// ["FreezePositionZ", "FreezeRotationX", "FreezeRotationY"].
template <>
struct brio::FieldTraits<brio::BodyConstraints> {
  static void read(BodyConstraints& out, const DataNode& node, LoadContext&) {
    std::vector<std::pair<const char*, int64_t>> names;
    for (auto& [n, v] : EnumNames<BodyConstraints>::get()) names.emplace_back(n, static_cast<int64_t>(v));
    if (!node.is(DataNode::Kind::Array)) {
      out = static_cast<BodyConstraints>(data::readEnumNumber(node, names));
      return;
    }
    int64_t all = 0;
    for (size_t i = 0; i < node.size(); ++i) all |= data::readEnumNumber(*node.at(i), names);
    out = static_cast<BodyConstraints>(all);
  }
  static void copy(const BodyConstraints& from, BodyConstraints& to, CopyContext&) { to = from; }
};
