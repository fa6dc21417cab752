// Joints as Bullet constraints. Frames are measured in each body's centre-of-mass frame; the
// connected side's frame is fixed when the joint is first built and kept in the connected
// object's space, so rebuilding after a body changes keeps the authored rest pose.
#include <BulletDynamics/ConstraintSolver/btFixedConstraint.h>

#include "engine/physics/bullet_world.h"
#include "engine/physics/physics_access.h"

namespace brio::bt {

namespace {

// The rotation turning `from` onto `to` by the shortest way.
Quat fromTo(Vec3 from, Vec3 to) {
  Vec3 a = from.normalized(), b = to.normalized();
  if (b.sqrLength() == 0) return Quat::identity();
  float d = a.dot(b);
  if (d > 0.999999f) return Quat::identity();
  if (d < -0.999999f) {
    Vec3 side = std::fabs(a.x) < 0.9f ? Vec3::right() : Vec3::up();
    return Quat::angleAxis(180, a.cross(side));
  }
  Vec3 c = a.cross(b);
  return Quat{c.x, c.y, c.z, 1 + d}.normalized();
}

// Bullet's hinge turns about its frame's Z; the cone-twist twists about its frame's X.
Vec3 referenceAxis(const Joint& j) {
  if (dynamic_cast<const HingeJoint*>(&j)) return Vec3::forward();
  return Vec3::right();
}

BodyPose jointFrameInWorld(const Joint& j) {
  const Transform& t = j.transform();
  return {t.transformPoint(j.localAnchor), (t.rotation() * fromTo(referenceAxis(j), j.axis)).normalized()};
}

}  // namespace

std::unique_ptr<btTypedConstraint> buildJoint(Joint& joint, BodyRec& a, BodyRec* b) {
  BodyPose world = jointFrameInWorld(joint);
  if (!PhysicsAccess::jointFramed(joint)) {
    BodyPose connected = b ? relative(objectPose(b->rb->transform()), world) : world;
    PhysicsAccess::setJointFrame(joint, connected.position, connected.rotation);
  }
  BodyPose stored{PhysicsAccess::connectedAnchor(joint), PhysicsAccess::connectedFrame(joint)};
  btTransform frameA = pose(relative(comFrame(a, objectPose(a.rb->transform())), world));
  btTransform frameB;
  btRigidBody* other = &btTypedConstraint::getFixedBody();
  if (b) {
    BodyPose bWorld = compose(objectPose(b->rb->transform()), stored);
    frameB = pose(relative(comFrame(*b, objectPose(b->rb->transform())), bWorld));
    other = b->body.get();
  } else {
    frameB = pose(stored);
  }
  if (auto* h = dynamic_cast<HingeJoint*>(&joint)) {
    auto c = std::make_unique<btHingeConstraint>(*a.body, *other, frameA, frameB);
    if (h->useLimits) c->setLimit(h->minAngle * kDegToRad, h->maxAngle * kDegToRad);
    return c;
  }
  if (auto* ct = dynamic_cast<ConeTwistJoint*>(&joint)) {
    auto c = std::make_unique<btConeTwistConstraint>(*a.body, *other, frameA, frameB);
    c->setLimit(ct->swingLimit1 * kDegToRad, ct->swingLimit2 * kDegToRad, ct->twistLimit * kDegToRad);
    return c;
  }
  return std::make_unique<btFixedConstraint>(*a.body, *other, frameA, frameB);
}

}  // namespace brio::bt
