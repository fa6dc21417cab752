// Routines: what each wait resumes on, and when a routine stops for good.
#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/scheduler.h"
#include "fixture/headless_world.h"
#include "platform/scenes.h"

namespace brio {
namespace {

using test::HeadlessWorld;
using Frames = std::vector<int64_t>;

// Starts coroutines on a behaviour and checks in which frames they resume and what ends them. The
// coroutines record their progress through the runner's frame list or a shared log, and a guard
// object inside the endless one reports when its frame is destroyed. Tests start a routine, drive
// the headless world frame by frame, then compare the records. Frame 0 is the time before the
// first tick, so a next-frame wait begun there resumes in frame 1.
class Runner : public Behaviour {
 public:
  Frames resumed;
  static void describe(Describe<Runner>&) {}
  void mark() { resumed.push_back(world().time().frameCount()); }
};

// Sets a flag when the routine's frame is destroyed, finished or not.
struct Guard {
  // Points at a local of the test, which dies before the fixture's world does, so the routine must
  // be over when the test body returns.
  bool* gone;
  ~Guard() { *gone = true; }
};

Routine afterWait(Runner* r, detail::WaitAwaiter wait) {
  co_await wait;
  r->mark();
}

Routine everyFrame(Runner* r, bool* gone) {
  // Lives in the coroutine frame. The loop below never ends, so only destroying that frame sets
  // the flag.
  Guard guard{gone};
  for (;;) {
    co_await nextFrame();
    r->mark();
  }
}

Routine inner(Runner* r, std::vector<std::string>* log) {
  log->push_back("inner starts in " + std::to_string(r->world().time().frameCount()));
  co_await nextFrame();
  log->push_back("inner resumes in " + std::to_string(r->world().time().frameCount()));
}

Routine outer(Runner* r, std::vector<std::string>* log) {
  co_await nextFrame();
  // Runs inner up to its first wait before returning, so inner's first line is logged ahead of the
  // next one here.
  r->startRoutine(inner(r, log));
  log->push_back("outer goes on in " + std::to_string(r->world().time().frameCount()));
  co_await nextFrame();
  log->push_back("outer resumes in " + std::to_string(r->world().time().frameCount()));
}

Routine awaitLoad(Runner* r, AsyncLoad load) {
  co_await loaded(load);
  r->mark();
}

class RoutineTest : public ::testing::Test {
 protected:
  RoutineTest() : w({"Broken"}) {
    Registry::instance().add<Runner>("Runner");
    runner = w.scene().create("R").add<Runner>();
  }
  HeadlessWorld w;
  Runner* runner;
};

TEST_F(RoutineTest, EachWaitResumesOnItsFrame) {
  struct Case {
    const char* what;
    // A factory, because the until case must capture the fresh world that its row runs in.
    std::function<detail::WaitAwaiter(HeadlessWorld&)> wait;
    float scale;
    Frames resumed;  // within 40 frames at 50 fps
  };
  // At 50 fps a frame adds 0.02 s: 0.09 s is not reached at frame 4 (0.08) but is at frame 5
  // (0.10). At half speed a frame adds 0.01 s, so 0.085 s ends at frame 9. At scale 0 scaled waits
  // never end, while real-time and next-frame waits still do.
  std::vector<Case> cases = {
      {"scaled seconds", [](HeadlessWorld&) { return seconds(0.09); }, 1, {5}},
      {"scaled seconds at half speed", [](HeadlessWorld&) { return seconds(0.085); }, 0.5f, {9}},
      {"scaled seconds while paused", [](HeadlessWorld&) { return seconds(0.01); }, 0, {}},
      {"real seconds while paused", [](HeadlessWorld&) { return realSeconds(0.09); }, 0, {5}},
      {"next frame while paused", [](HeadlessWorld&) { return nextFrame(); }, 0, {1}},
      {"until a condition holds",
       [](HeadlessWorld& w) { return until([&w] { return w.time().frameCount() >= 3; }); }, 1, {3}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessWorld fresh;
    Runner& r = *fresh.scene().create("R").add<Runner>();
    fresh.time().setTimeScale(c.scale);
    r.startRoutine(afterWait(&r, c.wait(fresh)));
    fresh.frames(40);
    EXPECT_EQ(r.resumed, c.resumed);
  }
}

TEST_F(RoutineTest, ARoutineRunsAtOnceUpToItsFirstWait) {
  std::vector<std::string> log;
  runner->startRoutine(inner(runner, &log));
  // No frame has run yet, so this line can only come from the startRoutine call itself.
  EXPECT_EQ(log, (std::vector<std::string>{"inner starts in 0"}));
}

TEST_F(RoutineTest, ARoutineMayStartAnother) {
  std::vector<std::string> log;
  runner->startRoutine(outer(runner, &log));
  w.frames(4);
  // In frame 2 inner resumes first although outer was started earlier: inner reached its wait
  // before outer reached its second one.
  EXPECT_EQ(log, (std::vector<std::string>{"inner starts in 1", "outer goes on in 1", "inner resumes in 2",
                                           "outer resumes in 2"}));
  EXPECT_EQ(w.world().scheduler().routineCount(), 0u);
}

TEST_F(RoutineTest, DeactivationStopsARoutineForGood) {
  bool gone = false;
  runner->startRoutine(everyFrame(runner, &gone));
  w.frames(2);
  runner->object().setActive(false);
  w.frames(2);
  runner->object().setActive(true);
  w.frames(2);
  // Frames 3 and 4 pass while inactive and 5 and 6 after reactivation, and none of them adds a
  // mark.
  EXPECT_EQ(runner->resumed, (Frames{1, 2}));
  EXPECT_TRUE(gone);
}

TEST_F(RoutineTest, DeactivatingAParentStopsTheRoutinesBelowIt) {
  SceneObject& parent = w.scene().create("Parent");
  runner->transform().setParent(&parent.transform());
  bool gone = false;
  runner->startRoutine(everyFrame(runner, &gone));
  w.frames(1);
  parent.setActive(false);
  parent.setActive(true);  // back within the same frame: the routine is still over
  w.frames(2);
  EXPECT_EQ(runner->resumed, (Frames{1}));
  EXPECT_TRUE(gone);
}

TEST_F(RoutineTest, DestroyStopsARoutineAndStopAllRoutinesToo) {
  Runner& other = *w.scene().create("Other").add<Runner>();
  bool gone = false, otherGone = false;
  runner->startRoutine(everyFrame(runner, &gone));
  other.startRoutine(everyFrame(&other, &otherGone));
  w.frames(1);
  w.scene().destroy(runner->object());
  other.stopAllRoutines();
  // Checked before another frame runs: stopAllRoutines destroys the coroutine frame at once,
  // whereas destroying an object waits for the end of a frame.
  EXPECT_TRUE(otherGone);
  w.frames(3);
  // Only the flag is read from here on, since the runner went with its object.
  EXPECT_TRUE(gone);
  EXPECT_EQ(other.resumed, (Frames{1}));
  EXPECT_EQ(w.world().scheduler().routineCount(), 0u);
}

TEST_F(RoutineTest, AnInactiveObjectCannotStartARoutine) {
  runner->object().setActive(false);
  bool gone = false;
  runner->startRoutine(everyFrame(runner, &gone));
  EXPECT_EQ(w.world().scheduler().routineCount(), 0u);
  EXPECT_TRUE(w.logged("startRoutine: \"R\" is inactive"));
  runner->object().setActive(true);
  w.frames(3);
  // Reactivating the object does not start the refused routine later.
  EXPECT_TRUE(runner->resumed.empty());
}

TEST_F(RoutineTest, AFailedLoadResumesTheRoutineThatAwaitsIt) {
  w.writeScene("Broken", "{not json");
  AsyncLoad load = w.world().scenes().loadAsync("Broken");
  runner->startRoutine(awaitLoad(runner, load));
  w.frames(6);
  EXPECT_TRUE(load->isDone);
  // A failed load counts as done too, so isDone alone does not mean success.
  EXPECT_TRUE(load->failed);
  ASSERT_EQ(runner->resumed.size(), 1u);
  EXPECT_EQ(w.world().scenes().activeName(), "");

  // This name was not given to the world's constructor, unlike "Broken", whose file exists but
  // does not parse.
  AsyncLoad refused = w.world().scenes().loadAsync("Missing");
  runner->startRoutine(awaitLoad(runner, refused));
  w.frames(1);
  // The count goes from 1 to 2 after a single frame, so awaiting a refused load does not hang.
  EXPECT_EQ(runner->resumed.size(), 2u);
}

}  // namespace
}  // namespace brio
