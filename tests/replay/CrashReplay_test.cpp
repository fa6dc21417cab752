// The instant replay of a crash on the real level: it comes when the revive offer is due, shows
// the recorder's last three seconds at half speed from a closer camera while the world holds
// still, ends on a tap, a key or by itself, and leaves the crashed bike exactly as it was for
// the revive offer that follows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "fixture/queued_input.h"
#include "fixture/riding_world.h"
#include "hud/INGameUI.h"
#include "replay/CrashReplay.h"
#include "replay/RunRecorder.h"

namespace brio {
namespace {

// Compares the raw bytes, so even a rounding error in the last digit counts as a difference; 0 and
// -0 differ too. A tolerance would hide a pose that was recomputed instead of put back.
bool sameBits(Vec3 a, Vec3 b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// One body's state before the replay, to compare with afterwards. The pointer does not own the
// body, so a Held is good only while the scene keeps that body.
struct Held {
  RigidBody* body;
  Vec3 position, velocity, angularVelocity;
};

// The members are public because the table of endings reaches them through a CrashReplayRun&,
// which a test's derived class may not do with protected ones.
class CrashReplayRun : public ::testing::Test {
 public:
  void SetUp() override {
    w.loop().setInputSource(&input);
    ASSERT_TRUE(w.startRun());
    replay = CrashReplay::instance.get();
    ASSERT_NE(replay, nullptr);
  }
  void TearDown() override { w.loop().setInputSource(nullptr); }

  // Rides until canDetectFall drops, which is how these tests recognise a crash, for at most 200
  // frames of 0.02 s, or 4 s. A failed ASSERT leaves this helper but not the test that called it.
  void crashIntoTheCrate() {
    w.place({37.5f, 0, 0});
    w.throttle(1);
    for (int i = 0; i < 200 && w.bike()->canDetectFall; ++i) w.frames(1);
    ASSERT_FALSE(w.bike()->canDetectFall) << "at x " << w.position().x << " state " << static_cast<int>(w.bike()->playerState);
    w.throttle(0);
  }
  // No throttle is needed here: the bike is set down at x 78 and falls by itself.
  void fallIntoThePit() {
    w.place({78, 0, 0});
    for (int i = 0; i < 200 && w.bike()->canDetectFall; ++i) w.frames(1);
    ASSERT_FALSE(w.bike()->canDetectFall);
  }
  // Frames until the replay starts; then every body of the bike and its rider as the world holds
  // it (the step pose and speeds, which the replay does not touch).
  std::vector<Held> untilTheReplay() {
    // The wait gives up after 4 s without failing, so callers must check playing() themselves.
    for (int i = 0; i < 4 * 50 && !replay->playing(); ++i) w.frames(1);
    std::vector<Held> out;
    std::vector<RigidBody*> all = w.bike()->object().getAllInChildren<RigidBody>(true);
    for (RigidBody* b : w.bike()->RagdollObject->getAllInChildren<RigidBody>(true)) {
      // Adds a rider's part only if the bike's own list lacks it, so each body is held once
      // whether or not the ragdoll hangs under the bike.
      if (std::find(all.begin(), all.end(), b) == all.end()) all.push_back(b);
    }
    for (RigidBody* b : all) out.push_back({b, b->currentStepPose().position, b->velocity(), b->angularVelocity()});
    return out;
  }

  // Declared before the world so that it is destroyed after it: the loop is given a pointer to
  // this object.
  test::QueuedInput input;
  test::RidingWorld w;
  CrashReplay* replay = nullptr;
};

TEST_F(CrashReplayRun, ItPlaysTheLastThreeSecondsSlowlyFromCloserWhileTheWorldHoldsStill) {
  const Transform& camera = w.scene().findWithTag("MainCamera")->transform();
  const Vec3 cameraAt = camera.localPosition();
  crashIntoTheCrate();
  const float crashedAt = RunRecorder::instance->runTime();
  const std::vector<Held> before = untilTheReplay();
  ASSERT_TRUE(replay->playing()) << "the replay comes when the offer is due";
  EXPECT_NEAR(RunRecorder::instance->runTime() - crashedAt, 2, 0.05);
  EXPECT_FALSE(INGameUI::Static->revivepanel->activeSelf());
  EXPECT_FALSE(INGameUI::Static->HUD->activeSelf());
  EXPECT_TRUE(replay->Banner->activeSelf());
  EXPECT_EQ(w.world().time().timeScale(), 0);
  // The replay counts back from the last recorded pose: with a record ending at 10 s it opens near
  // 7 s. The tolerance leaves room for a few frames.
  const float end = RunRecorder::instance->record().poses.back().time;
  EXPECT_NEAR(replay->shownTime(), end - CrashReplay::kSeconds, 0.06);
  EXPECT_TRUE(w.bike()->PlayerObject->activeSelf()) << "it opens with the rider still on the bike";
  EXPECT_NEAR(camera.localPosition().length(), cameraAt.length() * CrashReplay::kCloser, 0.01f) << "closer";

  bool thrown = false;
  // At half speed a frame shows 0.01 s of the record, so 100 frames cover about 1 s. The crash
  // lies about 2 s before the end of a 3 s replay, so this is roughly where the rider is thrown; a
  // much shorter loop would miss it.
  for (int i = 0; i < 100; ++i) {
    const float shown = replay->shownTime();
    w.frames(1);
    EXPECT_NEAR(replay->shownTime() - shown, 0.02f * CrashReplay::kSlowMotion, 1e-4f) << "half speed";
    const RunPose pose = RunRecorder::instance->record().poseAt(replay->shownTime());
    EXPECT_TRUE(sameBits(w.position(), pose.parts[RunRecord::kBody].position)) << "the bike where the record had it";
    thrown = thrown || w.bike()->RagdollObject->activeSelf();
  }
  EXPECT_TRUE(thrown) << "the crash itself is in the replay";
  EXPECT_EQ(w.world().time().timeScale(), 0);

  input.tap({100, 100});
  w.frames(2);
  EXPECT_FALSE(replay->playing()) << "a tap anywhere skips it";
  // The skip is recorded under the button's name although it came from a tap elsewhere, so one
  // kind of input stands for it in the record.
  const RunInput& last = RunRecorder::instance->record().inputs.back();
  EXPECT_EQ(last.button, std::string(CrashReplay::kSkipButton)) << "the run remembers the skip in its frame";
  EXPECT_TRUE(INGameUI::Static->revivepanel->activeSelf()) << "then the offer, as before";
  EXPECT_FALSE(replay->Banner->activeSelf());
  EXPECT_EQ(w.world().time().timeScale(), 1);
  EXPECT_TRUE(sameBits(camera.localPosition(), cameraAt));
  for (const Held& h : before) {
    EXPECT_TRUE(sameBits(h.body->currentStepPose().position, h.position)) << h.body->object().name();
    EXPECT_LT(distance(h.body->position(), h.position), 1e-4f) << h.body->object().name();
    EXPECT_TRUE(sameBits(h.body->velocity(), h.velocity)) << h.body->object().name();
    EXPECT_TRUE(sameBits(h.body->angularVelocity(), h.angularVelocity)) << h.body->object().name();
  }
  EXPECT_TRUE(w.bike()->RagdollObject->activeSelf()) << "the rider lies where he fell";
  EXPECT_FALSE(w.bike()->PlayerObject->activeSelf());
}

TEST_F(CrashReplayRun, EveryWayOfEndingItLeadsToTheOffer) {
  struct Ending {
    const char* name;
    // std::function also takes a pointer to a member function and calls it on the fixture passed
    // in, so the crash helpers fit the table as they are.
    std::function<void(CrashReplayRun&)> crash;
    std::function<void(CrashReplayRun&)> end;
  };
  auto key = [](Key k) {
    // The key is captured by value because the returned function outlives this call. Press and
    // release are queued separately, and just one frame runs before the checks.
    return [k](CrashReplayRun& t) {
      t.input.frames.push_back([k](Input& in) { in.pressKey(k); });
      t.input.frames.push_back([k](Input& in) { in.releaseKey(k); });
      t.w.frames(1);
    };
  };
  const Ending endings[] = {
      {"space after a crash", &CrashReplayRun::crashIntoTheCrate, key(Key::Space)},
      {"space after a fall", &CrashReplayRun::fallIntoThePit, key(Key::Space)},
      {"its button clicked, as a kept run's re-simulation does", &CrashReplayRun::crashIntoTheCrate,
       [](CrashReplayRun& t) { t.w.object(std::string(CrashReplay::kSkipButton)).get<Button>()->click(); }},
      {"running to its end", &CrashReplayRun::crashIntoTheCrate, [](CrashReplayRun& t) {
         // 3 s at half speed and 50 frames a second make 300 frames. It must still play after 295
         // and be over after 305; the margin absorbs a frame or so already spent when the wait
         // ended.
         const int frames = static_cast<int>(CrashReplay::kSeconds / CrashReplay::kSlowMotion * 50);
         t.w.frames(frames - 5);
         EXPECT_TRUE(t.replay->playing()) << "it plays all of its six seconds";
         t.w.frames(10);
       }},
  };
  for (const Ending& e : endings) {
    SCOPED_TRACE(e.name);
    // Puts the bike back on its wheels after the previous ending, as all endings share one world.
    w.bike()->respawn();
    Brio::RetryCountLeft = 0;  // each ending with the whole allowance, so that the offer comes
    w.frames(2);
    e.crash(*this);
    untilTheReplay();
    ASSERT_TRUE(replay->playing());
    e.end(*this);
    EXPECT_FALSE(replay->playing());
    EXPECT_TRUE(INGameUI::Static->revivepanel->activeSelf());
    EXPECT_EQ(w.world().time().timeScale(), 1);
    // Closes the offer before the next ending; a panel left open would let that ending's check
    // pass without a new offer.
    INGameUI::Static->revive();
    EXPECT_FALSE(INGameUI::Static->revivepanel->activeSelf());
  }
}

TEST_F(CrashReplayRun, ARespawnDuringTheReplayEndsItAndRidesOn) {
  crashIntoTheCrate();
  untilTheReplay();
  ASSERT_TRUE(replay->playing());
  w.bike()->respawn();
  // No frame runs between the respawn and these checks, so respawn() itself has to stop the replay
  // and restore the time scale.
  EXPECT_FALSE(replay->playing());
  EXPECT_EQ(w.world().time().timeScale(), 1);
  w.seconds(1);
  EXPECT_FALSE(INGameUI::Static->revivepanel->activeSelf()) << "no offer after a respawn";
  // Measured after a second without throttle, so the distance gained next shows that the world
  // moves and the bike obeys its controls again.
  const float x = w.position().x;
  w.throttle(1);
  w.seconds(1);
  EXPECT_GT(w.position().x, x + 3);
}

}  // namespace
}  // namespace brio
