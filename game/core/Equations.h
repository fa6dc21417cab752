#pragma once
// Penner's easing equations in single precision, with the small correction terms of the
// exponential family. Every function maps (t elapsed, b begin, c change, d duration) to a value;
// inputs are not clamped, so t outside [0, d] extrapolates and d = 0 divides by zero.
#include <array>

#include "core/Ease.h"
#include "platform/math.h"

namespace brio {

class Equations {
 public:
  using EaseDelegate = float (*)(float t, float b, float c, float d);

  // Entry i is the function of the Ease value i.
  static const std::array<EaseDelegate, kEaseCount>& methods();

  // The function of `ease` once per component (x, y, z) with shared t and d; a NaN component
  // becomes 0.
  static Vec3 ChangeVector(float t, Vec3 b, Vec3 c, float d, Ease ease);
  // No NaN guard.
  static float ChangeFloat(float t, float b, float c, float d, Ease ease);

  static float EaseNone(float t, float b, float c, float d);
  static float EaseInQuad(float t, float b, float c, float d);
  static float EaseOutQuad(float t, float b, float c, float d);
  static float EaseInOutQuad(float t, float b, float c, float d);
  static float EaseOutInQuad(float t, float b, float c, float d);
  static float EaseInCubic(float t, float b, float c, float d);
  static float EaseOutCubic(float t, float b, float c, float d);
  static float EaseInOutCubic(float t, float b, float c, float d);
  static float EaseOutInCubic(float t, float b, float c, float d);
  static float EaseInQuart(float t, float b, float c, float d);
  static float EaseOutQuart(float t, float b, float c, float d);
  static float EaseInOutQuart(float t, float b, float c, float d);
  static float EaseOutInQuart(float t, float b, float c, float d);
  static float EaseInQuint(float t, float b, float c, float d);
  static float EaseOutQuint(float t, float b, float c, float d);
  static float EaseInOutQuint(float t, float b, float c, float d);
  static float EaseOutInQuint(float t, float b, float c, float d);
  static float EaseInSine(float t, float b, float c, float d);
  static float EaseOutSine(float t, float b, float c, float d);
  static float EaseInOutSine(float t, float b, float c, float d);
  static float EaseOutInSine(float t, float b, float c, float d);
  static float EaseInExpo(float t, float b, float c, float d);
  static float EaseOutExpo(float t, float b, float c, float d);
  static float EaseInOutExpo(float t, float b, float c, float d);
  static float EaseOutInExpo(float t, float b, float c, float d);
  static float EaseInCirc(float t, float b, float c, float d);
  static float EaseOutCirc(float t, float b, float c, float d);
  static float EaseInOutCirc(float t, float b, float c, float d);
  static float EaseOutInCirc(float t, float b, float c, float d);
  static float EaseInElastic(float t, float b, float c, float d);
  static float EaseOutElastic(float t, float b, float c, float d);
  static float EaseInOutElastic(float t, float b, float c, float d);
  static float EaseOutInElastic(float t, float b, float c, float d);
  static float EaseInBack(float t, float b, float c, float d);
  static float EaseOutBack(float t, float b, float c, float d);
  static float EaseInOutBack(float t, float b, float c, float d);
  static float EaseOutInBack(float t, float b, float c, float d);
  static float EaseInBounce(float t, float b, float c, float d);
  static float EaseOutBounce(float t, float b, float c, float d);
  static float EaseInOutBounce(float t, float b, float c, float d);
  static float EaseOutInBounce(float t, float b, float c, float d);
};

}  // namespace brio
