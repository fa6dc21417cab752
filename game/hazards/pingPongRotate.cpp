#include "hazards/pingPongRotate.h"

#include <algorithm>

#include "hazards/Motion.h"
#include "platform/world.h"

namespace brio {

void pingPongRotate::describe(Describe<pingPongRotate>& d) {
  d.base<Brio>()
      .field("InvokeTime", &pingPongRotate::InvokeTime)
      .field("rotateSpeed", &pingPongRotate::rotateSpeed)
      .field("catchUpSpeed", &pingPongRotate::catchUpSpeed)
      .method("InverseSpeed", &pingPongRotate::InverseSpeed);
}

void pingPongRotate::onStart() {
  inPhysics_ = movesInPhysicsStep(object());
  invokeRepeating("InverseSpeed", InvokeTime.x, InvokeTime.y);
  rotar.z = evenStart();
}

// The angle to start from so that the swing goes as far to either side of the placed pose,
// whatever the authored timing: the timing is run ahead in fixed steps, and the middle of the
// swing it settles into is moved onto the placed pose. (An arm whose first reversal comes early
// would otherwise swing to one side only, across the track.)
float pingPongRotate::evenStart() const {
  const float first = InvokeTime.x, period = InvokeTime.y;
  const float dt = Time::kFixedStep;
  if (period <= 0 || first < 0 || first + 3 * period > 3600) return 0;
  float speed = rotateSpeed, eased = 0, angle = 0;
  float lowest = 0, highest = 0;
  bool measuring = false;
  float nextReversal = first;
  const auto steps = static_cast<int64_t>((first + 3 * period) / dt);
  for (int64_t i = 0; i < steps; ++i) {
    const float t = static_cast<float>(i) * dt;
    if (t >= nextReversal) {
      speed = -speed;
      nextReversal += period;
    }
    eased += (speed - eased) * std::min(1.0f, dt * catchUpSpeed);
    angle += eased * dt;
    if (t < first + period) continue;
    if (!measuring) lowest = highest = angle;
    measuring = true;
    lowest = std::min(lowest, angle);
    highest = std::max(highest, angle);
  }
  return -(lowest + highest) / 2;
}

// The arm turns round where it is: dropping the angle here snapped a part swung far out back to
// hanging in one frame, too fast to see and with nothing to warn a rider under it.
void pingPongRotate::InverseSpeed() { rotateSpeed = -rotateSpeed; }

void pingPongRotate::onFrame() {
  if (!inPhysics_) swing();
}

void pingPongRotate::onPhysicsStep() {
  if (inPhysics_) swing();
}

void pingPongRotate::swing() {
  float dt = world().time().deltaTime();
  catchUp += (rotateSpeed - catchUp) * std::min(1.0f, dt * catchUpSpeed);
  rotar.z += catchUp * dt;
  transform().setLocalEuler(rotar);
}

}  // namespace brio
