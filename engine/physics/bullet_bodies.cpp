// Rigid bodies: building them from their components and colliders, applying changed settings,
// teleports and pushes before a step, and writing poses and velocities back after it.
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/physics/bullet_world.h"
#include "engine/physics/physics_access.h"
#include "platform/time.h"

namespace brio::bt {

namespace {

// Drag as a per-step slow-down of 1 / (1 + drag·dt), in Bullet's per-second damping.
float damping(float drag) {
  if (!(drag > 0)) return 0;
  double perStep = 1.0 / (1.0 + static_cast<double>(drag) * Time::kFixedStep);
  return static_cast<float>(std::clamp(1.0 - std::pow(perStep, 1.0 / Time::kFixedStep), 0.0, 1.0));
}

// The usual rest thresholds of game engines (about 0.1 m/s): Bullet sleeps a body, with its
// whole island, once all of it has been this slow for two seconds.
constexpr float kStillSpeed = 0.15f, kStillSpin = 0.15f;
// A jointed ragdoll lying on the ground jitters at up to a few radians a second while its pose
// does not change, so its pose decides instead: a body that has stayed within these of where it
// was counts as settled, is damped hard (which calms the jitter and the creep it causes), and an
// island of settled bodies sleeps once all of them have stayed for kSleepSeconds.
constexpr float kRestDistance = 0.03f;  // metres
constexpr float kRestAngle = 5.0f;      // degrees
constexpr float kSettleSeconds = 0.5f;
constexpr float kSleepSeconds = 1.5f;
constexpr float kSettledDamping = 0.9f;

// Within the rounding of putting a world pose back below a moved parent (metres, degrees).
bool samePlace(const BodyPose& a, const BodyPose& b) {
  return distance(a.position, b.position) < 1e-5f && angleBetween(a.rotation, b.rotation) < 1e-3f;
}

BodySettings settingsOf(const RigidBody& rb) {
  return {rb.mass, rb.drag, rb.angularDrag, rb.useGravity, rb.isKinematic, rb.detectCollisions, rb.constraints,
          rb.centerOfMass};
}

btVector3 linearFactor(BodyConstraints c) {
  return {has(c, BodyConstraints::FreezePositionX) ? 0.0f : 1.0f, has(c, BodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
          has(c, BodyConstraints::FreezePositionZ) ? 0.0f : 1.0f};
}

btVector3 angularFactor(BodyConstraints c) {
  return {has(c, BodyConstraints::FreezeRotationX) ? 0.0f : 1.0f, has(c, BodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
          has(c, BodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f};
}

void applyInPlace(WorldState& w, BodyRec& b, const BodySettings& s) {
  btRigidBody& body = *b.body;
  body.setDamping(damping(s.drag), damping(s.angularDrag));
  b.settled = false;
  body.setLinearFactor(linearFactor(s.constraints));
  body.setAngularFactor(angularFactor(s.constraints));
  // Gyroscopic terms would turn a rotation-constrained body about its frozen axes.
  int flags = body.getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY & ~BT_DISABLE_WORLD_GRAVITY;
  if (s.constraints == BodyConstraints::None) flags |= BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
  if (!s.useGravity) flags |= BT_DISABLE_WORLD_GRAVITY;
  body.setFlags(flags);
  body.setGravity(s.useGravity ? w.dynamics.getGravity() : btVector3(0, 0, 0));
  body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
  body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
  b.applied = s;
}


void settle(BodyRec& b, bool settled) {
  if (b.settled == settled) return;
  b.settled = settled;
  if (settled) {
    b.body->setDamping(std::max(kSettledDamping, damping(b.applied.drag)),
                       std::max(kSettledDamping, damping(b.applied.angularDrag)));
  } else {
    b.body->setDamping(damping(b.applied.drag), damping(b.applied.angularDrag));
  }
}

// Islands (bodies joined by joints or touching) whose every body has stayed put sleep.
void sleepSettledIslands(WorldState& w) {
  std::unordered_map<int, bool> calm;
  for (auto& b : w.bodies) {
    if (!b->body || !b->inWorld || !b->body->isActive() || b->body->getIslandTag() < 0) continue;
    bool still = !b->hasWheels && !b->applied.isKinematic && b->restSeconds >= kSleepSeconds;
    auto [it, fresh] = calm.emplace(b->body->getIslandTag(), still);
    if (!fresh) it->second = it->second && still;
  }
  for (auto& b : w.bodies) {
    if (!b->body || !b->inWorld || !b->body->isActive() || b->body->getIslandTag() < 0) continue;
    if (!calm[b->body->getIslandTag()]) continue;
    b->body->setLinearVelocity(btVector3(0, 0, 0));
    b->body->setAngularVelocity(btVector3(0, 0, 0));
    b->body->forceActivationState(ISLAND_SLEEPING);
    if (b->rb) PhysicsAccess::setState(*b->rb, {}, {}, {}, true);
  }
}

void trackRest(BodyRec& b) {
  if (b.hasWheels || b.applied.isKinematic) return;
  if (!b.body->isActive()) {
    // Woken again, it is watched afresh: a nudge or a lost support has time to move it.
    b.rest = b.current;
    b.restSeconds = 0;
    settle(b, false);
    return;
  }
  if (distance(b.current.position, b.rest.position) > kRestDistance ||
      angleBetween(b.current.rotation, b.rest.rotation) > kRestAngle) {
    b.rest = b.current;
    b.restSeconds = 0;
    settle(b, false);
    return;
  }
  b.restSeconds += Time::kFixedStep;
  if (b.restSeconds >= kSettleSeconds) settle(b, true);
}

void pushState(BodyRec& b) {
  RigidBody& rb = *b.rb;
  btRigidBody& body = *b.body;
  int sleep = PhysicsAccess::takeSleepRequest(rb);
  Vec3 v, av;
  bool setV = PhysicsAccess::takeVelocity(rb, v);
  bool setAv = PhysicsAccess::takeAngularVelocity(rb, av);
  PhysicsAccess::Pending p = PhysicsAccess::takePending(rb);
  if (b.applied.isKinematic) return;
  if (setV) body.setLinearVelocity(vec(v) * body.getLinearFactor());
  if (setAv) body.setAngularVelocity(vec(av * kDegToRad) * body.getAngularFactor());
  bool wake = setV || setAv;
  if (p.any) {
    float dt = Time::kFixedStep;
    body.applyCentralForce(vec(p.force));
    body.applyCentralImpulse(vec(p.impulse));
    body.applyTorque(vec(p.torque));
    body.applyTorqueImpulse(vec(p.angularImpulse));
    body.setLinearVelocity(body.getLinearVelocity() +
                           vec(p.velocityChange + p.acceleration * dt) * body.getLinearFactor());
    body.setAngularVelocity(body.getAngularVelocity() +
                            vec(p.angularVelocityChange + p.angularAcceleration * dt) * body.getAngularFactor());
    wake = true;
  }
  if (sleep > 0 || wake) body.activate(true);
  if (sleep < 0) {
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.forceActivationState(ISLAND_SLEEPING);
  } else if (sleep > 0 && !b.hasWheels) {
    body.forceActivationState(ACTIVE_TAG);
  } else if (sleep > 0) {
    body.forceActivationState(DISABLE_DEACTIVATION);
  }
}

// Back to a snapshot: the same transform and speeds, nothing of the forces or contacts the body
// had since, so that two restores of one snapshot go on alike.
void restoreBody(WorldState& w, BodyRec& b, const BodySnapshot& s) {
  btRigidBody& body = *b.body;
  b.previous = b.current = s.pose;
  // Also turns the world inertia with the body, which the wheels read before the step.
  body.setCenterOfMassTransform(pose(comFrame(b, s.pose)));
  body.setLinearVelocity(vec(s.velocity));
  body.setAngularVelocity(vec(s.spin));
  body.setInterpolationLinearVelocity(vec(s.velocity));
  body.setInterpolationAngularVelocity(vec(s.spin));
  body.clearForces();
  if (btBroadphaseProxy* proxy = body.getBroadphaseHandle()) {
    w.broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &w.dispatcher);
  }
  body.setDeactivationTime(0);
  if (b.applied.isKinematic || b.hasWheels) {
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    body.forceActivationState(s.sleeping ? ISLAND_SLEEPING : ACTIVE_TAG);
  }
  b.rest = s.pose;
  b.restSeconds = 0;
  settle(b, false);
}

}  // namespace

void refit(WorldState& w, BodyRec& b) {
  RigidBody& rb = *b.rb;
  BodySettings s = settingsOf(rb);
  if (b.inWorld) w.dynamics.removeRigidBody(b.body.get());
  b.inWorld = false;
  b.applied = s;

  auto compound = std::make_unique<btCompoundShape>(true, 4);
  b.solids.clear();
  float friction = 0, bounciness = 0;
  for (auto& c : w.colliders) {
    if (c->owner != &b || !c->collider || !c->shape.shape || c->trigger) continue;
    BodyPose local = c->local;
    local.position -= s.centerOfMass;
    compound->addChildShape(pose(local), c->shape.shape.get());
    b.solids.push_back(c.get());
    friction += c->friction;
    bounciness += c->bounciness;
  }
  // One collider at the centre of mass needs no compound around it, which saves Bullet the
  // compound's extra collision pass (ragdoll limbs).
  btCollisionShape* shape = compound.get();
  if (b.solids.size() == 1) {
    const btTransform& only = compound->getChildTransform(0);
    if (only.getOrigin().length2() < 1e-12f && only.getRotation().getAngle() < 1e-6f) shape = compound->getChildShape(0);
  }
  float mass = s.isKinematic ? 0.0f : s.mass;
  btVector3 inertia(0, 0, 0);
  if (!s.isKinematic) {
    if (b.solids.empty()) {
      inertia = btVector3(1, 1, 1) * (0.1f * s.mass);  // a ball of half a metre
    } else {
      shape->calculateLocalInertia(mass, inertia);
    }
  }
  BodyPose object = objectPose(rb.transform());
  if (!b.body) {
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(&b);
    b.body->setUserIndex(kBodyOwner);
    // Near the usual rest thresholds of game engines (about 0.1 m/s).
    b.body->setSleepingThresholds(kStillSpeed, kStillSpin);
    b.settled = false;
    b.body->setLinearVelocity(vec(rb.velocity()));
    b.body->setAngularVelocity(vec(rb.angularVelocity() * kDegToRad));
    b.previous = b.current = object;
  } else {
    b.body->setCollisionShape(shape);
    b.body->setMassProps(mass, inertia);
    // Placed where its object stands, which is a teleport when game code has moved it: the step
    // starts from here, and the frame after it must not show a sweep from the old place.
    b.current = object;
  }
  b.compound = std::move(compound);
  if (!b.solids.empty()) {
    b.body->setFriction(friction / static_cast<float>(b.solids.size()));
    b.body->setRestitution(bounciness / static_cast<float>(b.solids.size()));
  }
  int flags = b.body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (s.isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  b.body->setCollisionFlags(flags);
  b.body->forceActivationState(s.isKinematic || b.hasWheels ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  btTransform t = pose(comFrame(b, object));
  b.body->setWorldTransform(t);
  b.body->setInterpolationWorldTransform(t);
  int group = s.isKinematic ? kKinematic : kDynamic;
  int mask = !s.detectCollisions ? 0 : (s.isKinematic ? kKinematicMask : kDynamicMask);
  w.dynamics.addRigidBody(b.body.get(), group, mask);
  b.inWorld = true;
  applyInPlace(w, b, s);
  b.body->updateInertiaTensor();
  b.needsRefit = false;
  ++b.generation;
  // Its triggers ignore it and follow its collision switch.
  for (auto& c : w.colliders) {
    if (c->owner == &b && c->trigger && c->collider) makeObject(w, *c);
  }
  b.stamp = chainStamp(&rb.transform(), nullptr);
}

void syncBody(WorldState& w, BodyRec& b) {
  RigidBody& rb = *b.rb;
  BodySettings s = settingsOf(rb);
  bool structural = s.mass != b.applied.mass || !(s.centerOfMass == b.applied.centerOfMass) ||
                    s.isKinematic != b.applied.isKinematic || s.detectCollisions != b.applied.detectCollisions;
  if (b.needsRefit || structural || !b.body) {
    refit(w, b);
  } else if (!(s == b.applied)) {
    applyInPlace(w, b, s);
  }
  uint64_t stamp = chainStamp(&rb.transform(), nullptr);
  // Put back where it was below a body that teleported: no teleport of its own, so it neither
  // restarts its step poses nor wakes.
  const bool putBack = PhysicsAccess::takePutBack(rb);
  if (stamp != b.stamp && putBack && samePlace(objectPose(rb.transform()), b.current)) b.stamp = stamp;
  if (stamp != b.stamp) {
    b.current = objectPose(rb.transform());
    btTransform t = pose(comFrame(b, b.current));
    b.body->setWorldTransform(t);
    if (!b.applied.isKinematic) b.body->setInterpolationWorldTransform(t);
    b.body->activate(true);
    b.stamp = stamp;
  }
  BodySnapshot restored;
  if (PhysicsAccess::takeRestore(rb, restored) && !b.applied.isKinematic) restoreBody(w, b, restored);
  pushState(b);
  b.preStepVelocity = vec(b.body->getLinearVelocity());
}

void writeToScene(WorldState& w) {
  w.byDepth.clear();
  for (auto& b : w.bodies) {
    int depth = 0;
    for (const Transform* t = b->rb->transform().parent(); t; t = t->parent()) ++depth;
    b->depth = depth;
    w.byDepth.push_back(b.get());
  }
  // Parents first, so that writing a child's world pose is not undone by its parent's.
  std::stable_sort(w.byDepth.begin(), w.byDepth.end(),
                   [](const BodyRec* x, const BodyRec* y) { return x->depth < y->depth; });
  for (BodyRec* b : w.byDepth) {
    RigidBody& rb = *b->rb;
    btRigidBody& body = *b->body;
    b->previous = b->current;
    // A sleeping body keeps its transform, unless it has a parent that may just have moved it.
    if (!b->applied.isKinematic && (body.isActive() || b->depth > 0)) {
      // The solver couples axes through the inertia a little; frozen ones stay exactly still.
      if (b->applied.constraints != BodyConstraints::None) {
        body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
        body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
      }
      BodyPose next = objectFromCom(*b, body.getWorldTransform());
      // Rotating the centre-of-mass offset rounds; a frozen axis keeps its coordinate exactly.
      BodyConstraints c = b->applied.constraints;
      Vec3 was = b->previous.position;
      if (has(c, BodyConstraints::FreezePositionX)) next.position.x = was.x;
      if (has(c, BodyConstraints::FreezePositionY)) next.position.y = was.y;
      if (has(c, BodyConstraints::FreezePositionZ)) next.position.z = was.z;
      b->current = next;
      rb.transform().setPositionAndRotation(b->current.position, b->current.rotation);
    } else {
      b->current = objectPose(rb.transform());
    }
    trackRest(*b);
    PhysicsAccess::setState(rb, vec(body.getLinearVelocity()), vec(body.getAngularVelocity()) * kRadToDeg,
                            vec(body.getAngularVelocity()),
                            body.getActivationState() == ISLAND_SLEEPING);
    PhysicsAccess::setPoses(rb, b->previous, b->current);
  }
  sleepSettledIslands(w);
  for (BodyRec* b : w.byDepth) b->stamp = chainStamp(&b->rb->transform(), nullptr);
}

// Both passes decide for every body before moving any: moving a parent changes its children's
// stamps.
void showInBetweenPoses(WorldState& w, float t) {
  for (BodyRec* b : w.byDepth) {
    b->drawnStamp = b->rb && !b->applied.isKinematic && chainStamp(&b->rb->transform(), nullptr) == b->stamp;
  }
  for (BodyRec* b : w.byDepth) {
    if (!b->drawnStamp) continue;
    BodyPose drawn = b->rb->interpolatedPose(t);
    b->rb->transform().setPositionAndRotation(drawn.position, drawn.rotation);
  }
  for (BodyRec* b : w.byDepth) {
    if (b->drawnStamp) b->drawnStamp = chainStamp(&b->rb->transform(), nullptr);
  }
}

void restoreStepPoses(WorldState& w) {
  for (BodyRec* b : w.byDepth) {
    // Moved by game code since it was shown: a teleport the next step picks up.
    if (b->drawnStamp && (!b->rb || chainStamp(&b->rb->transform(), nullptr) != b->drawnStamp)) b->drawnStamp = 0;
  }
  for (BodyRec* b : w.byDepth) {
    if (b->drawnStamp) b->rb->transform().setPositionAndRotation(b->current.position, b->current.rotation);
  }
  for (BodyRec* b : w.byDepth) {
    if (!b->drawnStamp) continue;
    b->stamp = chainStamp(&b->rb->transform(), nullptr);
    b->drawnStamp = 0;
  }
}

}  // namespace brio::bt
