/*
 * Freezes the bodies under this object on creation and schedules their release through a delayed
 * call to activate.
 */
#include "riding/RagDollEnabler.h"

#include "platform/physics.h"

namespace brio {

void RagDollEnabler::describe(Describe<RagDollEnabler>& d) { d.method("activate", &RagDollEnabler::activate); }

void RagDollEnabler::onCreate() {
  for (RigidBody* body : object().getAllInChildren<RigidBody>(true)) {
    body->detectCollisions = false;
    body->constraints = BodyConstraints::FreezeAll;
  }
  // The call goes by name, so this string has to match the one registered in describe.
  invoke("activate", kHoldSeconds);
}

void RagDollEnabler::activate() {
  for (RigidBody* body : object().getAllInChildren<RigidBody>(true)) {
    body->constraints = BodyConstraints::None;
    // Held still for seconds, the body has fallen asleep.
    body->wakeUp();
  }
}

}  // namespace brio
