/*
 * Drives one Bullet world from records of the scene's components. Joining only files a record and
 * leaving only clears its component pointer; the sync at the start of the next step retires what
 * has left, so a record outlives its component for a while. A step then runs in a fixed order over
 * the shared WorldState: wheels, fast parts, one Bullet step, write-back, touches and contacts.
 * Ray queries read the same Bullet world and turn hit objects back into colliders through the user
 * index and pointer the objects carry.
 */
#include "engine/physics/bullet_physics.h"

#include <algorithm>

#include "engine/runtime/engine_world.h"
#include "engine/physics/bullet_world.h"
#include "engine/physics/ray.h"

namespace brio {

namespace bt {

namespace {
// Materials meet as in most engines: the mean of the two sides.
btScalar meanFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getFriction() + b->getFriction()) * 0.5f;
}
// Bullet's default multiplies the two values, so a ball of 0.6 on a floor of 0 would not bounce;
// the mean gives 0.3.
btScalar meanRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getRestitution() + b->getRestitution()) * 0.5f;
}

// Matches on the pointer member passed in, so one scan serves colliders, wheels and joints. A
// record that has already left holds null there, so a second leave finds nothing and does nothing.
template <class Rec, class C>
Rec* findRec(std::vector<std::unique_ptr<Rec>>& recs, C* component, C* Rec::*field) {
  for (auto& r : recs) {
    if (r.get()->*field == component) return r.get();
  }
  return nullptr;
}
}  // namespace

WorldState::WorldState(World& w) : world(w) {
  // These two hooks are globals in Bullet: they apply to every dynamics world in the process, not
  // just this one.
  gCalculateCombinedFrictionCallback = meanFriction;
  gCalculateCombinedRestitutionCallback = meanRestitution;
  dynamics.setGravity(btVector3(0, -9.81f, 0));
  // Static and trigger objects have their bounds refreshed when moved; only bodies each step.
  dynamics.setForceUpdateAllAabbs(false);
}

WorldState::~WorldState() {
  // Constraints go first, because removing one also updates the two bodies it refers to, which
  // must still exist.
  for (auto& j : joints) {
    if (j->constraint) dynamics.removeConstraint(j->constraint.get());
  }
  for (auto& b : bodies) {
    if (b->inWorld) dynamics.removeRigidBody(b->body.get());
  }
  for (auto& c : colliders) {
    if (c->object) dynamics.removeCollisionObject(c->object.get());
  }
}

BodyPose objectPose(const Transform& t) { return {t.position(), t.rotation()}; }

// The offset is turned with the object: an offset of (0, 1, 0) on an object turned 90° about Z
// lands at (-1, 0, 0) from its origin. The rotation is the same in both frames.
BodyPose comFrame(const BodyRec& b, const BodyPose& object) {
  return {object.position + object.rotation * b.applied.centerOfMass, object.rotation};
}

// Undoes comFrame, so the two must change together.
BodyPose objectFromCom(const BodyRec& b, const btTransform& com) {
  BodyPose p = pose(com);
  p.position -= p.rotation * b.applied.centerOfMass;
  return p;
}

// For a body, the child index picks from its solids, so that list must keep the order of the
// children in the body's shape. An index of -1 or past the end falls back to the first solid, and
// a body without solids gives null.
ColliderRec* colliderAt(const btCollisionObject* o, int childIndex) {
  if (o->getUserIndex() == kColliderOwner) return static_cast<ColliderRec*>(o->getUserPointer());
  if (o->getUserIndex() != kBodyOwner) return nullptr;
  auto* body = static_cast<BodyRec*>(o->getUserPointer());
  if (childIndex < 0 || static_cast<size_t>(childIndex) >= body->solids.size()) {
    return body->solids.empty() ? nullptr : body->solids.front();
  }
  return body->solids[static_cast<size_t>(childIndex)];
}

bool isSolidHit(const btCollisionObject* o) {
  return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) == 0;
}

}  // namespace bt

BulletPhysics::BulletPhysics(World& world) : world_(world), state_(std::make_unique<bt::WorldState>(world)) {
  EngineWorld::of(world_).setService<Physics>(this);
}

BulletPhysics::~BulletPhysics() {
  // Clears the service only if it is still this one, so a replacement registered in the meantime
  // stays in place.
  if (EngineWorld::of(world_).service<Physics>() == this) EngineWorld::of(world_).setService<Physics>(nullptr);
}

void BulletPhysics::physicsStep(float dt) {
  bt::WorldState& w = *state_;
  bt::syncFromScene(w);
  bt::solveWheels(w, dt);
  bt::stopFastPartsAtSolids(w, dt);
  // Zero substeps makes Bullet take a single step of exactly dt, with no leftover time carried
  // over and no interpolation of its own.
  w.dynamics.stepSimulation(dt, 0, dt);
  bt::writeToScene(w);
  bt::collectTouches(w);
  // Contacts come last, when the components already hold this step's poses and velocities.
  bt::deliverContacts(w);
}

// Runs without checking the flag, since in-between poses may still be showing from before
// interpolation was switched off.
void BulletPhysics::beforePhysicsSteps() { bt::restoreStepPoses(*state_); }

void BulletPhysics::afterPhysicsSteps(float fraction) {
  if (interpolation_) bt::showInBetweenPoses(*state_, fraction);
}

Vec3 BulletPhysics::gravity() const { return bt::vec(state_->dynamics.getGravity()); }

void BulletPhysics::setGravity(Vec3 g) {
  state_->dynamics.setGravity(bt::vec(g));
  // Bullet's own setter passes gravity on to active bodies only; this loop reaches sleeping ones
  // too. It does not wake them.
  for (auto& b : state_->bodies) {
    if (b->inWorld && b->applied.useGravity) b->body->setGravity(bt::vec(g));
  }
}

bool BulletPhysics::raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit) {
  Vec3 d = direction.normalized();
  // The negated test also turns away a NaN distance, which `maxDistance <= 0` would let through.
  if (d.sqrLength() == 0 || !(maxDistance > 0)) return false;
  bt::SolidRay ray(bt::vec(origin), bt::vec(origin + d * maxDistance), nullptr);
  state_->dynamics.rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
  if (!ray.hasHit()) return false;
  bt::ColliderRec* c = bt::colliderAt(ray.m_collisionObject, ray.childIndex);
  hit.point = bt::vec(ray.m_hitPointWorld);
  hit.normal = bt::vec(ray.m_hitNormalWorld).normalized();
  // The fraction runs along the whole ray, and d has length 1: 0.25 of a 40 unit ray is a distance
  // of 10.
  hit.distance = ray.m_closestHitFraction * maxDistance;
  hit.collider = c ? c->ref : Ref<Collider>();
  return true;
}

std::vector<RaycastHit> BulletPhysics::raycastAll(Vec3 origin, Vec3 direction, float maxDistance) {
  std::vector<RaycastHit> hits;
  Vec3 d = direction.normalized();
  if (d.sqrLength() == 0 || !(maxDistance > 0)) return hits;
  bt::SolidRayAll ray(bt::vec(origin), bt::vec(origin + d * maxDistance));
  state_->dynamics.rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
  for (int i = 0; i < ray.m_collisionObjects.size(); ++i) {
    RaycastHit hit;
    bt::ColliderRec* c = bt::colliderAt(ray.m_collisionObjects[i], ray.childIndices[i]);
    hit.point = bt::vec(ray.m_hitPointWorld[i]);
    hit.normal = bt::vec(ray.m_hitNormalWorld[i]).normalized();
    hit.distance = ray.m_hitFractions[i] * maxDistance;
    hit.collider = c ? c->ref : Ref<Collider>();
    hits.push_back(hit);
  }
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  // Bullet may report one collider more than once along a ray; the nearest stays.
  std::vector<RaycastHit> once;
  // The list is sorted by now, so the first hit kept for a collider is its nearest: A at 2, B at
  // 3, A at 5 becomes A at 2, B at 3. Hits without a collider compare equal and collapse into one.
  for (const RaycastHit& h : hits) {
    bool seen = false;
    for (const RaycastHit& o : once) seen = seen || o.collider.get() == h.collider.get();
    if (!seen) once.push_back(h);
  }
  return once;
}

void BulletPhysics::join(RigidBody& body) {
  auto rec = std::make_unique<bt::BodyRec>();
  rec->id = state_->nextId++;
  rec->rb = &body;
  rec->ref = Ref<RigidBody>(&body);
  state_->bodyOf[&body] = rec.get();
  state_->bodies.push_back(std::move(rec));
  // A new body may be the nearest one above colliders that have not moved themselves, so all of
  // them must look up their owner again.
  state_->ownersDirty = true;
}

void BulletPhysics::leave(RigidBody& body) {
  auto it = state_->bodyOf.find(&body);
  if (it == state_->bodyOf.end()) return;
  // The record stays allocated because colliders and joints may still point to it; retireLeft
  // detaches them before freeing it. The map entry goes at once, so lookups no longer find the
  // body.
  it->second->rb = nullptr;
  state_->bodyOf.erase(it);
  state_->ownersDirty = true;
}

void BulletPhysics::join(Collider& collider) {
  auto rec = std::make_unique<bt::ColliderRec>();
  rec->id = state_->nextId++;
  rec->collider = &collider;
  rec->ref = Ref<Collider>(&collider);
  // ownersDirty stays as it is, since a new collider changes no other collider's owner.
  state_->colliders.push_back(std::move(rec));
}

void BulletPhysics::leave(Collider& collider) {
  if (auto* rec = bt::findRec(state_->colliders, &collider, &bt::ColliderRec::collider)) rec->collider = nullptr;
}

void BulletPhysics::join(WheelCollider& wheel) {
  auto rec = std::make_unique<bt::WheelRec>();
  rec->wheel = &wheel;
  rec->ref = Ref<WheelCollider>(&wheel);
  state_->wheels.push_back(std::move(rec));
}

void BulletPhysics::leave(WheelCollider& wheel) {
  if (auto* rec = bt::findRec(state_->wheels, &wheel, &bt::WheelRec::wheel)) rec->wheel = nullptr;
}

void BulletPhysics::join(Joint& joint) {
  auto rec = std::make_unique<bt::JointRec>();
  rec->joint = &joint;
  rec->ref = Ref<Joint>(&joint);
  // The constraint is not built here: either body may join later, so syncJoint tries at each step
  // until both are in the world.
  state_->joints.push_back(std::move(rec));
}

void BulletPhysics::leave(Joint& joint) {
  if (auto* rec = bt::findRec(state_->joints, &joint, &bt::JointRec::joint)) rec->joint = nullptr;
}

}  // namespace brio
