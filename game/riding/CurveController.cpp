/*
 * Drives the world-bend shader values and the camera roll from one pair of numbers, CurveX and
 * CurveY. Two repeating timers flip the sign of the targets, and onFrame eases the current bend
 * towards them, publishes it and turns the camera to match. onCreate starts from a small random
 * bend.
 */
#include "riding/CurveController.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/rendering.h"
#include "platform/world.h"

namespace brio {

namespace {
constexpr float kStartBend = 0.002f;
constexpr float kRollPerBend = 2000;  // degrees of camera roll per unit of horizontal bend
}  // namespace

void CurveController::describe(Describe<CurveController>& d) {
  d.field("EndX", &CurveController::EndX)
      .field("EndY", &CurveController::EndY)
      .field("SpeedToChange", &CurveController::SpeedToChange)
      .field("TimeToChange", &CurveController::TimeToChange)
      .field("Distance", &CurveController::Distance)
      .field("canUpdate", &CurveController::canUpdate)
      .method("XCurve", &CurveController::XCurve)
      .method("YCurve", &CurveController::YCurve);
}

void CurveController::publish(float x, float y) {
  Rendering& rendering = world().rendering();
  rendering.setGlobalFloat("_CurvatureX", x);
  rendering.setGlobalFloat("_CurvatureY", y);
  rendering.setGlobalFloat("_Dist", Distance);
}

Quat CurveController::rolled() const {
  Vec3 e = camTrans->localEuler();
  // Pitch and yaw are kept and only the roll is replaced: a bend of 0.002 gives 4 degrees.
  return Quat::fromEuler({e.x, e.y, CurveX * kRollPerBend});
}

void CurveController::onCreate() {
  startX = world().random().range(-kStartBend, kStartBend);
  startY = world().random().range(-kStartBend, kStartBend);
  if (Camera* camera = Camera::main(world())) camTrans = Ref<Transform>(&camera->transform());
  CurveX = TargetX = startX;
  CurveY = TargetY = startY;
  publish(startX, startY);
  TargetX = EndX;
  TargetY = -EndY;
  if (TimeToChange > 0) {
    // The horizontal target flips a quarter as often as the vertical one. With TimeToChange 5, Y
    // flips at 5, 10, 15 and 20 seconds and X first at 20.
    invokeRepeating("XCurve", 4 * TimeToChange, 4 * TimeToChange);
    invokeRepeating("YCurve", TimeToChange, TimeToChange);
  } else {
    log::error("CurveController \"" + object().name() + "\": TimeToChange must be above 0; the bend does not swing");
  }
  Static = Ref<CurveController>(this);
  if (camTrans) camTrans->setLocalRotation(rolled());
  publish(TargetX, TargetY);
}

void CurveController::onFrame() {
  // This holds the bend and the roll, but the timed flips do not look at canUpdate.
  if (!canUpdate) return;
  const float dt = world().time().deltaTime();
  // The lerp is unclamped, so the cap keeps a long frame from overshooting: speed 2 and a dt of
  // 0.6 would give 1.2.
  const float t = std::min(1.0f, SpeedToChange * dt);
  CurveX = mathf::lerpUnclamped(CurveX, TargetX, t);
  CurveY = mathf::lerpUnclamped(CurveY, TargetY, t);
  publish(CurveX, CurveY);
  if (camTrans) camTrans->setLocalRotation(nlerp(camTrans->localRotation(), rolled(), std::min(1.0f, 10 * dt)));
}

}  // namespace brio
