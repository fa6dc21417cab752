#pragma once
// A closest-hit ray that sees solid colliders only: triggers have no contact response and must
// not count as ground, and a body's own wheels must not see the body.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/bullet_world.h"

namespace brio::bt {

struct SolidRay : btCollisionWorld::ClosestRayResultCallback {
  SolidRay(const btVector3& from, const btVector3& to, const btCollisionObject* ignore)
      : ClosestRayResultCallback(from, to), ignore_(ignore) {
    m_collisionFilterGroup = kDynamic;
    m_collisionFilterMask = kSolidMask;
    // Short rays against large boxes are missed by the default sub-simplex cast.
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return o != ignore_ && isSolidHit(o) && ClosestRayResultCallback::needsCollision(proxy);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    childIndex = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
  }

  int childIndex = -1;

 private:
  const btCollisionObject* ignore_;
};

// Every solid collider along a ray, in the order Bullet meets them.
struct SolidRayAll : btCollisionWorld::AllHitsRayResultCallback {
  SolidRayAll(const btVector3& from, const btVector3& to) : AllHitsRayResultCallback(from, to) {
    m_collisionFilterGroup = kDynamic;
    m_collisionFilterMask = kSolidMask;
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return isSolidHit(o) && AllHitsRayResultCallback::needsCollision(proxy);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    childIndices.push_back(result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1);
    return AllHitsRayResultCallback::addSingleResult(result, normalInWorldSpace);
  }

  btAlignedObjectArray<int> childIndices;
};

}  // namespace brio::bt
