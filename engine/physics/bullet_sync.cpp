// Bringing Bullet in line with the components before a step, and the scene in line with Bullet
// after it. Components are compared with what was last applied, so game code may write fields
// directly; moves of transforms are noticed through their change counters.
#include <algorithm>
#include <cmath>

#include "engine/physics/bullet_world.h"
#include "engine/physics/physics_access.h"
#include "platform/time.h"

namespace brio::bt {

namespace {

// Changes whenever a transform from `t` up to (not including) `stop` moves or is re-parented.
uint64_t chainStamp(const Transform* t, const Transform* stop) {
  uint64_t h = 1469598103934665603ull;
  for (; t && t != stop; t = t->parent()) {
    h = (h ^ t->changeCount()) * 1099511628211ull;
    h = (h ^ static_cast<uint64_t>(reinterpret_cast<uintptr_t>(t))) * 1099511628211ull;
  }
  return (h ^ (t ? 1u : 2u)) | 1u;  // never 0, which means "not known yet"
}

// Drag as a per-step slow-down of 1 / (1 + drag·dt), in Bullet's per-second damping.
float damping(float drag) {
  if (!(drag > 0)) return 0;
  double perStep = 1.0 / (1.0 + static_cast<double>(drag) * Time::kFixedStep);
  return static_cast<float>(std::clamp(1.0 - std::pow(perStep, 1.0 / Time::kFixedStep), 0.0, 1.0));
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

std::string whereOf(const Collider& c) { return "collider on \"" + c.object().name() + "\""; }

void applyInPlace(WorldState& w, BodyRec& b, const BodySettings& s) {
  btRigidBody& body = *b.body;
  body.setDamping(damping(s.drag), damping(s.angularDrag));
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

void placeObject(WorldState& w, ColliderRec& c) {
  if (!c.object) return;
  BodyPose p = c.owner ? compose(objectPose(c.owner->rb->transform()), c.local) : c.local;
  c.object->setWorldTransform(pose(p));
  if (c.object->getBroadphaseHandle()) w.dynamics.updateSingleAabb(c.object.get());
}

// A static collider, or a trigger on a body, gets an object of its own.
void makeObject(WorldState& w, ColliderRec& c) {
  if (c.object) w.dynamics.removeCollisionObject(c.object.get());
  c.object.reset();
  if (!c.shape.shape || (c.owner && !c.trigger)) return;
  c.object = std::make_unique<btCollisionObject>();
  c.object->setCollisionShape(c.shape.shape.get());
  c.object->setUserPointer(&c);
  c.object->setUserIndex(kColliderOwner);
  c.object->setFriction(c.friction);
  c.object->setRestitution(c.bounciness);
  // A static one is never active itself: its bounds are refreshed when it is moved, and it is
  // tested against whatever active body comes near. One riding a body must meet static ones.
  c.object->forceActivationState(c.owner ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  if (c.trigger) {
    c.object->setCollisionFlags(c.object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (c.owner) c.object->setIgnoreCollisionCheck(c.owner->body.get(), true);
  }
  placeObject(w, c);
  if (!c.trigger) {
    w.dynamics.addCollisionObject(c.object.get(), kStatic, kStaticMask);
  } else if (c.owner) {
    w.dynamics.addCollisionObject(c.object.get(), kBodyTrigger, c.owner->applied.detectCollisions ? kBodyTriggerMask : 0);
  } else {
    w.dynamics.addCollisionObject(c.object.get(), kTrigger, kTriggerMask);
  }
}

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
    b.body->setSleepingThresholds(0.05f, 0.05f);
    b.body->setLinearVelocity(vec(rb.velocity()));
    b.body->setAngularVelocity(vec(rb.angularVelocity() * kDegToRad));
    b.previous = b.current = object;
  } else {
    b.body->setCollisionShape(shape);
    b.body->setMassProps(mass, inertia);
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

void dropConstraint(WorldState& w, JointRec& j) {
  if (j.constraint) w.dynamics.removeConstraint(j.constraint.get());
  j.constraint.reset();
  j.a = j.b = nullptr;
}

void retireLeft(WorldState& w) {
  for (auto& j : w.joints) {
    if (!j->joint || (j->a && !j->a->rb) || (j->b && !j->b->rb)) dropConstraint(w, *j);
  }
  std::erase_if(w.joints, [](const auto& j) { return !j->joint; });
  for (auto& b : w.bodies) {
    if (b->rb) continue;
    if (b->inWorld) w.dynamics.removeRigidBody(b->body.get());
    b->inWorld = false;
    for (auto& c : w.colliders) {
      if (c->owner == b.get()) {
        c->owner = nullptr;
        c->built = false;
      }
    }
  }
  std::erase_if(w.bodies, [](const auto& b) { return !b->rb; });
  for (auto& c : w.colliders) {
    if (c->collider) continue;
    if (c->object) w.dynamics.removeCollisionObject(c->object.get());
    c->object.reset();
    if (c->owner) c->owner->needsRefit = true;
    w.retiredShapes.push_back(std::move(c->shape));
  }
  std::erase_if(w.colliders, [](const auto& c) { return !c->collider; });
  std::erase_if(w.wheels, [](const auto& wr) { return !wr->wheel; });
}

void syncCollider(WorldState& w, ColliderRec& c) {
  Collider& collider = *c.collider;
  const Transform& t = collider.transform();
  if (w.ownersDirty) c.stamp = 0;
  ColliderShape desc = collider.shape();
  bool reshaped = !(desc == c.desc) || collider.isTrigger != c.trigger || !c.built;
  bool moved = c.stamp != chainStamp(&t, c.owner ? &c.owner->rb->transform() : nullptr);
  bool rebuild = reshaped;
  if (moved || reshaped) {
    BodyRec* owner = c.owner;
    if (moved) {
      auto it = w.bodyOf.find(collider.attachedRigidBody());
      owner = it == w.bodyOf.end() ? nullptr : it->second;
    }
    if (owner != c.owner) {
      if (c.owner) c.owner->needsRefit = true;
      rebuild = true;
      c.owner = owner;
    }
    Vec3 scale = t.lossyScale();
    if (!(scale == c.scale)) rebuild = true;
    c.scale = scale;
    // The center is in the object's scaled space; the shape sits there.
    BodyPose world{t.transformPoint(desc.center), t.rotation()};
    BodyPose local = owner ? relative(objectPose(owner->rb->transform()), world) : world;
    if (owner && !c.trigger && (!(local.position == c.local.position) || !(local.rotation == c.local.rotation))) {
      owner->needsRefit = true;
    }
    c.local = local;
    c.stamp = chainStamp(&t, owner ? &owner->rb->transform() : nullptr);
    if (!rebuild) placeObject(w, c);
  }
  if (rebuild) {
    c.desc = desc;
    c.trigger = collider.isTrigger;
    w.retiredShapes.push_back(std::move(c.shape));
    c.shape = buildShape(desc, c.scale, c.owner != nullptr, c.trigger, whereOf(collider));
    c.built = true;
    if (c.owner) c.owner->needsRefit = true;
  }
  if (collider.friction != c.friction || collider.bounciness != c.bounciness) {
    c.friction = collider.friction;
    c.bounciness = collider.bounciness;
    if (c.owner && !c.trigger) c.owner->needsRefit = true;
    rebuild = true;
  }
  if (rebuild) makeObject(w, c);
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
  bool wake = false;
  if (setV) body.setLinearVelocity(vec(v) * body.getLinearFactor());
  if (setAv) body.setAngularVelocity(vec(av * kDegToRad) * body.getAngularFactor());
  wake = setV || setAv;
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
  if (stamp != b.stamp) {
    b.current = objectPose(rb.transform());
    btTransform t = pose(comFrame(b, b.current));
    b.body->setWorldTransform(t);
    if (!b.applied.isKinematic) b.body->setInterpolationWorldTransform(t);
    b.body->activate(true);
    b.stamp = stamp;
  }
  pushState(b);
  b.preStepVelocity = vec(b.body->getLinearVelocity());
}

void syncJoint(WorldState& w, JointRec& j) {
  Joint& joint = *j.joint;
  auto own = w.bodyOf.find(joint.object().get<RigidBody>());
  BodyRec* a = own == w.bodyOf.end() ? nullptr : own->second;
  BodyRec* b = nullptr;
  if (joint.connectedBody) {
    auto other = w.bodyOf.find(joint.connectedBody.get());
    if (other == w.bodyOf.end()) a = nullptr;  // wait until the other side is live
    else b = other->second;
  }
  bool current = j.constraint && j.a == a && j.b == b && a && a->generation == j.generationA &&
                 (!b || b->generation == j.generationB);
  if (current) return;
  dropConstraint(w, j);
  if (!a || !a->inWorld || (b && !b->inWorld)) return;
  j.constraint = buildJoint(joint, *a, b);
  if (!j.constraint) return;
  j.a = a;
  j.b = b;
  j.generationA = a->generation;
  j.generationB = b ? b->generation : 0;
  w.dynamics.addConstraint(j.constraint.get(), !joint.enableCollision);
}

}  // namespace

void syncFromScene(WorldState& w) {
  retireLeft(w);
  for (auto& b : w.bodies) b->hasWheels = false;
  for (auto& wr : w.wheels) {
    auto it = w.bodyOf.find(wr->wheel->attachedRigidBody());
    if (it != w.bodyOf.end() && !it->second->hasWheels) {
      it->second->hasWheels = true;
      if (it->second->body) it->second->body->forceActivationState(DISABLE_DEACTIVATION);
    }
  }
  for (auto& c : w.colliders) syncCollider(w, *c);
  w.ownersDirty = false;
  for (auto& b : w.bodies) syncBody(w, *b);
  for (auto& c : w.colliders) {
    if (c->owner && c->object) placeObject(w, *c);
  }
  for (auto& j : w.joints) syncJoint(w, *j);
  w.retiredShapes.clear();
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
    PhysicsAccess::setState(rb, vec(body.getLinearVelocity()), vec(body.getAngularVelocity()) * kRadToDeg,
                            body.getActivationState() == ISLAND_SLEEPING);
    PhysicsAccess::setPoses(rb, b->previous, b->current);
  }
  for (BodyRec* b : w.byDepth) b->stamp = chainStamp(&b->rb->transform(), nullptr);
}

}  // namespace brio::bt
