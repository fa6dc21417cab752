/*
 * Pushes the ball with one impulse when a collider whose object's tag contains "Player" enters;
 * other colliders are ignored.
 */
#include "hazards/Thrower.h"

namespace brio {

void Thrower::describe(Describe<Thrower>& d) { d.field("BallRigidBody", &Thrower::BallRigidBody); }

void Thrower::onTriggerEnter(Collider& other) {
  if (!other.object().tagContains("Player") || !BallRigidBody) return;
  BallRigidBody->addForce({0, 0, -kThrowImpulse}, ForceMode::Impulse);
}

}  // namespace brio
