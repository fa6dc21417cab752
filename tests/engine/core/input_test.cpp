// The frame's input as the window or a script feeds it: key edges per frame, the mouse and real
// fingers behind one touch API with tap counts, and the smoothed named axes.
#include <gtest/gtest.h>

#include "platform/input.h"

namespace brio {
namespace {

// Drives an Input frame by frame as the frame loop does, with a clock of its own.
class Frames {
 public:
  Input in;
  double now = 0;
  template <class Feed>
  void frame(Feed feed, double dt = 0.02) {
    now += dt;
    in.beginFrame();
    feed(in);
    in.finishFeed(now);
  }
  void frame(double dt = 0.02) {
    frame([](Input&) {}, dt);
  }
};

TEST(InputKeys, DownAndUpLastOneFrameWhileHeldLastsUntilRelease) {
  Frames f;
  f.frame([](Input& in) { in.pressKey(Key::RightArrow); });
  EXPECT_TRUE(f.in.keyDown(Key::RightArrow));
  EXPECT_TRUE(f.in.key(Key::RightArrow));
  f.frame([](Input& in) { in.pressKey(Key::RightArrow); });  // a repeated press is no new edge
  EXPECT_FALSE(f.in.keyDown(Key::RightArrow));
  EXPECT_TRUE(f.in.key(Key::RightArrow));
  f.frame([](Input& in) { in.releaseKey(Key::RightArrow); });
  EXPECT_TRUE(f.in.keyUp(Key::RightArrow));
  EXPECT_FALSE(f.in.key(Key::RightArrow));
  f.frame();
  EXPECT_FALSE(f.in.keyUp(Key::RightArrow));

  // Pressed and released within one frame: both edges, not held.
  f.frame([](Input& in) {
    in.pressKey(Key::Space);
    in.releaseKey(Key::Space);
  });
  EXPECT_TRUE(f.in.keyDown(Key::Space));
  EXPECT_TRUE(f.in.keyUp(Key::Space));
  EXPECT_FALSE(f.in.key(Key::Space));
  EXPECT_FALSE(f.in.submitDown());
  f.frame([](Input& in) { in.pressKey(Key::Return); });
  EXPECT_TRUE(f.in.submitDown());
  f.frame();
  EXPECT_FALSE(f.in.submitDown());
}

TEST(InputTouches, AMouseClickIsTouchZeroThroughItsPhases) {
  Frames f;
  f.frame([](Input& in) {
    in.setPointer({100, 50});
    in.pressPointer();
  });
  ASSERT_EQ(f.in.touchCount(), 1);
  EXPECT_EQ(f.in.touches()[0].id, 0);
  EXPECT_EQ(f.in.touches()[0].phase, TouchPhase::Began);
  EXPECT_EQ(f.in.touches()[0].tapCount, 1);
  EXPECT_TRUE(f.in.pointerDown());
  f.frame();
  EXPECT_EQ(f.in.touch(0)->phase, TouchPhase::Stationary);
  f.frame([](Input& in) { in.setPointer({110, 50}); });
  EXPECT_EQ(f.in.touch(0)->phase, TouchPhase::Moved);
  EXPECT_EQ(f.in.touch(0)->deltaPosition, Vec2(10, 0));
  f.frame([](Input& in) { in.releasePointer(); });
  EXPECT_EQ(f.in.touch(0)->phase, TouchPhase::Ended);
  EXPECT_TRUE(f.in.pointerUp());
  f.frame();
  EXPECT_EQ(f.in.touchCount(), 0);
  // Moving the mouse with no button down is no touch.
  f.frame([](Input& in) { in.setPointer({300, 300}); });
  EXPECT_EQ(f.in.touchCount(), 0);
}

TEST(InputTouches, TapCountsGrowForQuickNearbyTaps) {
  struct Case {
    const char* what;
    double gap;  // seconds from one release to the next press
    Vec2 second;
    int expected;
  };
  const Case cases[] = {
      {"quick and close", 0.2, {105, 52}, 2},
      {"too late", 0.8, {100, 50}, 1},
      {"too far", 0.2, {200, 50}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Frames f;
    auto click = [&](Vec2 at, double gapBefore) {
      f.frame(
          [at](Input& in) {
            in.setPointer(at);
            in.pressPointer();
          },
          gapBefore);
      int taps = f.in.touch(0)->tapCount;
      f.frame([](Input& in) { in.releasePointer(); });
      return taps;
    };
    EXPECT_EQ(click({100, 50}, 0.02), 1);
    EXPECT_EQ(click(c.second, c.gap), c.expected);
    if (c.expected == 2) {
      EXPECT_EQ(click(c.second, 0.1), 3);
    }
  }
}

TEST(InputTouches, FingersTakeTheLowestFreeIdAndTheFirstLeadsThePointer) {
  Frames f;
  f.frame([](Input& in) {
    in.fingerDown(71, {10, 10});
    in.fingerDown(72, {500, 300});
  });
  ASSERT_EQ(f.in.touchCount(), 2);
  EXPECT_EQ(f.in.touch(1)->position, Vec2(500, 300));
  EXPECT_EQ(f.in.pointerPosition(), Vec2(10, 10));
  EXPECT_TRUE(f.in.pointerDown());
  f.frame([](Input& in) { in.fingerUp(71, {12, 10}); });
  EXPECT_EQ(f.in.touch(0)->phase, TouchPhase::Ended);
  EXPECT_TRUE(f.in.pointerHeld());  // one finger is still down
  f.frame([](Input& in) { in.fingerDown(73, {600, 300}); });
  EXPECT_EQ(f.in.touch(0)->position, Vec2(600, 300));
  EXPECT_EQ(f.in.touch(0)->tapCount, 1);
  f.frame([](Input& in) {
    in.fingerUp(72, {500, 300});
    in.fingerUp(73, {600, 300});
  });
  EXPECT_TRUE(f.in.pointerUp());
  EXPECT_FALSE(f.in.pointerHeld());
}

TEST(InputAxes, HorizontalEasesTowardsTheKeysAndSnapsOnReversal) {
  Frames f;
  f.frame([](Input& in) { in.pressKey(Key::RightArrow); }, 0.1);
  EXPECT_NEAR(f.in.axis("Horizontal"), 0.3f, 1e-5);
  EXPECT_EQ(f.in.axisRaw("Horizontal"), 1);
  for (int i = 0; i < 3; ++i) f.frame(0.1);
  EXPECT_FLOAT_EQ(f.in.axis("Horizontal"), 1);
  f.frame(
      [](Input& in) {
        in.releaseKey(Key::RightArrow);
        in.pressKey(Key::A);
      },
      0.1);
  EXPECT_NEAR(f.in.axis("Horizontal"), -0.3f, 1e-5);
  f.frame([](Input& in) { in.releaseKey(Key::A); }, 0.05);
  EXPECT_NEAR(f.in.axis("Horizontal"), -0.15f, 1e-5);
  EXPECT_EQ(f.in.axis("Vertical"), 0);
  EXPECT_EQ(f.in.axis("Nonsense"), 0);
  f.in.setAxis("Horizontal", 0.25f);
  EXPECT_EQ(f.in.axis("Horizontal"), 0.25f);

  // A source that keeps no clock (an input script) gives the raw direction.
  Input raw;
  raw.beginFrame();
  raw.pressKey(Key::LeftArrow);
  EXPECT_EQ(raw.axis("Horizontal"), -1);
  EXPECT_EQ(raw.acceleration(), Vec3());
}

}  // namespace
}  // namespace brio
