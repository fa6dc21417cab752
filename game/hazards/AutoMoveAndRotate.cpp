/*
 * Applies a constant turn and drift, scaled by elapsed time. onStart decides once whether frames
 * or physics steps drive the motion, and the other callback then does nothing, so no interval is
 * applied twice. Both paths end in move.
 */
#include "hazards/AutoMoveAndRotate.h"

#include "hazards/Motion.h"
#include "platform/world.h"

namespace brio {

void Vector3andSpace::describe(Describe<Vector3andSpace>& d) {
  d.field("value", &Vector3andSpace::value).field("space", &Vector3andSpace::space);
}

void AutoMoveAndRotate::describe(Describe<AutoMoveAndRotate>& d) {
  d.field("moveUnitsPerSecond", &AutoMoveAndRotate::moveUnitsPerSecond)
      .field("rotateDegreesPerSecond", &AutoMoveAndRotate::rotateDegreesPerSecond)
      .field("ignoreTimescale", &AutoMoveAndRotate::ignoreTimescale);
}

void AutoMoveAndRotate::onStart() {
  m_LastRealTime = static_cast<float>(world().time().realTime());
  // Physics steps stop while paused, so real-time motion stays with the frames.
  inPhysics_ = !ignoreTimescale && movesInPhysicsStep(object());
}

void AutoMoveAndRotate::onFrame() {
  if (inPhysics_) return;
  float dt = world().time().deltaTime();
  if (ignoreTimescale) {
    float now = static_cast<float>(world().time().realTime());
    // Real time runs on while the game is paused, so the interval is the difference from the
    // previous frame's reading; onStart takes the first reading.
    dt = now - m_LastRealTime;
    m_LastRealTime = now;
  }
  move(dt);
}

void AutoMoveAndRotate::onPhysicsStep() {
  if (inPhysics_) move(world().time().deltaTime());
}

void AutoMoveAndRotate::move(float dt) {
  // The turn comes first, so a drift in Self space follows the axes as they stand after it.
  transform().rotate(rotateDegreesPerSecond.value * dt, rotateDegreesPerSecond.space);
  transform().translate(moveUnitsPerSecond.value * dt, moveUnitsPerSecond.space);
}

}  // namespace brio
