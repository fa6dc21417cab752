/*
 * Finds the body a collider belongs to through its object's parent chain.
 */
#include "platform/physics.h"
#include "platform/scene.h"

namespace brio {

RigidBody* Collider::attachedRigidBody() const { return object().getInParent<RigidBody>(); }

}  // namespace brio
