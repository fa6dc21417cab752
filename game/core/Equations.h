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

#define BRIO_EASE_FUNCTION(value, function) static float function(float t, float b, float c, float d);
  BRIO_EASES(BRIO_EASE_FUNCTION)
#undef BRIO_EASE_FUNCTION
};

}  // namespace brio
