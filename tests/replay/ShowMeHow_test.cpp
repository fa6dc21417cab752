// "Show me how" in a practice run of the real level: a ghost of the shipped demonstration run
// (or of the player's own best) rides on from the practice marker while the world holds still,
// the riding controls light up with that run's input, and the bike is handed back at the marker
// exactly, however it ends.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "app/replay_run.h"
#include "core/PracticeRun.h"
#include "fixture/auto_rider.h"
#include "fixture/files.h"
#include "fixture/queued_input.h"
#include "fixture/riding_world.h"
#include "platform/storage.h"
#include "replay/PracticeMode.h"
#include "replay/ReplayStore.h"
#include "replay/RunGhost.h"
#include "replay/RunRecorder.h"
#include "replay/ShowMeHow.h"

namespace brio {
namespace {

// Runs the show-me-how ghost inside a practice run and compares it, frame by frame, with the same
// replay decoded separately. A test sets PracticeRun::on, calls start(), rides with markAt() to
// leave a marker behind, and then starts the show by button or key. While it plays, the ghost's
// place, the lit controls and the stopped clock must fit the replay at shownTime(); afterwards the
// bike's state must equal the marker's to the bit. The last tests check the shipped run itself,
// including whether it still fits the level.
bool sameBits(Vec3 a, Vec3 b) { return std::memcmp(&a, &b, sizeof a) == 0; }
// Comparing memory is stricter than comparing numbers: 0 and -0 count as different. A bike handed
// back "nearly" right could ride on differently.
bool sameBits(Quat a, Quat b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool sameColor(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// Uses EXPECT because a function that returns a value cannot use ASSERT. On failure the error is
// recorded and the caller gets an empty Replay, so that nothing dereferences a missing one.
Replay shippedDemo() {
  DecodedReplay d = decodeReplay(test::contentFile(ShowMeHow::demoName("AirportLevel_1")), "demo");
  EXPECT_TRUE(d.replay) << d.error;
  return d.replay ? *d.replay : Replay{};
}

class ShowMeHowRun : public ::testing::Test {
 public:
  void SetUp() override {
    // Set before start(), because the level decides on entry whether it is a practice run. The
    // flag is global and outlives the world, so a test that wants an ordinary run has to clear it
    // first.
    PracticeRun::on = true;
    w.loop().setInputSource(&input);
  }
  // The loop holds the address of `input`, so it is told to let go before the fixture is taken
  // down.
  void TearDown() override { w.loop().setInputSource(nullptr); }
  // Kept apart from SetUp() so that a test can first store a best run or switch practice off.
  void start() {
    ASSERT_TRUE(w.startRun());
    how = ShowMeHow::instance.get();
    practice = PracticeMode::instance.get();
    ASSERT_TRUE(how && practice);
  }
  // Rides to `x`, drops the marker there and rides on to `on`.
  void markAt(float x, float on) {
    // `on` should lie beyond `x`, so the bike ends up away from its marker and a return to it can
    // be seen. Both loops stop after 1000 rides if the bike does not get there.
    test::AutoRider rider;
    for (int i = 0; i < 50 * 20 && w.position().x < x; ++i) rider.ride(w);
    ASSERT_TRUE(w.click("DropMarker"));
    for (int i = 0; i < 50 * 20 && w.position().x < on; ++i) rider.ride(w);
    // Lets go of whatever the rider last held, so that its input does not go on driving the bike.
    w.throttle(0);
    w.lean(0);
  }
  void press(Key k) {
    // The key is captured by value because the function runs later, when the frame is played. Two
    // frames of input are queued but one is run here, so the release waits for the next frame.
    input.frames.push_back([k](Input& in) { in.pressKey(k); });
    input.frames.push_back([k](Input& in) { in.releaseKey(k); });
    w.frames(1);
  }
  void expectAtTheMarker() {
    // Needs a dropped marker. Both velocities are compared as well as the place, so a bike marked
    // while moving must come back moving.
    const BodySnapshot& at = practice->marker()->body;
    EXPECT_TRUE(sameBits(w.body().position(), at.pose.position));
    EXPECT_TRUE(sameBits(w.body().rotation(), at.pose.rotation));
    EXPECT_TRUE(sameBits(w.body().velocity(), at.velocity));
    EXPECT_TRUE(sameBits(w.body().angularVelocity(), at.angularVelocity));
  }
  Image& pad(const char* name) { return *w.object(name).get<Image>(); }

  // Declared before the world, so it is destroyed after it and the loop's pointer stays good for
  // as long as the world lives.
  test::QueuedInput input;
  test::RidingWorld w;
  // Both pointers are set by start() and belong to that level; after another startRun() they must
  // be fetched again.
  ShowMeHow* how = nullptr;
  PracticeMode* practice = nullptr;
};

TEST_F(ShowMeHowRun, TheDemonstrationRidesOnFromTheMarkerLightingTheControlsAndHandsTheBikeBack) {
  start();
  EXPECT_EQ(how->source(), "demo");
  markAt(14, 40);
  // Taken before the show starts, to compare with once it is over.
  const Color usual[] = {pad("Accelerate").color, pad("Brake").color, pad("LeanBack").color, pad("LeanForward").color};
  ASSERT_TRUE(w.click("ShowMeHow"));
  ASSERT_TRUE(how->playing());
  // No frame has been asked for since the click, so the bike must be put back as the show starts
  // and not just when it ends.
  expectAtTheMarker();
  EXPECT_TRUE(how->Banner->activeSelf());
  EXPECT_EQ(w.world().time().timeScale(), 0) << "the world holds still";
  const Replay demo = shippedDemo();
  const float from = how->shownTime();
  // The show begins where the demonstration reaches the marker, at most 2 further on: for a marker
  // at 14.3 the first pose lies from 14.3 up to 16.3.
  EXPECT_GE(demo.run.poseAt(from).parts[RunRecord::kBody].position.x, practice->marker()->body.pose.position.x);
  EXPECT_LT(demo.run.poseAt(from).parts[RunRecord::kBody].position.x, practice->marker()->body.pose.position.x + 2);

  const Transform& ghost = w.object("ShowMeHowGhost").transform();
  // Where the ghost's camera target sits on a bike, which the follow camera looks at.
  const Vec3 camOnBike = w.bike()->transform().inverseTransformPoint(w.bike()->camTarget->position());
  // The ghost is checked at its camera target, whose place on a bike was just measured on the
  // player's own.
  const Transform& ghostCam = *ghost.find("CamTarget");
  int throttleLit = 0, frames = 0;
  // The limit of 600 frames is a guard against a show that does not end; the expected length is
  // checked after the loop.
  for (; frames < 12 * 50 && how->playing(); ++frames) {
    w.frames(1);
    // In the frame that ends the show the colours are already put back, so there is nothing to
    // compare. Leaving here also keeps that frame out of the count.
    if (!how->playing()) break;
    const RunInput* in = demo.run.inputAt(how->shownTime());
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(how->litVertical(), in->vertical);
    EXPECT_EQ(how->litHorizontal(), in->horizontal);
    // Comparing two truth values checks both directions: a pad must light with its input and stay
    // unlit without it. Vertical 1 with horizontal -0.4 lights Accelerate and LeanBack, and leaves
    // the other two alone.
    EXPECT_EQ(sameColor(pad("Accelerate").color, how->lit), in->vertical > 0);
    EXPECT_EQ(sameColor(pad("Brake").color, how->lit), in->vertical < 0);
    EXPECT_EQ(sameColor(pad("LeanBack").color, how->lit), in->horizontal < 0);
    EXPECT_EQ(sameColor(pad("LeanForward").color, how->lit), in->horizontal > 0);
    throttleLit += in->vertical > 0 ? 1 : 0;
    const PartPose body = demo.run.poseAt(how->shownTime()).parts[RunRecord::kBody];
    // Turns the offset by the recorded rotation, adds the recorded position and moves it 1.6 along
    // z, where the ghost rides. An unturned body at (50, 2, 0) with an offset of (0, 1, 0) gives
    // (50, 3, 1.6).
    const Vec3 expected = body.position + body.rotation * camOnBike + Vec3(0, 0, 1.6f);
    EXPECT_LT(distance(ghostCam.position(), expected), 0.02f) << "the ghost rides the demonstration";
    EXPECT_EQ(w.world().time().timeScale(), 0);
  }
  EXPECT_NEAR(frames, ShowMeHow::kSeconds * 50, 2) << "it shows its section at the run's own speed";
  EXPECT_GT(throttleLit, 50) << "the demonstration rides on the throttle";
  EXPECT_FALSE(how->playing());
  EXPECT_FALSE(ghost.object().activeSelf());
  EXPECT_EQ(w.world().time().timeScale(), 1);
  expectAtTheMarker();
  const Color now[] = {pad("Accelerate").color, pad("Brake").color, pad("LeanBack").color, pad("LeanForward").color};
  for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(sameColor(now[i], usual[i]));
  // And the bike rides on from there.
  w.throttle(1);
  w.seconds(1);
  EXPECT_GT(w.position().x, practice->marker()->body.pose.position.x + 3);
}

TEST_F(ShowMeHowRun, EveryWayOfEndingItEarlyHandsTheBikeBackAtTheMarker) {
  start();
  markAt(20, 35);
  struct Ending {
    const char* name;
    // Takes the running test as an argument, so the entries need no captures and can use its world
    // and helpers.
    std::function<void(ShowMeHowRun&)> end;
  };
  const Ending endings[] = {
      {"its button again", [](ShowMeHowRun& t) { ASSERT_TRUE(t.w.click("ShowMeHow")); }},
      {"key N", [](ShowMeHowRun& t) { t.press(Key::N); }},
      {"the rewind button", [](ShowMeHowRun& t) { ASSERT_TRUE(t.w.click("Rewind")); }},
      {"pausing", [](ShowMeHowRun& t) {
         ASSERT_TRUE(t.w.click("Pause"));
         EXPECT_EQ(t.w.world().time().timeScale(), 0) << "paused";
         // The show had already stopped the clock when the pause came. Resuming must set the scale
         // to 1, as going back to the value found at the pause would leave the world standing.
         ASSERT_TRUE(t.w.click("Resume"));
       }},
  };
  for (const Ending& e : endings) {
    SCOPED_TRACE(e.name);
    // The same key starts and ends the show, so each round begins with this press and the "key N"
    // entry sends it a second time.
    press(Key::N);
    ASSERT_TRUE(how->playing());
    w.frames(60);
    e.end(*this);
    EXPECT_FALSE(how->playing());
    EXPECT_EQ(w.world().time().timeScale(), 1);
    expectAtTheMarker();
    // Rides half a second away from the marker, so that the next round again starts from somewhere
    // else and its return means something.
    w.throttle(1);
    w.seconds(0.5f);
    w.throttle(0);
  }
}

// Past a checkpoint it starts there and hands the bike back there; the rewind still goes to the
// player's own marker.
TEST_F(ShowMeHowRun, ACheckpointPassedAfterTheMarkerIsWhereItStarts) {
  start();
  // Riding on to 112 takes the bike past the checkpoint near 100, so a later spot than the marker
  // at 14 exists.
  markAt(14, 112);
  const Vec3 marker = practice->marker()->body.pose.position;
  ASSERT_LT(marker.x, 20) << "passing the checkpoint kept the player's marker";
  const bikeController::Marker* spot = practice->latestSpot();
  ASSERT_NE(spot, practice->marker());
  EXPECT_EQ(spot->checkPoint.get(), &w.scene().find("CheckPoint_1")->transform().child(0)) << "taken on entering it";
  EXPECT_NEAR(spot->body.pose.position.x, 100, 4);
  // Copied before the show, so the checks below do not depend on the spot staying where it is.
  const Vec3 at = spot->body.pose.position;
  ASSERT_TRUE(w.click("ShowMeHow"));
  EXPECT_TRUE(sameBits(w.body().position(), at)) << "the bike waits at the checkpoint";
  w.frames(30);
  ASSERT_TRUE(w.click("ShowMeHow"));
  EXPECT_TRUE(sameBits(w.body().position(), at)) << "and is handed back there";
  // The rewind must go to the marker at about 14 even though the bike stands at the checkpoint
  // near 100.
  ASSERT_TRUE(w.click("Rewind"));
  EXPECT_TRUE(sameBits(w.body().position(), marker));
}

TEST_F(ShowMeHowRun, ThePlayersOwnBestRunComesBeforeTheDemonstration) {
  Replay best = shippedDemo();
  // A best run of the player's own that rides a metre higher than the demonstration.
  for (RunPose& p : best.run.poses) {
    // One unit higher is far more than the 0.02 allowed below, so a ghost that followed the
    // demonstration after all would fail.
    for (PartPose& part : p.parts) part.position.y += 1;
  }
  // Stored before start(), because the level picks its source when it opens. With no earlier best
  // to beat, this run must be taken as the best.
  ASSERT_TRUE(ReplayStore::keep(w.world().storage(), best).best);
  start();
  EXPECT_EQ(how->source(), "best");
  const RunGhost* ghost = w.scene().findObjectOfType<RunGhost>();
  ASSERT_NE(ghost, nullptr);
  EXPECT_EQ(ghost->puppet(), nullptr) << "no ghost beside a practice run, whose clock rewinds";
  markAt(14, 20);
  ASSERT_TRUE(w.click("ShowMeHow"));
  w.frames(20);
  const RunPose shown = best.run.poseAt(how->shownTime());
  const Vec3 camOnBike = w.bike()->transform().inverseTransformPoint(w.bike()->camTarget->position());
  const Vec3 expected = shown.parts[RunRecord::kBody].position + shown.parts[RunRecord::kBody].rotation * camOnBike;
  EXPECT_NEAR(w.object("ShowMeHowGhost").transform().find("CamTarget")->position().y, expected.y, 0.02f);
}

TEST_F(ShowMeHowRun, AnOrdinaryRunHasNoShowMeHowAndAPracticeFinishKeepsNoRun) {
  // Undoes what SetUp() set, before the level is opened.
  PracticeRun::on = false;
  start();
  w.seconds(1);
  // Called directly, without a button, to show that Play() itself does nothing when there is no
  // run to show.
  how->Play();
  EXPECT_FALSE(how->playing());
  EXPECT_TRUE(how->source().empty());

  PracticeRun::on = true;
  ASSERT_TRUE(w.startRun());
  w.place({530, 4, 0});
  w.throttle(1);
  w.seconds(3);
  // Makes sure the run really finished; otherwise the missing files below would prove nothing.
  ASSERT_TRUE(RunRecorder::instance->record().finished());
  EXPECT_FALSE(w.world().storage().exists(ReplayStore::bestName("AirportLevel_1"))) << "practice replaces no best run";
  EXPECT_FALSE(w.world().storage().exists(ReplayStore::lastName("AirportLevel_1")));
}

// A level that has neither a best run nor a shipped one (the second, in a copy of the content
// whose first level's demonstration file is damaged) offers no show me how, and the damaged file
// is named in the log.
TEST(ShowMeHowWithout, ALevelWithNoRunHidesTheButtonAndADamagedDemonstrationIsLogged) {
  namespace fs = std::filesystem;
  // A separate copy of the content, so that damaging a file does not touch the one the other tests
  // read.
  test::ContentDir dir;
  fs::copy(BRIO_CONTENT_DIR, dir.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  // The second level stands for "no file at all", so the test stops if a demonstration for it has
  // been added.
  ASSERT_FALSE(fs::exists(fs::path(dir.path()) / ShowMeHow::demoName("AirportLevel_2")));
  dir.write(ShowMeHow::demoName("AirportLevel_1"), "BRIORPLY damaged");
  for (const char* level : {"AirportLevel_1", "AirportLevel_2"}) {
    SCOPED_TRACE(level);
    test::RidingWorld w(dir.path());
    PracticeRun::on = true;
    ASSERT_TRUE(w.startRun(level));
    ASSERT_NE(ShowMeHow::instance.get(), nullptr);
    EXPECT_TRUE(ShowMeHow::instance->source().empty());
    EXPECT_FALSE(w.object("ShowMeHow").activeSelf());
    // Must be logged for the first level and must not be for the second: a damaged file is worth a
    // message, while a missing one is normal.
    EXPECT_EQ(w.logged("ShowMeHow: demos/AirportLevel_1.replay"), std::string(level) == "AirportLevel_1") << w.logText();
    ShowMeHow::instance->Play();
    EXPECT_FALSE(ShowMeHow::instance->playing());
  }
  // The flag is global, so it is cleared for the tests that run after this one.
  PracticeRun::on = false;
}

TEST(ShippedDemonstration, AirportLevel1sRunIsTheAutomaticRidersFinishedRun) {
  const Replay demo = shippedDemo();
  EXPECT_EQ(demo.run.level, "AirportLevel_1");
  ASSERT_TRUE(demo.run.finished());
  ASSERT_FALSE(demo.run.poses.empty());
  EXPECT_GT(demo.run.poses.back().parts[RunRecord::kBody].position.x, 500) << "it reaches the finish";
  int throttle = 0;
  for (const RunInput& in : demo.run.inputs) throttle += in.vertical > 0 ? 1 : 0;
  // More than a third of the frames are on the throttle: of 3000 inputs, at least 1001.
  EXPECT_GT(throttle, static_cast<int>(demo.run.inputs.size()) / 3);
}

// A level changed since its demonstration was made shows a ghost riding through the air: the
// demonstration re-simulated on the level as it is now must follow its own poses.
TEST(ShippedDemonstration, StillRidesTheLevelAsItIsNow) {
  test::RidingWorld w;
  const Replay demo = shippedDemo();
  // Prepares the settings from the replay before the run begins, so that the level opens with what
  // the recorded ride had.
  ReplayRun::prepareStore(w.world().settings(), demo);
  ReplayRun run(w.world(), demo);
  std::string error;
  ASSERT_TRUE(run.begin(error)) << error;
  const std::string said = run.play(w.loop());
  // play() reports in words. Finding this phrase means the re-simulated bike stayed with the
  // recorded poses to the last one; otherwise the full report is printed.
  EXPECT_NE(said.find("follows the recorded poses to the end"), std::string::npos)
      << said << "remake it: build/release/tests/make_demo content/demos AirportLevel_1";
}

}  // namespace
}  // namespace brio
