/*
 * Compares the easing functions with reference values and pins down their behaviour at the edges.
 * The functions take the time t, the start b, the change c (not the end value) and the duration d.
 * ChangeFloat picks a function by its Ease value, and ChangeVector applies it to three components
 * and turns NaN into 0. The table test covers the whole enumeration through ChangeFloat; the later
 * tests call single functions where exact ends, overshoot or division by zero matter.
 */
#include "core/Equations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace brio {
namespace {

// b = 2, c = 3, d = 2, at these fractions of d; the values come from each function's formula
// evaluated in double precision by easing_reference.py.
const float kFractions[] = {0.0f, 0.1f, 0.25f, 0.4f, 0.5f, 0.6f, 0.75f, 0.9f, 1.0f};

// The expected values line up by position with kFractions, so a new fraction needs a new column in
// each row.
struct Row {
  Ease ease;
  std::vector<double> expected;
};

const std::vector<Row>& referenceTable() {
  // Built on the first call and then shared. Not each curve ends on b + c = 5: EaseInExpo stops at
  // 4.997, which is 0.001 * c short, and EaseOutInExpo at 4.9985, since its second half covers
  // half the change.
  static const std::vector<Row> rows = {
      {Ease::Linear, {2, 2.3, 2.75, 3.2, 3.5, 3.8, 4.25, 4.7, 5}},
      {Ease::EaseInQuad, {2, 2.03, 2.1875, 2.48, 2.75, 3.08, 3.6875, 4.43, 5}},
      {Ease::EaseOutQuad, {2, 2.57, 3.3125, 3.92, 4.25, 4.52, 4.8125, 4.97, 5}},
      {Ease::EaseInOutQuad, {2, 2.06, 2.375, 2.96, 3.5, 4.04, 4.625, 4.94, 5}},
      {Ease::EaseOutInQuad, {2, 2.54, 3.125, 3.44, 3.5, 3.56, 3.875, 4.46, 5}},
      {Ease::EaseInCubic, {2, 2.003, 2.046875, 2.192, 2.375, 2.648, 3.265625, 4.187, 5}},
      {Ease::EaseOutCubic, {2, 2.813, 3.734375, 4.352, 4.625, 4.808, 4.953125, 4.997, 5}},
      {Ease::EaseInOutCubic, {2, 2.012, 2.1875, 2.768, 3.5, 4.232, 4.8125, 4.988, 5}},
      {Ease::EaseOutInCubic, {2, 2.732, 3.3125, 3.488, 3.5, 3.512, 3.6875, 4.268, 5}},
      {Ease::EaseInQuart, {2, 2.0003, 2.01171875, 2.0768, 2.1875, 2.3888, 2.94921875, 3.9683, 5}},
      {Ease::EaseOutQuart, {2, 3.0317, 4.05078125, 4.6112, 4.8125, 4.9232, 4.98828125, 4.9997, 5}},
      {Ease::EaseInOutQuart, {2, 2.0024, 2.09375, 2.6144, 3.5, 4.3856, 4.90625, 4.9976, 5}},
      {Ease::EaseOutInQuart, {2, 2.8856, 3.40625, 3.4976, 3.5, 3.5024, 3.59375, 4.1144, 5}},
      {Ease::EaseInQuint, {2, 2.00003, 2.00292969, 2.03072, 2.09375, 2.23328, 2.71191406, 3.77147, 5}},
      {Ease::EaseOutQuint, {2, 3.22853, 4.28808594, 4.76672, 4.90625, 4.96928, 4.99707031, 4.99997, 5}},
      {Ease::EaseInOutQuint, {2, 2.00048, 2.046875, 2.49152, 3.5, 4.50848, 4.953125, 4.99952, 5}},
      {Ease::EaseOutInQuint, {2, 3.00848, 3.453125, 3.49952, 3.5, 3.50048, 3.546875, 3.99152, 5}},
      {Ease::EaseInSine, {2, 2.03693498, 2.2283614, 2.57294902, 2.87867966, 3.23664424, 3.8519497, 4.5306966, 5}},
      {Ease::EaseOutSine, {2, 2.4693034, 3.1480503, 3.76335576, 4.12132034, 4.42705098, 4.7716386, 4.96306502, 5}},
      {Ease::EaseInOutSine, {2, 2.07341523, 2.43933983, 3.03647451, 3.5, 3.96352549, 4.56066017, 4.92658477, 5}},
      {Ease::EaseOutInSine, {2, 2.46352549, 3.06066017, 3.42658477, 3.5, 3.57341523, 3.93933983, 4.53647451, 5}},
      {Ease::EaseInExpo, {2, 2.00285937, 2.01357282, 2.043875, 2.09075, 2.1845, 2.52733009, 3.497, 4.997}},
      {Ease::EaseOutExpo, {2, 3.5015, 4.47213958, 4.8153125, 4.90915625, 4.95607812, 4.98641061, 4.99713477, 5}},
      {Ease::EaseInOutExpo, {2, 2.00435937, 2.045375, 2.3735, 3.50075, 4.6263125, 4.95460156, 4.9956377, 5}},
      {Ease::EaseOutInExpo, {2, 3.126125, 3.45457812, 3.49563477, 3.5, 3.50435937, 3.545375, 3.8735, 4.9985}},
      {Ease::EaseInCirc, {2, 2.01503769, 2.09526249, 2.25045458, 2.40192379, 2.6, 3.01568652, 3.69233032, 5}},
      {Ease::EaseOutCirc, {2, 3.30766968, 3.98431348, 4.4, 4.59807621, 4.74954542, 4.90473751, 4.98496231, 5}},
      {Ease::EaseInOutCirc, {2, 2.03030615, 2.20096189, 2.6, 3.5, 4.4, 4.79903811, 4.96969385, 5}},
      {Ease::EaseOutInCirc, {2, 2.9, 3.29903811, 3.46969385, 3.5, 3.53030615, 3.70096189, 4.1, 5}},
      {Ease::EaseInElastic, {2, 2.00585938, 1.98342718, 2.046875, 1.953125, 1.90625, 2.26516504, 1.25, 5}},
      {Ease::EaseOutElastic, {2, 5.75, 4.73483496, 5.09375, 5.046875, 4.953125, 5.01657282, 4.99414062, 5}},
      {Ease::EaseInOutElastic, {2, 2.00101747, 2.03590833, 1.64761527, 3.5, 5.35238473, 4.96409167, 4.99898253, 5}},
      {Ease::EaseOutInElastic, {2, 3.6875, 3.5234375, 3.50292969, 3.5, 3.49707031, 3.4765625, 3.3125, 5}},
      {Ease::EaseInBack, {2, 1.95705734, 1.80759031, 1.70194496, 1.7369075, 1.91291744, 2.54777094, 3.77351606, 5}},
      {Ease::EaseOutBack, {2, 3.22648394, 4.45222906, 5.08708256, 5.2630925, 5.29805504, 5.19240969, 5.04294266, 5}},
      {Ease::EaseInOutBack, {2, 1.88744434, 1.70095447, 2.26977738, 3.5, 4.73022262, 5.29904553, 5.11255566, 5}},
      {Ease::EaseOutInBack, {2, 3.05870336, 3.63154625, 3.56967584, 3.5, 3.43032416, 3.36845375, 3.94129664, 5}},
      {Ease::EaseInBounce, {2, 2.035625, 2.08203125, 2.6825, 2.703125, 2.27, 3.58203125, 4.773125, 5}},
      {Ease::EaseOutBounce, {2, 2.226875, 3.41796875, 4.73, 4.296875, 4.3175, 4.91796875, 4.964375, 5}},
      {Ease::EaseInOutBounce, {2, 2.09, 2.3515625, 3.04625, 3.5, 3.95375, 4.6484375, 4.91, 5}},
      {Ease::EaseOutInBounce, {2, 2.45375, 3.1484375, 3.41, 3.5, 3.59, 3.8515625, 4.54625, 5}},
  };
  return rows;
}

TEST(Equations, EveryFunctionMatchesItsFormula) {
  const auto& rows = referenceTable();
  // A new Ease value without a row fails here, before the loop compares anything.
  ASSERT_EQ(rows.size(), static_cast<size_t>(kEaseCount));
  for (size_t i = 0; i < rows.size(); ++i) {
    // The table is in enumeration order, so this also checks the index-to-function mapping.
    ASSERT_EQ(static_cast<size_t>(rows[i].ease), i);
    for (size_t k = 0; k < std::size(kFractions); ++k) {
      // Scales the fraction to d = 2. For EaseInQuad at 0.25 this gives t = 0.5, and 3 * 0.25 *
      // 0.25 + 2 = 2.1875, the third value in its row.
      float t = kFractions[k] * 2.0f;
      float got = Equations::ChangeFloat(t, 2.0f, 3.0f, 2.0f, rows[i].ease);
      EXPECT_NEAR(got, rows[i].expected[k], 2e-5) << "ease " << i << " at t = " << t;
    }
  }
}

TEST(Equations, ChangeVectorEvaluatesEachComponentAndZeroesNaN) {
  // Halfway through EaseInQuad a quarter of the change is applied: 0 + 0.5, 10 - 1.5 and -4 + 2.
  Vec3 v = Equations::ChangeVector(0.5f, {0, 10, -4}, {2, -6, 8}, 1.0f, Ease::EaseInQuad);
  EXPECT_FLOAT_EQ(v.x, 0.5f);
  EXPECT_FLOAT_EQ(v.y, 8.5f);
  EXPECT_FLOAT_EQ(v.z, -2.0f);

  // d = 0 and t = 0: every power-family result is 0/0, so the vector is zero, not b.
  for (Ease e : {Ease::Linear, Ease::EaseInQuad, Ease::EaseOutCubic, Ease::EaseInOutQuart, Ease::EaseOutInQuint}) {
    // A caller with a zero duration therefore gets the origin instead of its start point (4, 2,
    // 7), and has to handle that case itself if it wants another result.
    Vec3 z = Equations::ChangeVector(0, {4, 2, 7}, {1, 1, 1}, 0, e);
    EXPECT_EQ(z, Vec3(0, 0, 0)) << static_cast<int>(e);
    EXPECT_TRUE(std::isnan(Equations::ChangeFloat(0, 4, 1, 0, e))) << "ChangeFloat has no guard";
  }
  // Only the NaN component is replaced.
  Vec3 mixed = Equations::ChangeVector(1, {1, 1, 1}, {0, std::numeric_limits<float>::quiet_NaN(), 2}, 2, Ease::Linear);
  // At t/d = 0.5 the first component is 1 + 0 and the third 1 + 1, while the NaN change in the
  // middle yields 0, not its start value 1.
  EXPECT_EQ(mixed, Vec3(1, 0, 2));
}

TEST(Equations, DocumentedEdgeCases) {
  // The exponential offsets: In stops short of b + c at t = d, Out reaches it exactly and
  // overshoots it slightly just before.
  EXPECT_FLOAT_EQ(Equations::EaseInExpo(1, 10, 100, 1), 109.9f);
  // t equal to d is answered with b + c directly, so exact equality holds. Just before it, the
  // factor 1.001 in the curve lifts 0.999 to about 110.002, so the value steps back down slightly
  // at the end.
  EXPECT_EQ(Equations::EaseOutExpo(1, 10, 100, 1), 110.0f);
  EXPECT_GT(Equations::EaseOutExpo(0.999f, 10, 100, 1), 110.0f);
  EXPECT_EQ(Equations::EaseInOutExpo(0, 10, 100, 1), 10.0f);
  EXPECT_EQ(Equations::EaseInOutExpo(1, 10, 100, 1), 110.0f);

  // Back overshoots to about 1.1 near t = 0.58.
  float peak = 0, peakAt = 0;
  for (int i = 0; i <= 1000; ++i) {
    float t = static_cast<float>(i) / 1000.0f;
    // With b = 0 and c = 1 the result is the plain fraction of the change, so a value above 1 is
    // overshoot. Steps of 0.001 are much finer than the 0.02 allowed for the position of the peak.
    float v = Equations::EaseOutBack(t, 0, 1, 1);
    if (v > peak) {
      peak = v;
      peakAt = t;
    }
  }
  EXPECT_NEAR(peak, 1.1f, 0.005f);
  EXPECT_NEAR(peakAt, 0.58f, 0.02f);

  // Elastic end tests are exact equalities and return b + c exactly.
  EXPECT_EQ(Equations::EaseInOutElastic(3, 1, 5, 3), 6.0f);
  EXPECT_EQ(Equations::EaseInElastic(3, 1, 5, 3), 6.0f);
  // This one is taken at the other end: t = 0 gives b itself.
  EXPECT_EQ(Equations::EaseOutElastic(0, 1, 5, 3), 1.0f);

  // OutIn at d/2 takes the second-half branch and starts it at b + c/2.
  for (Ease e : {Ease::EaseOutInQuad, Ease::EaseOutInCubic, Ease::EaseOutInSine, Ease::EaseOutInCirc,
                 Ease::EaseOutInBack, Ease::EaseOutInBounce}) {
    // t = 1.5 is half of d = 3, and 4 + 6 / 2 = 7.
    EXPECT_FLOAT_EQ(Equations::ChangeFloat(1.5f, 4, 6, 3, e), 7.0f) << static_cast<int>(e);
  }

  // Outside [0, d] the curves extrapolate.
  EXPECT_FLOAT_EQ(Equations::EaseInQuad(4, 0, 1, 2), 4.0f);
  EXPECT_FLOAT_EQ(Equations::EaseNone(-1, 0, 1, 2), -0.5f);
}

}  // namespace
}  // namespace brio
