/*
 * Checks how a tween gets its identity and what a copy takes over. Init builds the id from the
 * clock, so two frames of 0.25 s give "tween0.5". CopyTween takes duration, delay, ease and type,
 * while start time, ended flag and id keep their defaults.
 */
#include "core/BaseTweenObject.h"

#include <gtest/gtest.h>

#include "platform/time.h"

namespace brio {
namespace {

TEST(BaseTweenObject, InitNamesItByTheGameClockAndCopyTakesOnlyTheTiming) {
  Time time;
  time.beginFrame(0.25f);
  time.beginFrame(0.25f);
  BaseTweenObject a;
  EXPECT_EQ(a.id(), "");
  a.Init(time);
  EXPECT_EQ(a.id(), "tween0.5");

  a.totalTime = 2;
  a.delay = 0.5f;
  a.ease = Ease::EaseInBack;
  a.tweenType(TweenType::TweenAlpha);
  a.startTime(9);
  a.ended(true);
  BaseTweenObject b;
  b.CopyTween(a);
  EXPECT_EQ(b.totalTime, 2.0f);
  EXPECT_EQ(b.delay, 0.5f);
  EXPECT_EQ(b.ease, Ease::EaseInBack);
  EXPECT_EQ(b.tweenType(), TweenType::TweenAlpha);
  EXPECT_EQ(b.startTime(), 0.0f);
  EXPECT_FALSE(b.ended());
  EXPECT_EQ(b.id(), "");
}

}  // namespace
}  // namespace brio
