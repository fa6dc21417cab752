// Clocks and fixed physics steps as the frame loop drives them.
#include <gtest/gtest.h>

#include "fixture/headless_world.h"
#include "platform/scenes.h"

namespace brio {
namespace {

using test::HeadlessWorld;

// Counts its physics steps and notes the clocks it sees.
class StepCounter : public Behaviour {
 public:
  int steps = 0;
  double lastFrameTime = 0;
  double lagBehindFrame = 0;  // the most the step clock fell behind the frame clock
  static void describe(Describe<StepCounter>&) {}
  void onFrame() override { lastFrameTime = world().time().time(); }
  void onPhysicsStep() override {
    ++steps;
    lagBehindFrame = std::max(lagBehindFrame, lastFrameTime - world().time().time());
  }
};

StepCounter& addCounter(HeadlessWorld& w) {
  Registry::instance().add<StepCounter>("StepCounter");
  return *w.scene().create("Counter").add<StepCounter>();
}

TEST(FrameClock, FrameTimeIsCappedButRealTimeIsNot) {
  HeadlessWorld w;
  w.loop().tick(1.0f);
  EXPECT_FLOAT_EQ(w.time().deltaTime(), Time::kMaxFrameTime);
  EXPECT_FLOAT_EQ(w.time().unscaledDeltaTime(), 1.0f);
  EXPECT_NEAR(w.time().time(), 1.0 / 3.0, 1e-6);
  EXPECT_NEAR(w.time().realTime(), 1.0, 1e-6);
  EXPECT_EQ(w.time().frameCount(), 1);
}

TEST(FrameClock, TimeScaleZeroStopsScaledClocksAndPhysics) {
  HeadlessWorld w;
  StepCounter& counter = addCounter(w);
  w.run(0.5);
  double before = w.time().time();
  int steps = counter.steps;
  w.time().setTimeScale(0);
  w.run(1.0);
  EXPECT_EQ(w.time().time(), before);
  EXPECT_EQ(w.time().deltaTime(), 0.0f);
  EXPECT_EQ(counter.steps, steps);
  EXPECT_EQ(w.time().physicsStepCount(), steps);
  EXPECT_NEAR(w.time().realTime(), 1.5, 1e-4);
  EXPECT_FLOAT_EQ(w.time().unscaledDeltaTime(), 0.02f);
  w.time().setTimeScale(1);
  w.frames(1);
  EXPECT_EQ(counter.steps, steps + 1);
}

TEST(FrameClock, FixedStepsFollowTheAccumulatedScaledTime) {
  struct Case {
    int fps;
    float scale;
    int frames;
    int totalSteps;
    int minPerFrame, maxPerFrame;
  };
  for (Case c : {Case{50, 1, 50, 50, 1, 1}, Case{30, 1, 30, 50, 1, 2}, Case{60, 1, 60, 50, 0, 1},
                 Case{100, 1, 100, 50, 0, 1}, Case{50, 0.5f, 50, 25, 0, 1}, Case{25, 2, 25, 100, 4, 4}}) {
    SCOPED_TRACE(testing::Message() << c.fps << " fps, scale " << c.scale);
    HeadlessWorld w;
    StepCounter& counter = addCounter(w);
    w.time().setTimeScale(c.scale);
    for (int i = 0; i < c.frames; ++i) {
      int before = counter.steps;
      w.frames(1, c.fps);
      EXPECT_GE(counter.steps - before, c.minPerFrame);
      EXPECT_LE(counter.steps - before, c.maxPerFrame);
    }
    EXPECT_EQ(counter.steps, c.totalSteps);
    EXPECT_EQ(w.time().physicsStepCount(), c.totalSteps);
  }
}

TEST(FrameClock, ASlowFrameRunsAtMostTheStepCapAndDoesNotSpiral) {
  HeadlessWorld w;
  StepCounter& counter = addCounter(w);
  w.loop().tick(1.0f);
  EXPECT_EQ(counter.steps, FrameLoop::kMaxStepsPerFrame);
  w.frames(1);
  EXPECT_EQ(counter.steps, FrameLoop::kMaxStepsPerFrame + 1);
}

// Time read inside a physics step must not run behind the frame clock by more than a step:
// delayed calls and routines started there count from it.
TEST(FrameClock, StepClockKeepsUpWithTheFrameClockAfterASlowFrame) {
  HeadlessWorld w;
  StepCounter& counter = addCounter(w);
  w.loop().tick(1.0f);
  w.frames(10);
  EXPECT_LE(counter.lagBehindFrame, Time::kFixedStep + 1e-6);
}

TEST(FrameClock, SceneTimeRestartsWhenASceneLoads) {
  HeadlessWorld w({"Level"});
  w.writeScene("Level", R"({"objects": []})");
  w.run(1.0);
  ASSERT_TRUE(w.world().scenes().load("Level"));
  w.frames(1);  // the switch happens at the end of this frame
  EXPECT_EQ(w.world().scenes().activeName(), "Level");
  EXPECT_NEAR(w.time().sceneTime(), 0.0, 1e-9);
  w.run(0.5);
  EXPECT_NEAR(w.time().sceneTime(), 0.5, 1e-5);
  EXPECT_NEAR(w.time().time(), 1.52, 1e-5);
}

}  // namespace
}  // namespace brio
