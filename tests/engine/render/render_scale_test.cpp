// The render scale's adaptive controller: it moves one step per full window of frames, in the
// direction the frames' median work time against their budget asks, and stays within its bounds.
#include <gtest/gtest.h>

#include "engine/core/device_backend.h"
#include "engine/render/render_scale.h"

namespace brio {
namespace {

void feed(RenderScale& s, int frames, double work, double budget = 0.025) {
  for (int i = 0; i < frames; ++i) s.adapt(work, budget);
}

TEST(RenderScale, MovesOneStepPerWindowTheWayTheFramesAsk) {
  struct Case {
    const char* what;
    float start;
    double share;  // work time as a share of the budget
    int windows;
    float expected;
  } cases[] = {
      {"long frames lower it", 1.0f, 1.2, 1, 0.9f},
      {"three windows of long frames, three steps", 1.0f, 1.2, 3, 0.7f},
      {"never below the least", 0.6f, 3.0, 10, RenderScale::kMin},
      {"short frames raise it", 0.5f, 0.3, 2, 0.7f},
      {"never above the ceiling", 0.8f, 0.1, 10, 1.0f},
      {"frames within the band leave it", 0.7f, 0.75, 10, 0.7f},
  };
  for (const Case& c : cases) {
    RenderScale s;
    s.set(c.start);
    feed(s, c.windows * RenderScale::kWindow, c.share * 0.025);
    EXPECT_NEAR(s.value(), c.expected, 1e-4f) << c.what;
  }
}

TEST(RenderScale, DecidesOnlyOnAFullWindowAndAfterASetStartsAgain) {
  RenderScale s;
  feed(s, RenderScale::kWindow - 1, 0.05);
  EXPECT_EQ(s.value(), 1.0f) << "one slow frame short of a window";
  s.set(0.8f);
  feed(s, 1, 0.05);
  EXPECT_EQ(s.value(), 0.8f) << "the frames before the set no longer count";
  feed(s, RenderScale::kWindow - 1, 0.05);
  EXPECT_NEAR(s.value(), 0.7f, 1e-4f);
  // A few hitches among frames within the band are passed over.
  s.set(0.7f);
  feed(s, RenderScale::kWindow - 5, 0.018);
  feed(s, 5, 0.5);
  EXPECT_NEAR(s.value(), 0.7f, 1e-4f);
}

TEST(RenderScale, CeilingClampsTheValueAndTheSet) {
  RenderScale s;
  s.setCeiling(0.75f);
  EXPECT_EQ(s.value(), 0.75f);
  s.set(1.0f);
  EXPECT_EQ(s.value(), 0.75f);
  feed(s, 5 * RenderScale::kWindow, 0.001);
  EXPECT_EQ(s.value(), 0.75f);
  s.setCeiling(0.1f);
  EXPECT_EQ(s.ceiling(), RenderScale::kMin);
  s.setCeiling(2.0f);
  EXPECT_EQ(s.ceiling(), 1.0f);
  EXPECT_EQ(s.value(), RenderScale::kMin) << "raising the ceiling does not raise the value";
}

TEST(RenderScale, CeilingForTheDevice) {
  struct Case {
    int quality, screenW, screenH, requestedW, requestedH;
    float expected;
  } cases[] = {
      {2, 1280, 720, 0, 0, 1.0f},        // nothing asked
      {0, 1280, 720, 0, 0, 0.75f},       // the low quality level
      {1, 1280, 720, 1024, 576, 0.8f},   // a smaller resolution requested
      {0, 1280, 720, 1024, 576, 0.75f},  // both: the lower
      {1, 1920, 1080, 1280, 720, 2.0f / 3},
      {1, 1280, 720, 1920, 1080, 1.0f},  // a larger request draws no larger
  };
  for (const Case& c : cases) {
    DeviceBackend d;
    d.setQualityLevel(c.quality);
    d.setScreenSize(c.screenW, c.screenH);
    if (c.requestedW > 0) d.setResolution(c.requestedW, c.requestedH, true);
    EXPECT_NEAR(RenderScale::ceilingFor(d), c.expected, 1e-4f)
        << "quality " << c.quality << ", " << c.screenW << "x" << c.screenH << " asking " << c.requestedW;
  }
}

}  // namespace
}  // namespace brio
