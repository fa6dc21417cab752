/*
 * Keeps the ball kinematic from the start, so that forces don't move it, until Throwball releases
 * and pushes it.
 */
#include "hazards/ThrowBall.h"

#include "core/BrioHelper.h"
#include "platform/world.h"

namespace brio {

void ThrowBall::describe(Describe<ThrowBall>& d) {
  d.field("Ball", &ThrowBall::Ball).field("Force", &ThrowBall::Force).method("Throwball", &ThrowBall::Throwball);
}

void ThrowBall::onStart() {
  if (Ball) Ball->isKinematic = true;
}

void ThrowBall::onFrame() {
  if (world().input().keyDown(Key::T)) Throwball();
}

void ThrowBall::Throwball() {
  if (Ball) {
    // This comes before the push because a kinematic body doesn't respond to forces.
    Ball->isKinematic = false;
    Ball->addForce(transform().forward() * -static_cast<float>(Force), ForceMode::Force);
  }
  // The callback runs seconds later, when the object may already be gone, for example after a
  // second throw, so it holds a Ref and tests it.
  Ref<SceneObject> self(&object());
  startRoutine(BrioHelper::waitThenCallback(kRemoveAfter, [self] {
    if (self) self->scene().destroy(*self);
  }));
}

}  // namespace brio
