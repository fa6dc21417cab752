// Bringing Bullet in line with the components before a step. Components are compared with what
// was last applied, so game code may write fields directly; moves of transforms are noticed
// through their change counters.
#include <algorithm>

#include "engine/physics/bullet_world.h"

namespace brio::bt {

// Hashes the change count and address of each transform from t up to, but not including, stop. A
// collider on a moving body therefore keeps its stamp while the body alone moves. The addresses
// catch a new parent whose count happens to match the old one's.
uint64_t chainStamp(const Transform* t, const Transform* stop) {
  uint64_t h = 1469598103934665603ull;
  for (; t && t != stop; t = t->parent()) {
    h = (h ^ t->changeCount()) * 1099511628211ull;
    h = (h ^ static_cast<uint64_t>(reinterpret_cast<uintptr_t>(t))) * 1099511628211ull;
  }
  return (h ^ (t ? 1u : 2u)) | 1u;  // never 0, which means "not known yet"
}

namespace {

void dropConstraint(WorldState& w, JointRec& j) {
  if (j.constraint) w.dynamics.removeConstraint(j.constraint.get());
  j.constraint.reset();
  j.a = j.b = nullptr;
}

// Order matters: constraints go before the bodies they refer to, and colliders let go of a dead
// owner before its record is freed.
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
        // Forces a rebuild in syncCollider, as the shape and object depend on whether there is an
        // owner.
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
    // Kept until the end of syncFromScene, because a body using this shape is refitted only in
    // syncBody.
    w.retiredShapes.push_back(std::move(c->shape));
  }
  std::erase_if(w.colliders, [](const auto& c) { return !c->collider; });
  std::erase_if(w.wheels, [](const auto& wr) { return !wr->wheel; });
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
  // The records can be the same while the Bullet body behind one has changed; the generations
  // reveal that and force a rebuild.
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
  // Bullet's flag means "disable collisions between the linked bodies", hence the negation.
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
  // Colliders come before bodies because they settle owners and raise needsRefit, which syncBody
  // needs. ownersDirty is cleared only once all of them have read it.
  for (auto& c : w.colliders) syncCollider(w, *c);
  w.ownersDirty = false;
  for (auto& b : w.bodies) syncBody(w, *b);
  // Triggers riding on bodies are placed again at each step, since their stamps ignore the body's
  // own movement.
  for (auto& c : w.colliders) {
    if (c->owner && c->object) placeObject(w, *c);
  }
  // Joints come last: they need both bodies in the world and their final generations.
  for (auto& j : w.joints) syncJoint(w, *j);
  w.retiredShapes.clear();
}

}  // namespace brio::bt
