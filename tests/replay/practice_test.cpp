// Practice on the real level with the real physics: markers, rewinds (after riding on, after a
// crash into a crate, after a fall out of the course), the crash's offer of the rewind, the keys,
// and nothing of it in an ordinary run.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "core/PracticeRun.h"
#include "fixture/auto_rider.h"
#include "fixture/queued_input.h"
#include "fixture/riding_world.h"
#include "hud/INGameUI.h"
#include "core/SaveKeys.h"
#include "replay/MarkerText.h"
#include "replay/PracticeMode.h"

namespace brio {
namespace {

// Compares the bytes and not the values, so a difference no == would see, such as 0 against -0,
// still counts as a change.
bool sameBits(Vec3 a, Vec3 b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool sameBits(Quat a, Quat b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class Practice : public ::testing::Test {
 public:
  void SetUp() override {
    // Practice is chosen before startRun, because the run takes up its mode as it starts.
    PracticeRun::on = true;
    w.loop().setInputSource(&keys);
    ASSERT_TRUE(w.startRun());
    practice = PracticeMode::instance.get();
    ASSERT_NE(practice, nullptr);
  }
  // The loop was given a pointer to keys, a member of this fixture, so it is detached before the
  // members are destroyed.
  void TearDown() override { w.loop().setInputSource(nullptr); }

  // Rides with the automatic rider until the bike is past `x`.
  void rideTo(float x) {
    // The cap of 1000 calls keeps a stuck bike from hanging the test. The assertion after it
    // leaves only this helper, so the calling test runs on after a failure. A bike already past
    // `x` does not ride at all.
    for (int i = 0; i < 50 * 20 && w.position().x < x; ++i) rider.ride(w);
    ASSERT_GE(w.position().x, x);
  }
  // Holds full throttle from shortly before the crate until canDetectFall turns false, which is
  // how a crash shows here. The throttle is still held on return, so callers let go of it
  // themselves.
  bool crashIntoTheCrate() {
    w.place({37.5f, 0, 0});
    w.throttle(1);
    for (int i = 0; i < 200 && w.bike()->canDetectFall; ++i) w.frames(1);
    return !w.bike()->canDetectFall;
  }
  // Presses `k` for one frame; it is released in the frame after.
  void press(Key k) {
    keys.frames.push_back([k](Input& in) { in.pressKey(k); });
    keys.frames.push_back([k](Input& in) { in.releaseKey(k); });
    w.frames(1);
  }
  // The bike's motion over `frames` frames of a fixed throttle-and-lean pattern.
  std::vector<Vec3> rideThePattern(int frames) {
    // Two entries a frame, position then velocity, so 60 frames give 120 vectors.
    std::vector<Vec3> path;
    for (int i = 0; i < frames; ++i) {
      // The input depends on `i` alone, so every call rides alike. In 60 frames the throttle is 1
      // for frames 0 to 29, -1 for 30 to 39 and 1 again to the end; the lean is -1 in frames 0 to
      // 4, 25 to 29 and 50 to 54.
      w.throttle(i % 40 < 30 ? 1 : -1);
      w.lean(i % 25 < 5 ? -1 : 0);
      w.frames(1);
      path.push_back(w.position());
      path.push_back(w.body().velocity());
    }
    w.throttle(0);
    w.lean(0);
    return path;
  }

  test::QueuedInput keys;
  test::RidingWorld w;
  test::AutoRider rider;
  // Belongs to the run that SetUp started; a test that starts another run has to fetch it again
  // from PracticeMode::instance.
  PracticeMode* practice = nullptr;
};

TEST_F(Practice, RewindPutsTheBikeAndRiderBackExactlyWhateverHappenedSince) {
  struct Detour {
    const char* name;
    std::function<void(Practice&)> go;
  };
  // The detours run one after another in the same world and share one marker, so each also starts
  // from what the rewind before it left behind.
  const Detour detours[] = {
      {"riding on", [](Practice& p) { p.rideTo(30); }},
      {"crashed into a crate", [](Practice& p) { ASSERT_TRUE(p.crashIntoTheCrate()); p.w.seconds(1); }},
      {"fallen out of the course", [](Practice& p) {
         // Off the end of the track, into the fall volume below it.
         p.w.place({-30, -8, 0});
         for (int i = 0; i < 150 && p.w.bike()->canDetectFall; ++i) p.w.frames(1);
         ASSERT_FALSE(p.w.bike()->canDetectFall) << "fell";
         p.w.seconds(1);
       }},
  };
  rideTo(12);
  ASSERT_TRUE(w.click("DropMarker"));
  const bikeController::Marker* m = practice->marker();
  ASSERT_NE(m, nullptr);
  const BodySnapshot at = m->body;
  // The marker has to be taken at speed, or the velocity check below would pass on a bike that was
  // merely stopped.
  ASSERT_GT(at.velocity.x, 3);
  bikeController& bike = *w.bike();
  for (const Detour& d : detours) {
    SCOPED_TRACE(d.name);
    d.go(*this);
    // The crash detour leaves the throttle held, which would otherwise drive the frames after the
    // rewind.
    w.throttle(0);
    w.lean(0);
    ASSERT_TRUE(w.click("Rewind"));
    EXPECT_TRUE(sameBits(w.body().position(), at.pose.position));
    EXPECT_TRUE(sameBits(w.body().rotation(), at.pose.rotation));
    EXPECT_TRUE(sameBits(w.body().velocity(), at.velocity));
    EXPECT_TRUE(sameBits(w.body().angularVelocity(), at.angularVelocity));
    EXPECT_EQ(bike.wheelColliders[0]->isGrounded(), m->front.grounded);
    // Radians per second turned into revolutions per minute: 10 pi rad/s gives 300. The floats are
    // compared exactly, so the order of the operations matters as well as the formula.
    EXPECT_EQ(bike.wheelColliders[1]->rpm(), m->rear.angularSpeed * 60.0f / (2.0f * kPi));
    EXPECT_TRUE(bike.PlayerObject->activeSelf()) << "the rider is back on the bike";
    EXPECT_FALSE(bike.RagdollObject->activeSelf());
    EXPECT_EQ(bike.RagdollObject->transform().parent(), &bike.transform());
    EXPECT_EQ(bike.playerState, PlayerStates::Alive);
    EXPECT_EQ(w.body().constraints, bikeController::kRidingConstraints);
    EXPECT_EQ(Brio::RetryCountLeft, 0) << "a rewind is no respawn";
    // The next frames ride on from the marker, and no revive offer follows a crash before it.
    w.frames(1);
    // Allows 0.05 s of travel at the marker's speed plus 5 cm; at 4 m/s that is 0.25 m.
    EXPECT_LT(distance(w.position(), at.pose.position), at.velocity.length() * 0.05f + 0.05f);
    // Longer than the 2.5 s after which a crash shows its panel in the test of the crash offer, so
    // an offer still pending from the detour would have appeared by now.
    w.seconds(3.5f);
    EXPECT_FALSE(INGameUI::Static->revivepanel->activeSelf());
    EXPECT_FALSE(practice->CrashPanel->activeSelf());
    EXPECT_TRUE(bike.canDetectFall);
  }
}

TEST_F(Practice, TwoRewindsToOneMarkerRideOnAlike) {
  rideTo(10);
  press(Key::M);
  ASSERT_TRUE(practice->hasMarker());
  // This ride only takes the bike away from the marker. It is not compared, as it follows the drop
  // and not a rewind.
  rideThePattern(60);
  press(Key::B);
  const std::vector<Vec3> second = rideThePattern(60);
  press(Key::B);
  const std::vector<Vec3> third = rideThePattern(60);
  EXPECT_EQ(second, third) << "bit for bit";
}

TEST_F(Practice, ACrashOffersTheRewindInsteadOfTheReviveVideo) {
  rideTo(8);
  ASSERT_TRUE(w.click("DropMarker"));
  ASSERT_TRUE(crashIntoTheCrate());
  w.throttle(0);
  w.seconds(2.5f);
  EXPECT_TRUE(practice->CrashPanel->activeSelf());
  EXPECT_FALSE(INGameUI::Static->revivepanel->activeSelf());
  EXPECT_FALSE(INGameUI::Static->HUD->activeSelf());
  // The panel's own button.
  ASSERT_TRUE(w.click("Rewind"));
  EXPECT_FALSE(practice->CrashPanel->activeSelf());
  EXPECT_TRUE(INGameUI::Static->HUD->activeSelf());
  EXPECT_TRUE(w.bike()->canDetectFall);
  // The crash happened beyond 37.5 and the marker lies a little past 8, so this tells the two
  // places apart.
  EXPECT_LT(w.position().x, 20);
}

TEST_F(Practice, TheStartIsTheFirstMarkerAndEveryLaterOneReplacesIt) {
  // No test code has dropped a marker yet; SetUp only started the run.
  ASSERT_TRUE(practice->hasMarker()) << "taken as soon as the bike rides";
  const Vec3 start = practice->marker()->body.pose.position;
  rideTo(20);
  press(Key::B);
  EXPECT_TRUE(sameBits(w.position(), start));
  rideTo(15);
  press(Key::M);
  const Vec3 later = practice->marker()->body.pose.position;
  EXPECT_GT(later.x, 15);
  rideTo(30);
  press(Key::B);
  EXPECT_TRUE(sameBits(w.position(), later));
  // The note counts metres from the start marker, not from the world's origin: from 0.4 to 15.7 is
  // 15.3, shown as 15. nearbyint rounds halves to the even number by default.
  EXPECT_EQ(practice->markerNote->text, "Marker " + std::to_string(static_cast<int>(std::nearbyint(later.x - start.x))) + " m");
}

// Goes field by field, because comparing whole structs would also compare any padding between
// their members. A field added to the marker is checked only once it is listed here.
bool sameMarker(const bikeController::Marker& a, const bikeController::Marker& b) {
  auto bits = [](const auto& x, const auto& y) { return std::memcmp(&x, &y, sizeof x) == 0; };
  auto wheel = [&](const WheelSnapshot& x, const WheelSnapshot& y) {
    return x.grounded == y.grounded && x.stepped == y.stepped && bits(x.travel, y.travel) && bits(x.spin, y.spin) &&
           bits(x.angularSpeed, y.angularSpeed) && bits(x.motorTorque, y.motorTorque) &&
           bits(x.brakeTorque, y.brakeTorque) && bits(x.hit.point, y.hit.point) && bits(x.hit.normal, y.hit.normal) &&
           bits(x.hit.force, y.hit.force);
  };
  return bits(a.body.pose, b.body.pose) && bits(a.body.velocity, b.body.velocity) &&
         bits(a.body.angularVelocity, b.body.angularVelocity) && bits(a.body.spin, b.body.spin) &&
         a.body.sleeping == b.body.sleeping && wheel(a.front, b.front) && wheel(a.rear, b.rear) && bits(a.drag, b.drag) &&
         bits(a.angularDrag, b.angularDrag) && bits(a.horizontal, b.horizontal) && bits(a.Vertical, b.Vertical) &&
         bits(a.stuckTime, b.stuckTime) && a.isFootDown == b.isFootDown && a.retries == b.retries;
}

TEST_F(Practice, TheLevelKeepsTheDroppedMarkerForTheNextPracticeExactly) {
  rideTo(100.5f);  // just past the first checkpoint
  ASSERT_TRUE(w.click("DropMarker"));
  // A copy, since the run started below has a marker of its own.
  const bikeController::Marker dropped = *practice->marker();
  const std::string kept = SaveKeys::PracticeMarker("AirportLevel_1").read(w.world().settings());
  ASSERT_FALSE(kept.empty());
  bikeController::Marker read;
  std::string checkpoint, error;
  ASSERT_TRUE(MarkerText::read(kept, read, checkpoint, error)) << error;
  EXPECT_TRUE(sameMarker(read, dropped));
  EXPECT_EQ(checkpoint, "CheckPoint_1");

  // The next practice of the level: the rewind goes straight to it, checkpoint and all.
  ASSERT_TRUE(w.startRun());
  practice = PracticeMode::instance.get();
  w.frames(2);
  ASSERT_TRUE(practice->hasMarker());
  press(Key::B);
  EXPECT_TRUE(sameBits(w.position(), dropped.body.pose.position));
  EXPECT_TRUE(sameBits(w.body().velocity(), dropped.body.velocity));
  // The current checkpoint is the first child of the CheckPoint_1 object, not the object itself.
  EXPECT_EQ(w.bike()->CurrentCheckPoint.get(), &w.scene().find("CheckPoint_1")->transform().child(0));
}

TEST_F(Practice, AnUnreadableKeptMarkerIsLoggedAndPracticeStartsFromTheStart) {
  rideTo(12);
  ASSERT_TRUE(w.click("DropMarker"));
  const std::string good = SaveKeys::PracticeMarker("AirportLevel_1").read(w.world().settings());
  struct Bad {
    std::string text;
    const char* says;
  };
  // Each text spoils one thing in a good one: the digit ending the seven-character header, the
  // length, the first two characters after "marker1 ", and the last word, which names the
  // checkpoint.
  const Bad bad[] = {
      {"marker2" + good.substr(7), "does not start with"},
      {good.substr(0, good.size() / 2), "cut short"},
      {"marker1 zz" + good.substr(10), "not hexadecimal"},
      {good.substr(0, good.rfind(' ')) + " CheckPoint_99", "names no checkpoint \"CheckPoint_99\""},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.text);
    SaveKeys::PracticeMarker("AirportLevel_1").write(w.world().settings(), b.text);
    // The text is written before this call because the kept marker is read when a run starts.
    ASSERT_TRUE(w.startRun());
    w.frames(2);
    EXPECT_TRUE(w.logged(b.says)) << w.logText();
    EXPECT_TRUE(w.logged("practice starts from the start"));
    const Vec3 start = PracticeMode::instance->marker()->body.pose.position;
    EXPECT_LT(start.x, 2) << "the start is the marker";
    // The start marker taken in its place must not overwrite the kept text.
    EXPECT_EQ(SaveKeys::PracticeMarker("AirportLevel_1").read(w.world().settings()), b.text) << "left for the player";
  }
}

// Stands outside the Practice fixture, whose SetUp would turn practice on.
TEST(PracticeOff, AnOrdinaryRunHasNoPracticeControlsAndIgnoresItsKeys) {
  test::RidingWorld w;
  ASSERT_TRUE(w.startRun());
  PracticeMode* practice = PracticeMode::instance.get();
  ASSERT_NE(practice, nullptr);
  EXPECT_FALSE(practice->PracticeBar->activeSelf());
  EXPECT_TRUE(practice->RetryBadge->activeSelf());
  w.seconds(1);
  practice->DropMarker();
  EXPECT_FALSE(practice->hasMarker());
  const Vec3 before = w.position();
  practice->Rewind();
  // No frame runs between the two readings, so even a rolling bike must match exactly unless
  // Rewind moved it.
  EXPECT_TRUE(sameBits(w.position(), before));
}

}  // namespace
}  // namespace brio
