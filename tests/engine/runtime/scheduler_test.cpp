// Delayed calls by method name: when they run, how they repeat, how they are cancelled and
// dropped.
#include <gtest/gtest.h>

#include <functional>

#include "fixture/headless_world.h"

namespace brio {
namespace {

using test::HeadlessWorld;
using Frames = std::vector<int64_t>;

// Its described methods note the frame they ran in.
class Timer : public Behaviour {
 public:
  Frames ticks, others;
  Frames* alsoTo = nullptr;  // outlives the timer
  int selfStops = 0;
  std::function<void(Timer&)> inStep;  // runs once, from the next physics step

  static void describe(Describe<Timer>& d) {
    d.method("Tick", &Timer::Tick).method("Other", &Timer::Other).method("StopSelf", &Timer::StopSelf)
        .method("StopAll", &Timer::StopAll);
  }
  void Tick() { note(ticks); }
  void Other() { note(others); }
  void StopSelf() {
    ++selfStops;
    cancelInvoke("StopSelf");
  }
  void StopAll() { cancelInvoke(); }
  void onPhysicsStep() override {
    if (auto f = std::exchange(inStep, nullptr)) f(*this);
  }

 private:
  void note(Frames& list) {
    list.push_back(world().time().frameCount());
    if (alsoTo) alsoTo->push_back(list.back());
  }
};

class SchedulerTest : public ::testing::Test {
 protected:
  SchedulerTest() {
    Registry::instance().add<Timer>("Timer");
    timer = w.scene().create("T").add<Timer>();
  }
  HeadlessWorld w;
  Timer* timer;
};

TEST_F(SchedulerTest, ZeroDelayRunsOnTheNextFrameEvenWhilePaused) {
  w.frames(3);
  w.time().setTimeScale(0);
  timer->invoke("Tick", 0);
  EXPECT_TRUE(timer->isInvoking("Tick"));
  w.frames(3);
  EXPECT_EQ(timer->ticks, (Frames{4}));
  EXPECT_FALSE(timer->isInvoking("Tick"));
}

TEST_F(SchedulerTest, PositiveDelayCountsScaledTimeAndStallsWhilePaused) {
  timer->invoke("Tick", 0.045f);
  w.time().setTimeScale(0);
  w.frames(50);
  EXPECT_TRUE(timer->ticks.empty());
  w.time().setTimeScale(0.5f);
  w.frames(4);  // 0.04 s of scaled time
  EXPECT_TRUE(timer->ticks.empty());
  w.frames(1);
  EXPECT_EQ(timer->ticks, (Frames{55}));
}

// A delay that is a whole number of frames ends on that frame, whatever the rounding of the
// frame duration.
TEST_F(SchedulerTest, DelaysEndOnTheFrameTheyAddUpTo) {
  struct Case {
    float delay;
    int fps;
    int64_t frame;
  };
  for (Case c : {Case{0.1f, 50, 5}, Case{0.5f, 30, 15}, Case{1.0f, 60, 60}, Case{0.2f, 25, 5}}) {
    SCOPED_TRACE(testing::Message() << c.delay << " s at " << c.fps << " fps");
    HeadlessWorld fresh;
    Timer& t = *fresh.scene().create("T").add<Timer>();
    t.invoke("Tick", c.delay);
    fresh.frames(static_cast<int>(c.frame) + 2, c.fps);
    EXPECT_EQ(t.ticks, (Frames{c.frame}));
  }
}

TEST_F(SchedulerTest, RepeatingCallsKeepTheirCadence) {
  struct Case {
    float first, period;
    int fps;
    double seconds;
    size_t calls;
  };
  for (Case c : {Case{0.25f, 0.25f, 30, 10.1, 40}, Case{0, 0.1f, 50, 1.01, 11}, Case{0.5f, 1.0f, 60, 10.1, 10}}) {
    SCOPED_TRACE(testing::Message() << "first " << c.first << ", period " << c.period << " at " << c.fps << " fps");
    HeadlessWorld fresh;
    Timer& t = *fresh.scene().create("T").add<Timer>();
    t.invokeRepeating("Tick", c.first, c.period);
    fresh.run(c.seconds, c.fps);
    EXPECT_EQ(t.ticks.size(), c.calls);
  }
}

TEST_F(SchedulerTest, RepeatingCallsStallWhilePausedAndGoOnAfter) {
  timer->invokeRepeating("Tick", 0, 0.1f);
  w.time().setTimeScale(0);
  w.frames(20);
  EXPECT_EQ(timer->ticks, (Frames{1}));  // a zero first delay still runs on the next frame
  w.time().setTimeScale(1);
  w.frames(6);
  EXPECT_EQ(timer->ticks.size(), 2u);
}

TEST_F(SchedulerTest, CancelStopsOneMethodOrAll) {
  timer->invokeRepeating("Tick", 0.02f, 0.02f);
  timer->invokeRepeating("Other", 0.02f, 0.02f);
  w.frames(2);
  timer->cancelInvoke("Tick");
  EXPECT_FALSE(timer->isInvoking("Tick"));
  EXPECT_TRUE(timer->isInvoking("Other"));
  w.frames(2);
  EXPECT_EQ(timer->ticks, (Frames{1, 2}));
  EXPECT_EQ(timer->others, (Frames{1, 2, 3, 4}));
  timer->cancelInvoke();
  EXPECT_FALSE(timer->isInvoking(""));
  w.frames(2);
  EXPECT_EQ(timer->others.size(), 4u);
}

TEST_F(SchedulerTest, CancelFromInsideTheInvokedMethod) {
  timer->invokeRepeating("StopSelf", 0.02f, 0.02f);
  timer->invokeRepeating("Tick", 0.02f, 0.02f);
  w.frames(5);
  EXPECT_EQ(timer->selfStops, 1);
  EXPECT_EQ(timer->ticks.size(), 5u);

  timer->invoke("StopAll", 0.05f);
  timer->invoke("Other", 0.05f);  // due in the same frame, after StopAll
  w.frames(5);
  EXPECT_EQ(timer->ticks, (Frames{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_TRUE(timer->others.empty());
  EXPECT_FALSE(timer->isInvoking(""));
}

TEST_F(SchedulerTest, CallsAreDroppedWithTheirObject) {
  Frames calls;
  timer->alsoTo = &calls;
  timer->invoke("Tick", 0.1f);
  timer->invokeRepeating("Other", 0, 0.02f);
  w.scene().destroy(timer->object());
  w.frames(1);  // the destroy happens at the end of this frame, after the due calls
  EXPECT_EQ(calls, (Frames{1}));
  w.frames(10);
  EXPECT_EQ(calls, (Frames{1}));
  EXPECT_EQ(w.scene().find("T"), nullptr);
}

TEST_F(SchedulerTest, AMethodThatDataCannotCallIsLoggedByName) {
  timer->invoke("Missing", 0);
  w.frames(1);
  EXPECT_TRUE(w.logged("\"T\" has no method \"Missing\""));
}

// A delayed call made from a physics step counts its delay from the game clock, also after a
// frame that ran fewer steps than its time held.
TEST_F(SchedulerTest, DelayFromAPhysicsStepAfterASlowFrame) {
  w.loop().tick(1.0f);
  int64_t invokedIn = 0;
  timer->inStep = [&](Timer& t) {
    invokedIn = t.world().time().frameCount();
    t.invoke("Tick", 0.5f);
  };
  w.frames(40);
  ASSERT_EQ(timer->ticks.size(), 1u);
  EXPECT_NEAR(static_cast<double>(timer->ticks[0] - invokedIn), 25.0, 1.0);
}

}  // namespace
}  // namespace brio
