// What the bike's contacts mean on the real level: crashes, falls, checkpoints, the finish, the
// revive offer, the respawn sequence and the respawn allowance.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fixture/riding_world.h"
#include "hud/INGameUI.h"
#include "riding/CameraController.h"
#include "riding/bikeController.h"

namespace brio {
namespace {

// Records the bus traffic the bike causes.
struct BusLog {
  std::vector<std::string> sounds;
  int completes = 0, ends = 0, respawns = 0;
  // The bus is handed this object's own address, so a log must stay where it was built for as long
  // as it listens. The destructor takes back the same three subscriptions, so that no later event
  // reaches a dead log.
  BusLog() {
    BrioEvents::PlaySingleShotSound.subscribe(this, &BusLog::sound);
    BrioEvents::OnGameComplete.subscribe(this, &BusLog::complete);
    BrioEvents::OnGameEnd.subscribe(this, &BusLog::end);
  }
  ~BusLog() {
    BrioEvents::PlaySingleShotSound.unsubscribe(this, &BusLog::sound);
    BrioEvents::OnGameComplete.unsubscribe(this, &BusLog::complete);
    BrioEvents::OnGameEnd.unsubscribe(this, &BusLog::end);
  }
  // A sound's name travels as the event's sender. Names are kept in the order they were raised, so
  // a test can compare the whole sequence as well as count one name.
  void sound(const Sender& s, const EventArgs&) { sounds.push_back(s.toText()); }
  void complete(const Sender&, const EventArgs&) { ++completes; }
  void end(const Sender&, const EventArgs&) { ++ends; }
  int count(const std::string& name) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), name)); }
};

class BikeContacts : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(w.startRun());
    // The level's own HUD, with its riding overlay and revive panel.
    ASSERT_TRUE(INGameUI::Static);
    hudPanel = INGameUI::Static->HUD;
    revivePanel = INGameUI::Static->revivepanel;
    ASSERT_TRUE(hudPanel && revivePanel);
    ASSERT_TRUE(hudPanel->activeSelf());
    ASSERT_FALSE(revivePanel->activeSelf());
    bike = w.bike();
  }
  Transform& riderBone(const char* name) { return *bike->PlayerObject->transform().find(name); }
  Collider& colliderOf(const char* name) { return *w.scene().find(name)->get<Collider>(); }

  test::RidingWorld w;
  BusLog bus;
  bikeController* bike = nullptr;
  Ref<SceneObject> hudPanel, revivePanel;
};

TEST_F(BikeContacts, AnObstacleCrashShowsTheRagdollAndTwoSecondsLaterTheReviveOffer) {
  w.place({37.5f, 0, 0});
  ASSERT_TRUE(w.rideUntil([&] { return !bike->canDetectFall; })) << "rode into the crate";
  EXPECT_FALSE(colliderOf("Crate_AfterKicker").enabled()) << "the same crate cannot be hit again";
  EXPECT_EQ(bus.sounds, (std::vector<std::string>{"ObstacleHit", "PlayerDeath"}));
  EXPECT_EQ(w.body().constraints, BodyConstraints::None);
  EXPECT_FALSE(bike->PlayerObject->activeSelf());
  EXPECT_TRUE(bike->RagdollObject->activeSelf());
  EXPECT_EQ(bike->RagdollObject->transform().parent(), &bike->transform()) << "a crash keeps the ragdoll attached";
  EXPECT_EQ(bike->playerState, PlayerStates::Alive) << "the riding step keeps running";
  RigidBody* hips = bike->RagdollObject->transform().find("RD_Hips")->object().get<RigidBody>();
  EXPECT_GT(hips->velocity().x, bike->bikeVelocity.x) << "the rider flies on with the bike's speed, over the bars";
  EXPECT_GT(hips->velocity().y, bike->bikeVelocity.y + 3) << "and up";
  EXPECT_GT(hips->velocity().x, 3.0f);

  // The copier starts the ragdoll from the rider's pose, from which one frame of the throw takes it.
  const Vec3 thrown = hips->velocity();
  w.frames(1);
  Transform* head = bike->RagdollObject->transform().find("RD_Hips/RD_Torso/RD_Head");
  ASSERT_TRUE(head);
  EXPECT_LT(distance(head->position(), riderBone("Hips/Torso/Head").position()), 0.05f + thrown.length() / 50);

  w.seconds(1.8f);
  EXPECT_FALSE(revivePanel->activeSelf());
  w.seconds(0.3f);
  EXPECT_TRUE(w.skipCrashReplay()) << "the crash replay comes before the offer";
  EXPECT_TRUE(revivePanel->activeSelf());
  EXPECT_FALSE(hudPanel->activeSelf());
  EXPECT_GT(head->position().y, -0.3f) << "the ragdoll lies on the track, not under it";
}

TEST_F(BikeContacts, ReviveAfterACrashPutsTheBikeUprightAndStillAtTheStartAndItRidesAgain) {
  w.place({37.5f, 0, 0});
  ASSERT_TRUE(w.rideUntil([&] { return !bike->canDetectFall; }));
  w.throttle(0);
  w.seconds(2.5f);
  bike->respawn();
  EXPECT_EQ(Brio::RetryCountLeft, 1);
  EXPECT_TRUE(bike->canDetectFall);
  EXPECT_EQ(bike->playerState, PlayerStates::Alive);
  EXPECT_EQ(w.body().constraints, bikeController::kRidingConstraints);
  EXPECT_TRUE(bike->PlayerObject->activeSelf());
  EXPECT_FALSE(bike->RagdollObject->activeSelf());
  EXPECT_EQ(bike->RagdollObject->transform().parent(), &bike->transform());
  EXPECT_TRUE(colliderOf("Crate_AfterKicker").enabled()) << "the level re-arms its obstacles";
  Vec3 start = w.scene().findWithTag("StartSpawnPoint")->transform().position();
  EXPECT_EQ(w.position(), start) << "no checkpoint passed yet";
  EXPECT_LT(angleBetween(bike->transform().rotation(), Quat::fromEuler({0, 90, 0})), 0.01f);
  EXPECT_EQ(w.body().velocity(), Vec3::zero());
  EXPECT_EQ(w.body().angularVelocity(), Vec3::zero());
  for (const Ref<RigidBody>& b : bike->ChildRigidBody) EXPECT_EQ(b->velocity(), Vec3::zero());
  EXPECT_GT(bike->ChildRigidBody.size(), 1u) << "the ragdoll's bodies too";

  w.throttle(0);
  w.seconds(1.5f);
  EXPECT_TRUE(bike->wheelColliders[0]->isGrounded() && bike->wheelColliders[1]->isGrounded());
  float x = w.position().x;
  w.throttle(1);
  w.seconds(1.5f);
  EXPECT_GT(w.position().x - x, 5.0f);
}

TEST_F(BikeContacts, AFallThrowsTheBikeDetachesTheRagdollAndStopsTheCamera) {
  w.place({78, 0, 0});  // over the pit, clear of its crate
  w.throttle(0);
  // Waits up to 200 frames, four seconds, for the bike to drop into the fall volume. `rideUntil`
  // would not do, as it opens the throttle.
  for (int i = 0; i < 200 && bike->canDetectFall; ++i) w.frames(1);
  ASSERT_FALSE(bike->canDetectFall);
  EXPECT_EQ(bike->playerState, PlayerStates::none);
  EXPECT_EQ(bike->RagdollObject->transform().parent(), nullptr);
  EXPECT_TRUE(bike->RagdollObject->activeSelf());
  EXPECT_FALSE(bike->PlayerObject->activeSelf());
  EXPECT_EQ(w.body().constraints, BodyConstraints::None);
  ASSERT_TRUE(bike->camScript);
  EXPECT_EQ(bike->camScript->followPlayer, followplayerState::Stop);
  EXPECT_TRUE(bus.sounds.empty()) << "a fall plays no crash sounds";

  // A crate touched now would be ignored; the revive waits three seconds.
  w.seconds(2.9f);
  EXPECT_FALSE(revivePanel->activeSelf());
  w.seconds(0.2f);
  EXPECT_TRUE(w.skipCrashReplay()) << "the crash replay comes before the offer";
  EXPECT_TRUE(revivePanel->activeSelf());

  bike->respawn();
  EXPECT_EQ(bike->RagdollObject->transform().parent(), &bike->transform());
  EXPECT_EQ(bike->camScript->followPlayer, followplayerState::Follow);
  EXPECT_EQ(bike->playerState, PlayerStates::Alive);
}

// Before, a fallen bike fell for ever (to a height of -6,781 in a long wait for the revive).
TEST_F(BikeContacts, AFallenBikeAndItsRiderComeToRestUnderTheCourse) {
  for (Vec3 from : {Vec3{78, 0, 0}, Vec3{-32, 0, 0}}) {  // into the first pit, and off the start backwards
    SCOPED_TRACE("from x " + std::to_string(from.x));
    // Re-arms the fall detection. Without it the second round would find `canDetectFall` still
    // cleared by the first fall, and its wait would end at once. The two rounds use two respawns,
    // within the four allowed.
    bike->respawn();
    w.place(from);
    for (int i = 0; i < 200 && bike->canDetectFall; ++i) w.frames(1);
    ASSERT_FALSE(bike->canDetectFall) << "fell";
    w.seconds(10);
    EXPECT_GT(w.position().y, -16.0f);
    EXPECT_LT(w.body().velocity().length(), 0.5f) << "at rest";
    Transform& hips = *bike->RagdollObject->transform().find("RD_Hips");
    EXPECT_GT(hips.position().y, -16.0f) << "the rider too";
  }
}

// Before, the wreck of a crash, held in the track's plane every step, carried the rider still
// attached to it a little further each time: with the throttle held it crept off the course
// and fell for ever (tens of kilometres after a few hours).
TEST_F(BikeContacts, AWreckAndItsRiderStayWhereTheCrashLeftThemOverALongWait) {
  w.place({37.5f, 0, 0});
  ASSERT_TRUE(w.rideUntil([&] { return !bike->canDetectFall; })) << "rode into the crate";
  ASSERT_EQ(bike->RagdollObject->transform().parent(), &bike->transform());
  w.seconds(2.1f);
  ASSERT_TRUE(w.skipCrashReplay()) << "the crash replay comes before the offer";
  w.seconds(60);  // thrown, landed and lying still; the offer waits unanswered
  Transform& hips = *bike->RagdollObject->transform().find("RD_Hips");
  const Vec3 rider = hips.position(), wreck = w.position();
  ASSERT_GT(rider.y, -1.0f) << "the rider lies on the track";
  for (int minute = 1; minute <= 20; ++minute) {
    w.seconds(60);
    SCOPED_TRACE("after " + std::to_string(minute) + " min");
    EXPECT_LT(distance(hips.position(), rider), 0.05f) << "the rider lies where it fell";
    // The braked wreck rocks a little against the crate, back and forth.
    EXPECT_LT(distance(w.position(), wreck), 2.0f) << "the wreck stays by the crate";
  }
}

TEST_F(BikeContacts, AFallSoonAfterACrashIsIgnored) {
  w.place({37.5f, 0, 0});
  ASSERT_TRUE(w.rideUntil([&] { return !bike->canDetectFall; }));
  w.throttle(0);
  w.place({78, 0, 0});
  w.seconds(1.8f);
  EXPECT_LT(w.position().y, -11.0f) << "fell through the fall volume";
  EXPECT_EQ(bike->playerState, PlayerStates::Alive) << "not thrown: the crash disarmed the fall";
  EXPECT_EQ(bike->RagdollObject->transform().parent(), &bike->transform());
  EXPECT_FALSE(revivePanel->activeSelf());
  w.seconds(0.3f);
  EXPECT_TRUE(w.skipCrashReplay()) << "the crash replay comes before the offer";
  EXPECT_TRUE(revivePanel->activeSelf()) << "the crash's two-second revive delay stands";
}

TEST_F(BikeContacts, ACheckpointBecomesTheRespawnPoint) {
  w.place({97, 0, 0});
  Transform& marker = w.scene().find("CheckPoint_1")->transform().child(0);
  ASSERT_TRUE(w.rideUntil([&] { return bike->CurrentCheckPoint.get() == &marker; }));
  w.seconds(0.5f);
  bike->respawn();
  EXPECT_EQ(w.position(), marker.position());
}

TEST_F(BikeContacts, TheFinishCompletesTheLevelOnce) {
  w.place({530, 4, 0});
  ASSERT_TRUE(w.rideUntil([&] { return bus.completes > 0; }));
  EXPECT_EQ(bus.count("GameComplete"), 1);
  EXPECT_FALSE(bike->enabled()) << "the bike stops driving";
  EXPECT_FALSE(colliderOf("LevelComplete").enabled());
  w.seconds(3);
  EXPECT_EQ(bus.completes, 1);
  // Braked, not driven on: it comes to rest on the last stretch instead of riding off its end.
  Vec3 at = bike->transform().position();
  EXPECT_NEAR(bike->object().get<RigidBody>()->velocity().length(), 0, 0.2) << "at x " << at.x;
  EXPECT_GT(at.y, 3.0f);
  EXPECT_LT(at.x, 595.0f);
}

TEST_F(BikeContacts, FourRespawnsAreAllowedAndTheFifthEndsTheRun) {
  for (int i = 1; i <= 4; ++i) {
    bike->respawn();
    // The allowance is checked in the bike's own step and not inside `respawn`, so frames must run
    // before the result can be read.
    w.frames(2);
    EXPECT_EQ(Brio::RetryCountLeft, i);
    EXPECT_TRUE(bike->enabled());
  }
  EXPECT_EQ(bus.ends, 0);
  // The count now passes the four allowed, and the next step ends the run: one end event, one
  // "GameOver" sound and a disabled bike.
  bike->respawn();
  w.frames(2);
  EXPECT_EQ(bus.ends, 1);
  EXPECT_EQ(bus.count("GameOver"), 1);
  EXPECT_TRUE(bike->IsGameOver);
  EXPECT_FALSE(bike->enabled());
  EXPECT_TRUE(INGameUI::Static->GameOverMenu->activeSelf()) << "the HUD opens the game-over panel";
}

TEST_F(BikeContacts, GivingUpOnlyMarksTheRunLost) {
  // Unlike the fifth respawn, this sets the flag and leaves the rest alone: five frames later the
  // bike is still enabled and alive, and no end event has been raised.
  bike->gameover();
  w.frames(5);
  EXPECT_TRUE(bike->IsGameOver);
  EXPECT_TRUE(bike->enabled());
  EXPECT_EQ(bike->playerState, PlayerStates::Alive);
  EXPECT_EQ(bus.ends, 0);
}

}  // namespace
}  // namespace brio
