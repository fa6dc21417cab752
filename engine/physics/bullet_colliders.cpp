// Colliders: where each belongs (the nearest live body above it, else static), its shape, and
// the Bullet object of a static collider or of a trigger riding on a body.
#include "engine/physics/bullet_world.h"

namespace brio::bt {

namespace {

std::string whereOf(const Collider& c) { return "collider on \"" + c.object().name() + "\""; }

}  // namespace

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

}  // namespace brio::bt
