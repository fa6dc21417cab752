/*
 * Computes eased values from four numbers: t is the time elapsed, b the start value, c the total
 * change (not the end value) and d the duration. Each curve runs from about b at t = 0 to about b
 * + c at t = d. ChangeVector and ChangeFloat pick a curve from a table indexed by Ease. The curves
 * hold no state, but they divide by d, so it must not be 0.
 */
#include "core/Equations.h"

#include <cmath>

namespace brio {

namespace {

constexpr float kHalfPi = 1.5707964f;
constexpr float kPiF = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = 2.5949094f;  // 1.70158 * 1.525

float pow2(float x) { return std::pow(2.0f, x); }

// The OutIn form of a family: its Out curve over the first half of the change, its In curve
// over the rest.
float outIn(Equations::EaseDelegate out, Equations::EaseDelegate in, float t, float b, float c, float d) {
  // With b 0, c 10 and d 2, t = 0.5 becomes out(1, 0, 5, 2) and t = 1.5 becomes in(1, 5, 5, 2);
  // the halves meet at 5.
  if (t < d / 2) return out(t * 2, b, c / 2, d);
  return in(t * 2 - d, b + c / 2, c / 2, d);
}

}  // namespace

float Equations::EaseNone(float t, float b, float c, float d) { return c * t / d + b; }

float Equations::EaseInQuad(float t, float b, float c, float d) {
  float u = t / d;
  return c * u * u + b;
}
float Equations::EaseOutQuad(float t, float b, float c, float d) {
  float u = t / d;
  // Halfway, u = 0.5 gives 0.5 * 1.5, so 0.75 of the change is already done.
  return -c * u * (u - 2) + b;
}
float Equations::EaseInOutQuad(float t, float b, float c, float d) {
  // v runs from 0 to 2, one unit for each half. Both formulas give c / 2 at v = 1, so the curve
  // has no jump there.
  float v = t / (d / 2);
  if (v < 1) return c / 2 * v * v + b;
  float w = v - 1;
  return -c / 2 * (w * (w - 2) - 1) + b;
}
float Equations::EaseOutInQuad(float t, float b, float c, float d) { return outIn(EaseOutQuad, EaseInQuad, t, b, c, d); }

float Equations::EaseInCubic(float t, float b, float c, float d) {
  float u = t / d;
  return c * u * u * u + b;
}
float Equations::EaseOutCubic(float t, float b, float c, float d) {
  // w runs from -1 to 0, which mirrors the In curve: halfway, 1 - 0.125 gives 0.875 of the change.
  float w = t / d - 1;
  return c * (w * w * w + 1) + b;
}
float Equations::EaseInOutCubic(float t, float b, float c, float d) {
  float v = t / (d / 2);
  if (v < 1) return c / 2 * v * v * v + b;
  float w = v - 2;
  return c / 2 * (w * w * w + 2) + b;
}
float Equations::EaseOutInCubic(float t, float b, float c, float d) { return outIn(EaseOutCubic, EaseInCubic, t, b, c, d); }

float Equations::EaseInQuart(float t, float b, float c, float d) {
  float u = t / d;
  return c * u * u * u * u + b;
}
float Equations::EaseOutQuart(float t, float b, float c, float d) {
  float w = t / d - 1;
  // An even power loses the sign of w, so the term is subtracted by negating c; the cubic and
  // quintic forms can add it.
  return -c * (w * w * w * w - 1) + b;
}
float Equations::EaseInOutQuart(float t, float b, float c, float d) {
  float v = t / (d / 2);
  if (v < 1) return c / 2 * v * v * v * v + b;
  // Shifted by 2 so that w runs from -1 to 0 over the second half; at w = -1 the result is c / 2,
  // where the first half ended.
  float w = v - 2;
  return -c / 2 * (w * w * w * w - 2) + b;
}
float Equations::EaseOutInQuart(float t, float b, float c, float d) { return outIn(EaseOutQuart, EaseInQuart, t, b, c, d); }

float Equations::EaseInQuint(float t, float b, float c, float d) {
  float u = t / d;
  return c * u * u * u * u * u + b;
}
float Equations::EaseOutQuint(float t, float b, float c, float d) {
  float w = t / d - 1;
  return c * (w * w * w * w * w + 1) + b;
}
float Equations::EaseInOutQuint(float t, float b, float c, float d) {
  float v = t / (d / 2);
  if (v < 1) return c / 2 * v * v * v * v * v + b;
  float w = v - 2;
  return c / 2 * (w * w * w * w * w + 2) + b;
}
float Equations::EaseOutInQuint(float t, float b, float c, float d) { return outIn(EaseOutQuint, EaseInQuint, t, b, c, d); }

float Equations::EaseInSine(float t, float b, float c, float d) { return -c * std::cos(t / d * kHalfPi) + c + b; }
float Equations::EaseOutSine(float t, float b, float c, float d) { return c * std::sin(t / d * kHalfPi) + b; }
// Half a cosine wave: the bracket goes from 0 through -1 to -2, giving 0, c / 2 and c.
float Equations::EaseInOutSine(float t, float b, float c, float d) { return -c / 2 * (std::cos(kPiF * t / d) - 1) + b; }
float Equations::EaseOutInSine(float t, float b, float c, float d) { return outIn(EaseOutSine, EaseInSine, t, b, c, d); }

float Equations::EaseInExpo(float t, float b, float c, float d) {
  // The power of two never reaches 0 (it is 1/1024 at t = 0), so the start is returned exactly.
  // The small offset below makes the curve end at b + 0.999c; BrioTweener sets the exact finish
  // itself.
  if (t == 0) return b;
  return c * pow2(10 * (t / d - 1)) + b - c * 0.001f;
}
float Equations::EaseOutExpo(float t, float b, float c, float d) {
  if (t == d) return b + c;
  // At the end the bracket is 1 - 1/1024, and the factor 1.001 lifts it back to almost exactly 1.
  return c * 1.001f * (-pow2(-10 * t / d) + 1) + b;
}
float Equations::EaseInOutExpo(float t, float b, float c, float d) {
  if (t == 0) return b;
  if (t == d) return b + c;
  float v = t / (d / 2);
  if (v < 1) return c / 2 * pow2(10 * (v - 1)) + b - c * 0.0005f;
  return c / 2 * 1.0005f * (-pow2(-10 * (v - 1)) + 2) + b;
}
float Equations::EaseOutInExpo(float t, float b, float c, float d) { return outIn(EaseOutExpo, EaseInExpo, t, b, c, d); }

float Equations::EaseInCirc(float t, float b, float c, float d) {
  float u = t / d;
  // u must not exceed 1, or the root is NaN. For u = 0.6 the root is 0.8, giving 0.2 of the
  // change.
  return -c * (std::sqrt(1 - u * u) - 1) + b;
}
float Equations::EaseOutCirc(float t, float b, float c, float d) {
  float w = t / d - 1;
  return c * std::sqrt(1 - w * w) + b;
}
float Equations::EaseInOutCirc(float t, float b, float c, float d) {
  float v = t / (d / 2);
  if (v < 1) return -c / 2 * (std::sqrt(1 - v * v) - 1) + b;
  float w = v - 2;
  return c / 2 * (std::sqrt(1 - w * w) + 1) + b;
}
float Equations::EaseOutInCirc(float t, float b, float c, float d) { return outIn(EaseOutCirc, EaseInCirc, t, b, c, d); }

float Equations::EaseInElastic(float t, float b, float c, float d) {
  if (t == 0) return b;
  float u = t / d;
  if (u == 1) return b + c;
  float p = d * 0.3f;
  // A quarter period of shift puts the sine at -1 when w is 0, so the swing arrives at b + c just
  // as the power of two reaches 1.
  float s = p / 4;
  float w = u - 1;
  return -(c * pow2(10 * w) * std::sin((w * d - s) * kTwoPi / p)) + b;
}
float Equations::EaseOutElastic(float t, float b, float c, float d) {
  if (t == 0) return b;
  float u = t / d;
  if (u == 1) return b + c;
  float p = d * 0.3f;
  float s = p / 4;
  // The swing passes the target and settles: at u = 0.15 the value is about 1.35 of the change.
  return c * pow2(-10 * u) * std::sin((u * d - s) * kTwoPi / p) + c + b;
}
float Equations::EaseInOutElastic(float t, float b, float c, float d) {
  if (t == 0) return b;
  float v = t / (d / 2);
  if (v == 2) return b + c;
  float p = d * 0.45000002f;
  float s = p / 4;
  float w = v - 1;
  // At v = 1 both formulas give c / 2, the sine being -1 there.
  if (v < 1) return -0.5f * (c * pow2(10 * w) * std::sin((w * d - s) * kTwoPi / p)) + b;
  return c * pow2(-10 * w) * std::sin((w * d - s) * kTwoPi / p) * 0.5f + c + b;
}
float Equations::EaseOutInElastic(float t, float b, float c, float d) {
  return outIn(EaseOutElastic, EaseInElastic, t, b, c, d);
}

float Equations::EaseInBack(float t, float b, float c, float d) {
  float u = t / d;
  // The bracket is negative until u is about 0.63, so the value first backs away from the target:
  // u = 0.5 gives about -0.088 of the change.
  return c * u * u * ((kBack + 1) * u - kBack) + b;
}
float Equations::EaseOutBack(float t, float b, float c, float d) {
  float w = t / d - 1;
  return c * (w * w * ((kBack + 1) * w + kBack) + 1) + b;
}
float Equations::EaseInOutBack(float t, float b, float c, float d) {
  float v = t / (d / 2);
  // Whatever the constant, the bracket is 1 at v = 1, so the halves still join at c / 2.
  if (v < 1) return c / 2 * (v * v * ((kBackInOut + 1) * v - kBackInOut)) + b;
  float w = v - 2;
  return c / 2 * (w * w * ((kBackInOut + 1) * w + kBackInOut) + 2) + b;
}
float Equations::EaseOutInBack(float t, float b, float c, float d) { return outIn(EaseOutBack, EaseInBack, t, b, c, d); }

float Equations::EaseOutBounce(float t, float b, float c, float d) {
  float u = t / d;
  // 7.5625 is 2.75 squared, so the first arc reaches the full change exactly at u = 1 / 2.75. The
  // later arcs dip to 0.75, 0.9375 and 0.984375 at their middles and touch 1 at their ends, so the
  // target is never passed.
  if (u < 1 / 2.75f) return c * (7.5625f * u * u) + b;
  if (u < 2 / 2.75f) {
    float w = u - 1.5f / 2.75f;
    return c * (7.5625f * w * w + 0.75f) + b;
  }
  if (u < 2.5f / 2.75f) {
    float w = u - 2.25f / 2.75f;
    return c * (7.5625f * w * w + 0.9375f) + b;
  }
  float w = u - 2.625f / 2.75f;
  return c * (7.5625f * w * w + 0.984375f) + b;
}
// The Out curve played backwards. It runs from 0, with b added last, because the subtraction from
// c must see the change alone.
float Equations::EaseInBounce(float t, float b, float c, float d) { return c - EaseOutBounce(d - t, 0, c, d) + b; }
float Equations::EaseInOutBounce(float t, float b, float c, float d) {
  // Start value 0 again, so that halving the result does not halve b.
  if (t < d / 2) return EaseInBounce(t * 2, 0, c, d) * 0.5f + b;
  return EaseOutBounce(t * 2 - d, 0, c, d) * 0.5f + c * 0.5f + b;
}
float Equations::EaseOutInBounce(float t, float b, float c, float d) {
  return outIn(EaseOutBounce, EaseInBounce, t, b, c, d);
}

const std::array<Equations::EaseDelegate, kEaseCount>& Equations::methods() {
  // Filled from the same list as the enum, so an Ease value is its own index and a curve added to
  // BRIO_EASES appears in both.
  static const std::array<EaseDelegate, kEaseCount> table = {
#define BRIO_EASE_METHOD(value, function) function,
      BRIO_EASES(BRIO_EASE_METHOD)
#undef BRIO_EASE_METHOD
  };
  return table;
}

Vec3 Equations::ChangeVector(float t, Vec3 b, Vec3 c, float d, Ease ease) {
  // The value is used as an index without a range check, so it must be one of the listed curves.
  EaseDelegate f = methods()[static_cast<size_t>(ease)];
  // Axes are eased separately, and a NaN, such as 0 / 0 from a zero duration, becomes coordinate 0
  // rather than the start value.
  auto guard = [](float v) { return std::isnan(v) ? 0.0f : v; };
  float x = guard(f(t, b.x, c.x, d));
  float y = guard(f(t, b.y, c.y, d));
  float z = guard(f(t, b.z, c.z, d));
  return {x, y, z};
}

// Unlike in ChangeVector, a NaN from the curve reaches the caller.
float Equations::ChangeFloat(float t, float b, float c, float d, Ease ease) {
  return methods()[static_cast<size_t>(ease)](t, b, c, d);
}

}  // namespace brio
