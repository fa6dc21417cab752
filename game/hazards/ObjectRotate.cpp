/*
 * Turns its object by speedVector times the elapsed time. The start callback settles whether
 * frames or physics steps drive the spin, and the other callback then does nothing, so no interval
 * counts twice.
 */
#include "hazards/ObjectRotate.h"

#include "hazards/Motion.h"
#include "platform/world.h"

namespace brio {

void ObjectRotate::describe(Describe<ObjectRotate>& d) {
  d.field("speedVector", &ObjectRotate::speedVector).field("space", &ObjectRotate::space);
}

void ObjectRotate::onStart() { inPhysics_ = movesInPhysicsStep(object()); }

void ObjectRotate::onFrame() {
  if (!inPhysics_) spin();
}

void ObjectRotate::onPhysicsStep() {
  if (inPhysics_) spin();
}

void ObjectRotate::spin() { transform().rotate(speedVector * world().time().deltaTime(), space); }

}  // namespace brio
