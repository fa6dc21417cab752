/*
 * Selects the physics step for kinematic bodies only; dynamic ones count as scenery here.
 */
#include "hazards/Motion.h"

#include "platform/physics.h"

namespace brio {

bool movesInPhysicsStep(const SceneObject& object) {
  const RigidBody* body = object.get<RigidBody>();
  return body && body->isKinematic;
}

}  // namespace brio
