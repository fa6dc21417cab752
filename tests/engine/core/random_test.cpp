/*
 * Checks the seeded generator Random and the free function perlinNoise purely through the values
 * they return. The Random tests cover repeatability from a seed, half-open integer ranges,
 * inclusive float ranges and how evenly draws spread, the last judged by chiSquare over binned
 * counts. The statistical tests build their generators from fixed seeds, so their limits do not
 * pass or fail by luck from run to run. The noise tests need no generator: they sample coordinates
 * and check the value at whole points, the range and the continuity.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/random.h"

namespace brio {
namespace {

// Chi-square statistic of observed bin counts against equal expected counts.
double chiSquare(const std::vector<int>& bins, int total) {
  // With 90000 draws in 10 bins, 9000 are expected per bin, and a bin holding 9300 adds 300 * 300
  // / 9000 = 10 to the sum. Neither bins.size() nor total may be zero, as both end up as divisors.
  double expected = static_cast<double>(total) / static_cast<double>(bins.size());
  double sum = 0;
  for (int count : bins) sum += (count - expected) * (count - expected) / expected;
  return sum;
}

TEST(Random, SameSeedGivesSameMixedSequence) {
  Random fresh(7);
  Random reseeded(99);
  // These draws move the generator off its starting point, so the comparison shows that setSeed
  // discards earlier state.
  reseeded.value();
  reseeded.range(0, 100);
  reseeded.setSeed(7);
  for (int i = 0; i < 200; ++i) {
    ASSERT_EQ(fresh.value(), reseeded.value()) << "draw " << i;
    ASSERT_EQ(fresh.range(-5.0f, 5.0f), reseeded.range(-5.0f, 5.0f)) << "draw " << i;
    ASSERT_EQ(fresh.range(0, 1000), reseeded.range(0, 1000)) << "draw " << i;
  }
}

TEST(Random, DifferentSeedsDiverge) {
  // For the last seed, seed + 1 wraps to 0, which is well defined for unsigned values.
  for (uint64_t seed : {0ull, 1ull, 2ull, 0xffffffffffffffffull}) {
    Random a(seed);
    Random b(seed + 1);
    int same = 0;
    // With 2^30 possible values, a chance match within 16 draws has odds of about 16 in 2^30, so
    // demanding none is reasonable.
    for (int i = 0; i < 16; ++i) same += a.range(0, 1 << 30) == b.range(0, 1 << 30);
    EXPECT_EQ(same, 0) << "seed " << seed;
  }
}

TEST(Random, DefaultSeedIsOne) {
  Random byDefault;
  Random one(1);
  for (int i = 0; i < 20; ++i) ASSERT_EQ(byDefault.range(0, 1 << 30), one.range(0, 1 << 30));
}

// Recorded replays and generated levels rely on these exact numbers on every build.
TEST(Random, SequenceIsFrozenAcrossBuilds) {
  Random r(42);
  // A new algorithm, seeding step or mapping onto the range would change these numbers even if it
  // were just as random.
  const int32_t expected[] = {413701, 969787, 3983, 539537, 650083};
  for (int32_t e : expected) EXPECT_EQ(r.range(0, 1000000), e);
}

struct IntRangeCase {
  int32_t min, maxExclusive;
  bool everyValueSeen;  // small spans: each value in [min, max) must come up
};

TEST(Random, IntRangeStaysWithinBoundsAndReachesEveryValue) {
  const IntRangeCase cases[] = {
      {0, 1, true},
      {5, 6, true},
      {-3, 3, true},
      {0, 2, true},
      {std::numeric_limits<int32_t>::max() - 1, std::numeric_limits<int32_t>::max(), true},
      {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min() + 3, true},
      {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), false},
      {-1000000, 1000000, false},
  };
  Random r(3);
  for (const IntRangeCase& c : cases) {
    // The subtraction must stay behind the everyValueSeen check: for the widest case the span does
    // not fit int32_t. The empty vector then turns the last loop into a no-op.
    std::vector<bool> seen(c.everyValueSeen ? static_cast<size_t>(c.maxExclusive - c.min) : 0);
    for (int i = 0; i < 5000; ++i) {
      int32_t v = r.range(c.min, c.maxExclusive);
      ASSERT_GE(v, c.min) << "[" << c.min << ", " << c.maxExclusive << ")";
      ASSERT_LT(v, c.maxExclusive) << "[" << c.min << ", " << c.maxExclusive << ")";
      if (c.everyValueSeen) seen[static_cast<size_t>(v - c.min)] = true;
    }
    for (size_t k = 0; k < seen.size(); ++k)
      EXPECT_TRUE(seen[k]) << c.min + static_cast<int32_t>(k) << " never drawn from [" << c.min
                           << ", " << c.maxExclusive << ")";
  }
}

TEST(Random, EmptyOrReversedIntRangeReturnsMin) {
  Random r(5);
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(r.range(10, 10), 10);
    EXPECT_EQ(r.range(10, 3), 10);
    // The difference of these two ends overflows int32_t, so the reversed order has to be
    // recognised without relying on a signed 32-bit subtraction.
    EXPECT_EQ(r.range(std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()),
              std::numeric_limits<int32_t>::max());
  }
}

TEST(Random, FloatRangesStayWithinInclusiveBounds) {
  struct Case {
    float a, b, lo, hi;
  };
  // Float ranges take their ends in either order, unlike integer ranges: (3, -2) draws from -2 to
  // 3. In the last row b - a overflows a float to infinity, so scaling by that width would leave
  // the bounds.
  const Case cases[] = {
      {0, 1, 0, 1},
      {-2, 3, -2, 3},
      {3, -2, -2, 3},
      {2.5f, 2.5f, 2.5f, 2.5f},
      {-0.002f, 0.002f, -0.002f, 0.002f},
      {-FLT_MAX, FLT_MAX, -FLT_MAX, FLT_MAX},
  };
  Random r(11);
  for (const Case& c : cases) {
    for (int i = 0; i < 20000; ++i) {
      float v = r.range(c.a, c.b);
      ASSERT_TRUE(v >= c.lo && v <= c.hi) << v << " outside range(" << c.a << ", " << c.b << ")";
    }
  }
  for (int i = 0; i < 20000; ++i) {
    float v = r.value();
    ASSERT_TRUE(v >= 0.0f && v <= 1.0f) << v;
  }
}

TEST(Random, IntDrawsAreRoughlyUniform) {
  // 99.9% points of chi-square: 27.88 for 9 degrees of freedom, 13.82 for 2.
  struct Case {
    int32_t min, maxExclusive, bins;
    double limit;
  };
  const Case cases[] = {
      {0, 10, 10, 27.88},
      {-7, 3, 10, 27.88},
      // A span of 3 * 2^30: plain modulo reduction would draw the first third twice as often.
      {std::numeric_limits<int32_t>::min(), 1 << 30, 3, 13.82},
  };
  Random r(2024);
  const int total = 90000;
  for (const Case& c : cases) {
    std::vector<int> bins(static_cast<size_t>(c.bins));
    // Widening comes before the subtraction because 2^30 - (-2^31) = 3221225472 exceeds int32_t.
    int64_t span = static_cast<int64_t>(c.maxExclusive) - c.min;
    for (int i = 0; i < total; ++i) {
      int64_t offset = static_cast<int64_t>(r.range(c.min, c.maxExclusive)) - c.min;
      // Offsets run from 0 to span - 1, so the index stays below bins. In the third case an offset
      // of 2^30 gives 2^30 * 3 / (3 * 2^30) = 1, the middle bin.
      ++bins[static_cast<size_t>(offset * c.bins / span)];
    }
    EXPECT_LT(chiSquare(bins, total), c.limit) << "[" << c.min << ", " << c.maxExclusive << ")";
  }
}

TEST(Random, FloatDrawsAreRoughlyUniform) {
  Random r(77);
  const int total = 100000;
  std::vector<int> unit(10), ranged(10);
  double sum = 0;
  for (int i = 0; i < total; ++i) {
    float v = r.value();
    sum += v;
    // value() may return exactly 1, which would give index 10 in a table of ten; the minimum folds
    // it into the last bin. The same goes for a w of 6 below.
    ++unit[std::min<size_t>(9, static_cast<size_t>(v * 10))];
    float w = r.range(-4.0f, 6.0f);
    ++ranged[std::min<size_t>(9, static_cast<size_t>(w + 4.0f))];
  }
  // The mean of 100000 uniform draws has a standard deviation near 0.0009, so 0.005 leaves more
  // than five of them.
  EXPECT_NEAR(sum / total, 0.5, 0.005);
  EXPECT_LT(chiSquare(unit, total), 27.88);
  EXPECT_LT(chiSquare(ranged, total), 27.88);
}

TEST(PerlinNoise, IsOneHalfAtLatticePoints) {
  const float points[][2] = {{0, 0}, {1, 0}, {0, 1}, {-3, 7}, {255, 256}, {1000, -1000}, {-1, -1}};
  for (const auto& p : points) EXPECT_EQ(perlinNoise(p[0], p[1]), 0.5f) << p[0] << ", " << p[1];
}

TEST(PerlinNoise, StaysInUnitRangeAndUsesMostOfIt) {
  // The limits start crossed over, so the first sample sets them both.
  float lo = 1, hi = 0;
  for (int i = 0; i < 400; ++i) {
    for (int j = 0; j < 400; ++j) {
      // Steps that do not divide 1 evenly make the samples fall at varying places within the
      // cells, at negative and positive coordinates.
      float n = perlinNoise(i * 0.0731f - 13.0f, j * 0.0917f - 17.0f);
      ASSERT_TRUE(n >= 0.0f && n <= 1.0f) << n;
      lo = std::min(lo, n);
      hi = std::max(hi, n);
    }
  }
  EXPECT_LT(lo, 0.2f);
  EXPECT_GT(hi, 0.8f);
}

TEST(PerlinNoise, IsContinuousIncludingAcrossCellEdges) {
  // The gradients have length at most sqrt(2), which bounds the slope well below 4.
  const float step = 1e-3f;
  const float maxJump = 4 * step;
  for (float y : {-2.37f, -0.5f, 0.25f, 3.61f}) {
    for (float x = -3.0f; x < 3.0f; x += 0.01f) {
      ASSERT_NEAR(perlinNoise(x, y), perlinNoise(x + step, y), maxJump) << x << ", " << y;
      ASSERT_NEAR(perlinNoise(y, x), perlinNoise(y, x + step), maxJump) << y << ", " << x;
    }
  }
  // Right at the cell edges, including the wrap-around of the table at 0 and 256.
  for (float edge : {-2.0f, -1.0f, 0.0f, 1.0f, 255.0f, 256.0f}) {
    for (float other : {0.3f, -0.6f, 10.8f}) {
      // The two points lie 2 * step apart, hence the doubled limit of 0.008.
      EXPECT_NEAR(perlinNoise(edge - step, other), perlinNoise(edge + step, other), maxJump * 2)
          << "x edge " << edge;
      EXPECT_NEAR(perlinNoise(other, edge - step), perlinNoise(other, edge + step), maxJump * 2)
          << "y edge " << edge;
    }
  }
}

TEST(PerlinNoise, NonFiniteInputGivesMiddleValue) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(perlinNoise(nan, 0.3f), 0.5f);
  EXPECT_EQ(perlinNoise(0.3f, inf), 0.5f);
  EXPECT_EQ(perlinNoise(-inf, nan), 0.5f);
}

}  // namespace
}  // namespace brio
