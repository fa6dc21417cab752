/*
 * Offsets a transform at random around its rest position while the static shake time is above
 * zero. Any code can start a shake by setting that value, and the running instances count it down.
 * onCreate must choose the transform before onActivate records its rest position.
 */
#include "riding/CameraShake.h"

#include "platform/world.h"

namespace brio {

namespace {
Vec3 insideUnitSphere(Random& random) {
  // Draws points in the cube and keeps the first inside the unit ball, which spreads them evenly;
  // about 52 % pass, so two tries are typical.
  for (;;) {
    Vec3 p{random.range(-1.0f, 1.0f), random.range(-1.0f, 1.0f), random.range(-1.0f, 1.0f)};
    if (p.dot(p) <= 1) return p;
  }
}
}  // namespace

void CameraShake::describe(Describe<CameraShake>& d) {
  d.field("camTransform", &CameraShake::camTransform)
      .field("shakeAmount", &CameraShake::shakeAmount)
      .field("decreaseFactor", &CameraShake::decreaseFactor);
}

void CameraShake::onCreate() {
  if (!camTransform) camTransform = Ref<Transform>(&transform());
}

void CameraShake::onActivate() {
  if (camTransform) originalPos_ = camTransform->localPosition();
}

void CameraShake::onFrame() {
  if (!camTransform || world().time().timeScale() != 1) return;
  if (shake > 0) {
    camTransform->setLocalPosition(originalPos_ + insideUnitSphere(world().random()) * shakeAmount);
    // A shake of 0.5 with a factor of 1 lasts half a second.
    shake -= world().time().deltaTime() * decreaseFactor;
  } else {
    shake = 0;
    // Written on every idle frame, so other changes to this local position do not last.
    camTransform->setLocalPosition(originalPos_);
  }
}

}  // namespace brio
