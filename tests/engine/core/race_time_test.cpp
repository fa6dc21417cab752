// The results screen's race time text: minutes, two-digit seconds, hundredths cut from the
// millisecond span.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/log.h"
#include "platform/text.h"

namespace brio::text {
namespace {

TEST(RaceTime, MinutesSecondsAndHundredths) {
  struct Case {
    double seconds;
    const char* text;
  };
  for (Case c : {Case{51.39541, "0:51.39"}, Case{65.4, "1:05.40"}, Case{0, "0:00.00"}, Case{9.999, "0:09.99"},
                 Case{59.9996, "1:00.00"},  // rounds to 60.000 s first, as the HUD's span does
                 Case{0.004, "0:00.00"}, Case{0.0105, "0:00.01"}, Case{600, "10:00.00"}, Case{3725, "62:05.00"},
                 Case{90061.5, "1501:01.50"}, Case{-1.5, "-0:01.50"}}) {
    EXPECT_EQ(raceTime(c.seconds), c.text) << c.seconds;
  }
  // The float the HUD measures goes through unchanged.
  EXPECT_EQ(raceTime(51.39541f), "0:51.39");
  // The running clock's tenths are cut too, so it never reads ahead of the results.
  for (Case c : {Case{51.39541, "0:51.3"}, Case{65.4, "1:05.4"}, Case{9.999, "0:09.9"}, Case{3725, "62:05.0"},
                 Case{-1.5, "-0:01.5"}}) {
    EXPECT_EQ(raceTime(c.seconds, true), c.text) << c.seconds;
  }
}

TEST(RaceTime, NotANumberIsLoggedAndReadsAsZero) {
  log::Capture capture;
  EXPECT_EQ(raceTime(std::nan("")), "0:00.00");
  EXPECT_TRUE(capture.contains("not a number"));
}

}  // namespace
}  // namespace brio::text
