// The physics components' own behaviour: state, queued pushes, and telling the simulation when
// they become live. The simulation itself is in bullet_physics.cpp.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/physics.h"
#include "platform/scene.h"
#include "engine/runtime/engine_world.h"

namespace brio {

namespace {
// Component calls leave their effects in fields for the simulation to pick up at a step: setters
// raise flags beside the values they store, and pushes add up in pending_. Moves differ, as they
// write the transform at once. Activation looks up the world's Physics service and joins it,
// deactivation leaves it, and both do nothing when the world has no such service. Colliders
// describe themselves as ColliderShape values, which the sync compares with the last one it built.
Physics* physicsOf(const Component& c) { return EngineWorld::of(c.world()).service<Physics>(); }
}  // namespace

void RigidBody::setVelocity(Vec3 v) {
  velocity_ = v;
  velocitySet_ = true;
}

void RigidBody::setAngularVelocity(Vec3 w) {
  angularVelocity_ = w;
  angularVelocitySet_ = true;
}

Vec3 RigidBody::position() const { return transform().position(); }
Quat RigidBody::rotation() const { return transform().rotation(); }
// Moving a transform carries its children along, but a non-kinematic body below has a motion of
// its own. Their world poses are noted before the move and written back after it; kinematic bodies
// below ride along.
void RigidBody::moveThisBodyOnly(const std::function<void()>& move) {
  std::vector<std::pair<RigidBody*, BodyPose>> below;
  object().visit(false, [&](SceneObject& o) {
    RigidBody* other = o.get<RigidBody>();
    if (&o != &object() && other && !other->isKinematic) below.push_back({other, {other->position(), other->rotation()}});
  });
  move();
  for (auto& [other, pose] : below) {
    other->transform().setPositionAndRotation(pose.position, pose.rotation);
    other->putBack_ = true;
    // Read after the write-back, so the count already includes it and a later move gives a
    // different one.
    other->putBackChange_ = other->transform().changeCount();
  }
}

void RigidBody::setPosition(Vec3 p) {
  moveThisBodyOnly([&] { transform().setPosition(p); });
}
void RigidBody::setRotation(Quat q) {
  moveThisBodyOnly([&] { transform().setRotation(q); });
}
// The offset is rotated but not scaled, unlike a collider's center, which goes through
// transformPoint.
Vec3 RigidBody::worldCenterOfMass() const { return transform().position() + transform().rotation() * centerOfMass; }

void RigidBody::push(Vec3 linear, Vec3 angular, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force:
      pending_.force += linear;
      pending_.torque += angular;
      break;
    case ForceMode::Acceleration:
      pending_.acceleration += linear;
      // The mass-free modes take angles in degrees, so 180 is stored as about 3.14; torques and
      // angular impulses are stored as given.
      pending_.angularAcceleration += angular * kDegToRad;
      break;
    case ForceMode::Impulse:
      pending_.impulse += linear;
      pending_.angularImpulse += angular;
      break;
    case ForceMode::VelocityChange:
      pending_.velocityChange += linear;
      pending_.angularVelocityChange += angular * kDegToRad;
      break;
  }
  pending_.any = true;
}

void RigidBody::addForce(Vec3 force, ForceMode mode) { push(force, {}, mode); }
void RigidBody::addRelativeForce(Vec3 force, ForceMode mode) { push(transform().rotation() * force, {}, mode); }
void RigidBody::addTorque(Vec3 torque, ForceMode mode) { push({}, torque, mode); }
void RigidBody::addRelativeTorque(Vec3 torque, ForceMode mode) { push({}, transform().rotation() * torque, mode); }

// The turning part is lever arm cross force. With mass 2, an acceleration of (0, 0, 3) becomes a
// force of (0, 0, 6); applied 1 to the right of the centre of mass it gives a torque of (0, -6,
// 0).
void RigidBody::addForceAtPosition(Vec3 force, Vec3 point, ForceMode mode) {
  // The turning part needs the inertia, so mass-free modes become their massed kin here.
  if (mode == ForceMode::Acceleration) {
    force *= mass;
    mode = ForceMode::Force;
  } else if (mode == ForceMode::VelocityChange) {
    force *= mass;
    mode = ForceMode::Impulse;
  }
  push(force, (point - worldCenterOfMass()).cross(force), mode);
}

// The push fades linearly with distance: force 100 with radius 10 at distance 4 gives 60. It adds
// no torque.
void RigidBody::addExplosionForce(float force, Vec3 center, float radius, float upwardsModifier, ForceMode mode) {
  Vec3 com = worldCenterOfMass();
  float d = distance(com, center);
  // Written as a negation so that a NaN radius is turned away too.
  if (!(radius > 0) || d >= radius) return;
  // Lowering the center tilts the push upwards; the fade above still uses the real center.
  Vec3 direction = (com - (center - Vec3::up() * upwardsModifier)).normalized();
  if (direction.sqrLength() == 0) direction = Vec3::up();
  push(direction * (force * (1 - d / radius)), {}, mode);
}

void RigidBody::sleep() {
  // A later wakeUp replaces this request, but the zeroed velocities stay.
  sleepRequest_ = -1;
  velocity_ = angularVelocity_ = Vec3::zero();
  velocitySet_ = angularVelocitySet_ = true;
}

void RigidBody::wakeUp() { sleepRequest_ = 1; }

// Takes the step pose, not the transform, which may be showing an in-between pose.
BodySnapshot RigidBody::snapshot() const { return {currentPose_, velocity_, angularVelocity_, spin_, sleeping_}; }

void RigidBody::restore(const BodySnapshot& s) {
  transform().setPositionAndRotation(s.pose.position, s.pose.rotation);
  velocity_ = s.velocity;
  angularVelocity_ = s.angularVelocity;
  spin_ = s.spin;
  sleeping_ = s.sleeping;
  // Requests made before the restore are dropped, so they cannot act on top of the restored state.
  velocitySet_ = angularVelocitySet_ = false;
  sleepRequest_ = 0;
  pending_ = {};
  // Both step poses at once, so a frame drawn before the next step shows no sweep back.
  previousPose_ = currentPose_ = s.pose;
  restore_ = s;
  restoreSet_ = true;
  restoredChange_ = transform().changeCount();
}

BodyPose RigidBody::interpolatedPose(float t) const {
  t = mathf::clamp01(t);
  return {lerp(previousPose_.position, currentPose_.position, t), slerp(previousPose_.rotation, currentPose_.rotation, t)};
}

void RigidBody::onActivate() {
  // Equal poses keep interpolation from sweeping in from an old place.
  currentPose_ = previousPose_ = {transform().position(), transform().rotation()};
  if (Physics* p = physicsOf(*this)) p->join(*this);
}

void RigidBody::onDeactivate() {
  if (Physics* p = physicsOf(*this)) p->leave(*this);
}

RigidBody* Collider::attachedRigidBody() const { return object().getInParent<RigidBody>(); }

void Collider::onActivate() {
  if (Physics* p = physicsOf(*this)) p->join(*this);
}

void Collider::onDeactivate() {
  if (Physics* p = physicsOf(*this)) p->leave(*this);
}

ColliderShape BoxCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.center = center;
  s.size = size;
  return s;
}

ColliderShape SphereCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Sphere;
  s.center = center;
  s.radius = radius;
  return s;
}

ColliderShape CapsuleCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.center = center;
  s.radius = radius;
  s.height = height;
  s.axis = std::clamp(direction, 0, 2);
  return s;
}

void MeshCollider::setMesh(std::vector<Vec3> newVertices, std::vector<int32_t> newTriangles) {
  vertices = std::move(newVertices);
  triangles = std::move(newTriangles);
  // shape() hands out the addresses of the same two vectors every time, so this number is what
  // shows that their contents changed.
  ++version_;
}

ColliderShape MeshCollider::shape() const {
  ColliderShape s;
  s.kind = convex ? ColliderShape::Kind::ConvexHull : ColliderShape::Kind::TriangleMesh;
  s.vertices = &vertices;
  s.triangles = &triangles;
  s.meshVersion = version_;
  return s;
}

// Returns null when the list passes, as an empty one does, else the complaint. It sees no
// vertices, so it cannot check the upper bound.
const char* MeshCollider::wholeTriangles(const std::vector<int32_t>& t) {
  if (t.size() % 3 != 0) return "needs three indices per triangle";
  for (int32_t i : t) {
    if (i < 0) return "indices must not be negative";
  }
  return nullptr;
}

// Uses the size of the slip, so the caller supplies the direction. With the extremum at slip 0.4,
// value 1, and the asymptote at 0.8, value 0.5, a slip of -0.6 is halfway and gives 0.75 times
// stiffness.
float WheelFrictionCurve::evaluate(float slip) const {
  float s = std::fabs(slip);
  float value;
  if (s <= extremumSlip) {
    value = extremumValue * s / extremumSlip;
  } else if (s < asymptoteSlip) {
    value = mathf::lerp(extremumValue, asymptoteValue, (s - extremumSlip) / (asymptoteSlip - extremumSlip));
  } else {
    value = asymptoteValue;
  }
  return value * stiffness;
}

RigidBody* WheelCollider::attachedRigidBody() const { return object().getInParent<RigidBody>(); }

// On false, hit keeps what the caller had in it.
bool WheelCollider::groundHit(WheelHit& hit) const {
  if (!grounded_) return false;
  hit = hit_;
  return true;
}

void WheelCollider::worldPose(Vec3& position, Quat& rotation) const {
  const Transform& t = transform();
  // Before its first step the wheel is shown at full suspension length.
  float travel = stepped_ ? travel_ : suspensionDistance;
  position = t.transformPoint(center) - t.up() * travel;
  rotation = t.rotation() * Quat::angleAxis(spin_, Vec3::right());
}

WheelSnapshot WheelCollider::snapshot() const {
  return {grounded_, stepped_, travel_, spin_, angularSpeed_, hit_, motorTorque, brakeTorque};
}

void WheelCollider::restore(const WheelSnapshot& s) {
  grounded_ = s.grounded;
  stepped_ = s.stepped;
  travel_ = s.travel;
  spin_ = s.spin;
  angularSpeed_ = s.angularSpeed;
  // The snapshot holds no rpm, so it is derived from radians per second: 2π gives 60.
  rpm_ = s.angularSpeed * 60.0f / (2.0f * kPi);
  hit_ = s.hit;
  motorTorque = s.motorTorque;
  brakeTorque = s.brakeTorque;
}

void WheelCollider::onActivate() {
  if (Physics* p = physicsOf(*this)) p->join(*this);
}

void WheelCollider::onDeactivate() {
  if (Physics* p = physicsOf(*this)) p->leave(*this);
}

void Joint::onActivate() {
  if (Physics* p = physicsOf(*this)) p->join(*this);
}

void Joint::onDeactivate() {
  if (Physics* p = physicsOf(*this)) p->leave(*this);
}

}  // namespace brio
