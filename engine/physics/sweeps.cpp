// Fast bodies and thin solids. Contacts are found at the start of a step, so a part that moves
// further in one step than its own size can start the next one with its centre past a solid's
// face, where the nearest way out is forwards and Bullet pushes it on through. Before the step,
// each moving part is swept along its motion against static and kinematic solids; when it would
// sink deeper than half its size, the body is slowed along the surface's normal so that it sinks
// only that far, which the contact of the next step resolves like any other. Shallower meetings,
// and with them bounces and landings on suspension, are left to the contacts alone.
#include <algorithm>

#include "engine/physics/bullet_world.h"

namespace brio::bt {

namespace {

// How deep a part may sink into a solid in one step, as a share of its smallest half-size.
constexpr float kDeepest = 0.5f;

struct SolidSweep : btCollisionWorld::ClosestConvexResultCallback {
  SolidSweep(const btVector3& from, const btVector3& to, const btCollisionObject* self)
      : ClosestConvexResultCallback(from, to), self_(self) {
    m_collisionFilterGroup = kDynamic;
    m_collisionFilterMask = kStatic | kKinematic;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return o != self_ && isSolidHit(o) && ClosestConvexResultCallback::needsCollision(proxy);
  }

 private:
  const btCollisionObject* self_;
};

void sweepPart(WorldState& w, btRigidBody& body, const btConvexShape& part, const btTransform& local, float dt) {
  const btTransform from = body.getWorldTransform() * local;
  btVector3 low, high;
  part.getAabb(btTransform::getIdentity(), low, high);
  const btVector3 half = (high - low) * 0.5f;
  const btScalar size = std::min(half.x(), std::min(half.y(), half.z()));
  btVector3 velocity = body.getLinearVelocity() + body.getGravity() * dt;
  btVector3 at = from.getOrigin() - body.getCenterOfMassPosition();
  btVector3 pointVelocity = velocity + body.getAngularVelocity().cross(at);
  btVector3 move = pointVelocity * dt;
  const btScalar length = move.length();
  if (length <= kDeepest * size) return;  // it cannot sink too deep in one step
  // Cast from a part's size behind it: a cast that starts at or near a surface misses it.
  const btScalar backOff = size;
  const btVector3 back = move / length * backOff;
  btTransform start = from, to = from;
  start.setOrigin(from.getOrigin() - back);
  to.setOrigin(from.getOrigin() + move);
  SolidSweep hit(start.getOrigin(), to.getOrigin(), &body);
  w.dynamics.convexSweepTest(&part, start, to, hit);
  if (!hit.hasHit()) return;
  btVector3 normal = hit.m_hitNormalWorld.normalized();
  btScalar approach = -pointVelocity.dot(normal);
  if (approach <= 0) return;
  // How far the part can go along its motion before it touches, how deep it may then sink, and
  // the speed into the surface that covers just that in the step.
  btScalar travel = std::max<btScalar>(hit.m_closestHitFraction * (length + backOff) - backOff, 0);
  btScalar allowed = travel + kDeepest * size;
  if (allowed >= length) return;
  btScalar reachable = allowed / length * approach;
  body.setLinearVelocity(body.getLinearVelocity() + normal * ((approach - reachable) * body.getLinearFactor().dot(normal.absolute())));
}

}  // namespace

void stopFastPartsAtSolids(WorldState& w, float dt) {
  for (auto& b : w.bodies) {
    if (!b->rb || !b->inWorld || b->applied.isKinematic || !b->applied.detectCollisions) continue;
    btRigidBody& body = *b->body;
    const btCollisionShape* shape = body.getCollisionShape();
    if (auto* compound = dynamic_cast<const btCompoundShape*>(shape)) {
      for (int i = 0; i < compound->getNumChildShapes(); ++i) {
        if (auto* part = dynamic_cast<const btConvexShape*>(compound->getChildShape(i))) {
          sweepPart(w, body, *part, compound->getChildTransform(i), dt);
        }
      }
    } else if (auto* part = dynamic_cast<const btConvexShape*>(shape)) {
      sweepPart(w, body, *part, btTransform::getIdentity(), dt);
    }
  }
}

}  // namespace brio::bt
