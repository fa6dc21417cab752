/*
 * Samples smooth noise along the scene time and turns it into a height around the one read in
 * onStart. The height goes to the rectangle's anchored position in interface mode and to the local
 * position otherwise; only the interface path also changes the size.
 */
#include "hazards/smoothRandomNoise.h"

#include "platform/log.h"
#include "platform/random.h"
#include "platform/world.h"

namespace brio {

void smoothRandomNoise::describe(Describe<smoothRandomNoise>& d) {
  d.field("PerlinMultipler", &smoothRandomNoise::PerlinMultipler)
      .field("posMultipler", &smoothRandomNoise::posMultipler)
      .field("ScaleMultipler", &smoothRandomNoise::ScaleMultipler)
      .field("useForUi", &smoothRandomNoise::useForUi)
      .field("useScaleAlso", &smoothRandomNoise::useScaleAlso)
      .field("perlinVal", &smoothRandomNoise::perlinVal);
}

void smoothRandomNoise::onStart() {
  thisTrans = Ref<Transform>(&transform());
  rect = Ref<RectTransform>(object().get<RectTransform>());
  if (useForUi && !rect) {
    log::error("smoothRandomNoise on " + object().name() + ": useForUi is set but the object has no RectTransform; it bobs as a scene object");
  }
  // This test matches the one in onFrame, so the start height is read from the same property that
  // is later written.
  StartY = useForUi && rect ? rect->anchoredPosition.y : transform().localPosition().y;
  startScale = transform().localScale();
}

void smoothRandomNoise::onFrame() {
  const float t = static_cast<float>(world().time().sceneTime());
  const float n = perlinNoise(0, t * PerlinMultipler);
  // Noise from 0 to 1 becomes -0.25 to 0.25; for example 0.75 gives 0.125.
  perlinVal = (2 * n - 1) * 0.25f;
  const float y = (StartY + perlinVal) * posMultipler;
  if (useForUi && rect) {
    rect->anchoredPosition.y = y;
    if (useScaleAlso) {
      // The field is reused for the size: -0.25 to 0.25 becomes 0.375 to 0.625, so a
      // ScaleMultipler of 2 pulses around the starting scale.
      perlinVal = (perlinVal + 1) / 2;
      transform().setLocalScale(startScale * (perlinVal * ScaleMultipler));
    }
    return;
  }
  // x and z are read afresh, so movement along them from elsewhere is kept.
  Vec3 p = transform().localPosition();
  transform().setLocalPosition({p.x, y, p.z});
}

}  // namespace brio
