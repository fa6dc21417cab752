/*
 * Pins down the conversions between numbers and text, the ordinal substring search and the split
 * of seconds into clock fields. Most tests walk a table of inputs and expected results, so a new
 * case is one more row. The parsers return success as a bool and write the number through an out
 * parameter; the tests preset it to a value no row expects, so a call that leaves it untouched is
 * caught. The tests of bad time spans also capture the log, because such input is reported there
 * while a bounded value is still returned.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/log.h"
#include "platform/text.h"

namespace brio::text {
namespace {

TEST(Text, FromIntIsPlainDecimal) {
  EXPECT_EQ(fromInt(0), "0");
  EXPECT_EQ(fromInt(-45), "-45");
  EXPECT_EQ(fromInt(1000000), "1000000");
  EXPECT_EQ(fromInt(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
  EXPECT_EQ(fromInt(std::numeric_limits<int64_t>::max()), "9223372036854775807");
}

TEST(Text, FromFloatUsesSevenSignificantDigits) {
  const float inf = std::numeric_limits<float>::infinity();
  // Plain notation covers magnitudes from 0.0001 up to, but not including, 1E+07; outside that the
  // text has one digit before the point and a signed exponent of at least two digits. So 1234567
  // stays plain, while 12345678 is cut to seven digits as 1.234568E+07. Negative zero loses its
  // sign.
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {0.5f, "0.5"},
      {12.0f, "12"},
      {65.4f, "65.4"},
      {-65.4f, "-65.4"},
      {0.1f, "0.1"},
      {1.0f / 3.0f, "0.3333333"},
      {2.0f / 3.0f, "0.6666667"},
      {100.0f, "100"},
      {123456.7f, "123456.7"},
      {1234567.0f, "1234567"},
      {9999999.0f, "9999999"},
      {12345678.0f, "1.234568E+07"},
      {1e7f, "1E+07"},
      {0.0001f, "0.0001"},
      {0.00012345f, "0.00012345"},
      {0.00001f, "1E-05"},
      {-0.000012345f, "-1.2345E-05"},
      {FLT_MAX, "3.402823E+38"},
      {std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
      // Rounding that carries into the next power of ten decides the notation afterwards.
      {999999.97f, "1000000"},
      {0.000099999997f, "0.0001"},
      {0.0f, "0"},
      {-0.0f, "0"},
      {std::numeric_limits<float>::quiet_NaN(), "NaN"},
      {inf, "Infinity"},
      {-inf, "-Infinity"},
  };
  for (const auto& c : cases) EXPECT_EQ(fromFloat(c.value), c.text) << "for " << c.text;
}

// On a tie the seventh digit stays if it is even and goes up if it is odd: 1234566.5 gives
// 1234566, but 1234567.5 gives 1234568. Rounding halves up would fail the first row.
TEST(Text, FromFloatRoundsExactTiesToEven) {
  // Each value is exact in binary and has eight significant digits ending in 5.
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {1234566.5f, "1234566"},
      {1234567.5f, "1234568"},
      {1234.5625f, "1234.562"},
      {-1234.5625f, "-1234.562"},
      {12345665.0f, "1.234566E+07"},
      {12345675.0f, "1.234568E+07"},
  };
  for (const auto& c : cases) EXPECT_EQ(fromFloat(c.value), c.text) << "for " << c.text;
}

TEST(Text, ParseIntAcceptsSignedDecimalWithSurroundingWhitespace) {
  // The lowest int32_t has a magnitude one above the highest, so it cannot be read as a positive
  // int32_t and then negated. The last row shows that the number of digits does not decide
  // overflow, since leading zeros are allowed.
  const struct {
    const char* text;
    int32_t value;
  } cases[] = {
      {"42", 42},
      {" 42 ", 42},
      {"\t-17\r\n", -17},
      {"+8", 8},
      {"007", 7},
      {"-0", 0},
      {"2147483647", 2147483647},
      {"-2147483648", std::numeric_limits<int32_t>::min()},
      {"00000000000000000000012", 12},
  };
  for (const auto& c : cases) {
    int32_t out = -1;
    EXPECT_TRUE(parseInt(c.text, out)) << '"' << c.text << '"';
    EXPECT_EQ(out, c.value) << '"' << c.text << '"';
  }
}

TEST(Text, ParseIntRejectsAnythingElseAndClearsTheResult) {
  // 2147483648 and -2147483649 are one past either end of int32_t. 99999999999999999999 exceeds 64
  // bits too, so a wider accumulator alone would not catch it.
  const char* cases[] = {"",   " ",   "+",    "-",      "2147483648", "-2147483649",
                         "99999999999999999999", "1.0", "1,000", "1e3", "0x10",
                         "- 5", "5 5", "12a", "a12", "--1", "+-1", "\xef\xbc\x91"};
  for (const char* text : cases) {
    int32_t out = 77;
    EXPECT_FALSE(parseInt(text, out)) << '"' << text << '"';
    EXPECT_EQ(out, 0) << '"' << text << '"';
  }
}

TEST(Text, ParseFloatAcceptsInvariantNumbers) {
  // Too small and too large are treated differently: 1e-50 is accepted as 0, while 1e39 is refused
  // in the next test. 16777217 is 2^24 + 1, which no float holds, so it reads as its neighbour
  // 16777216.
  const struct {
    const char* text;
    float value;
  } cases[] = {
      {"1.5", 1.5f},
      {" -2.25 ", -2.25f},
      {".5", 0.5f},
      {"5.", 5.0f},
      {"1e3", 1000.0f},
      {"1E-2", 0.01f},
      {"+3.0e+2", 300.0f},
      {"1,234.5", 1234.5f},
      {"0.1", 0.1f},
      {"0.333333333333333333333333333", 1.0f / 3.0f},
      {"16777217", 16777216.0f},
      {"3.4028235e38", FLT_MAX},
      {"1e-50", 0.0f},
      {"1e-99999999999999999999", 0.0f},
      {"000000000000000000000000000000000000000001e-1", 0.1f},
      {" Infinity ", std::numeric_limits<float>::infinity()},
      {"-Infinity", -std::numeric_limits<float>::infinity()},
  };
  for (const auto& c : cases) {
    float out = -1;
    EXPECT_TRUE(parseFloat(c.text, out)) << '"' << c.text << '"';
    EXPECT_EQ(out, c.value) << '"' << c.text << '"';
  }
  // NaN compares unequal to itself, so it cannot be a row of the table above.
  float out = 0;
  EXPECT_TRUE(parseFloat("NaN", out));
  EXPECT_TRUE(std::isnan(out));
}

TEST(Text, ParseFloatRejectsMalformedAndOverflowingText) {
  // The special names are matched exactly: "Infinity" and "-Infinity" are accepted, but other
  // spellings, other case and a plus sign are not.
  const char* cases[] = {"",    " ",     ".",   "e5",   "1e",       "1e+",  "1.2.3", ",5",
                         "1 000", "abc", "0x1p3", "inf", "infinity", "nan", "1.5f",  "--1",
                         "- 1", "1e39", "-1e39", "1e99999999999999999999", "+Infinity"};
  for (const char* text : cases) {
    float out = 77;
    EXPECT_FALSE(parseFloat(text, out)) << '"' << text << '"';
    EXPECT_EQ(out, 0.0f) << '"' << text << '"';
  }
}

TEST(Text, ParseFloatReadsBackWhatFromFloatWrites) {
  // Reading back exactly works here because these values are given with at most seven significant
  // digits. An arbitrary float can need nine: FLT_MAX is written as 3.402823E+38, which reads back
  // as a smaller float.
  for (float v : {65.4f, -0.00012345f, 1.234568e7f, 3.402823e38f, 1e-5f, 0.3333333f}) {
    float back = 0;
    ASSERT_TRUE(parseFloat(fromFloat(v), back)) << fromFloat(v);
    EXPECT_EQ(back, v) << fromFloat(v);
  }
}

TEST(Text, ContainsIsOrdinal) {
  EXPECT_TRUE(contains("BG_Music3", "BG_Music"));
  EXPECT_TRUE(contains("Level_12", "_"));
  EXPECT_TRUE(contains("abc", ""));
  EXPECT_TRUE(contains("", ""));
  EXPECT_FALSE(contains("", "a"));
  EXPECT_FALSE(contains("Level", "level"));
  EXPECT_FALSE(contains("ab", "abc"));
}

TEST(Text, TimeSpanRoundsToMillisecondsAndSplitsLikeAClock) {
  // Rounding comes before the split: 59.9996 s becomes 60000 ms and so a full minute, not 59
  // seconds and 1000 ms. 90061.001 s is 86400 + 3600 + 60 + 1 s and 1 ms, which puts 1 in every
  // field. For a negative span each non-zero field carries the sign.
  const struct {
    double seconds;
    TimeSpan span;
  } cases[] = {
      {0, {0, 0, 0, 0, 0}},
      {65.4, {0, 0, 1, 5, 400}},
      {3725, {0, 1, 2, 5, 0}},
      {90061.001, {1, 1, 1, 1, 1}},
      {59.9996, {0, 0, 1, 0, 0}},
      {0.0004, {0, 0, 0, 0, 0}},
      // 62.5 ms exactly: halves go away from zero.
      {0.0625, {0, 0, 0, 0, 63}},
      {-0.0625, {0, 0, 0, 0, -63}},
      {-65.4, {0, 0, -1, -5, -400}},
      {86400.0 * 400 + 7200, {400, 2, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    TimeSpan s = timeSpan(c.seconds);
    EXPECT_EQ(s, c.span) << c.seconds << " s gave " << s.days << "d " << s.hours << "h "
                         << s.minutes << "m " << s.seconds << "s " << s.milliseconds << "ms";
  }
}

TEST(Text, TimeSpanOfBadSecondsIsLoggedAndBounded) {
  // Together these fields make 922337203685.477 s.
  const TimeSpan longest{10675199, 2, 48, 5, 477};
  const TimeSpan shortest{-10675199, -2, -48, -5, -477};
  const struct {
    double seconds;
    TimeSpan span;
    const char* complaint;
  } cases[] = {
      {std::nan(""), {}, "not a number"},
      {std::numeric_limits<double>::infinity(), longest, "too long"},
      {1e300, longest, "too long"},
      {-std::numeric_limits<double>::infinity(), shortest, "too long"},
  };
  for (const auto& c : cases) {
    // A capture per row keeps one row's complaint from satisfying the next.
    log::Capture capture;
    EXPECT_EQ(timeSpan(c.seconds), c.span) << c.seconds;
    EXPECT_TRUE(capture.contains(c.complaint)) << capture.text();
  }
  log::Capture capture;
  // This is 0.477 s short of the longest span, so it must pass without a complaint.
  timeSpan(922337203685.0);
  EXPECT_EQ(capture.text(), "");
}

}  // namespace
}  // namespace brio::text
