// The bike's dust and sparks and the finish's celebration on the real level, bike and physics:
// they come at the moments a player sees (a landing after a jump, a crash into an obstacle, the
// finish), where those happen, and not otherwise.
#include <gtest/gtest.h>

#include "fixture/bus_recorder.h"
#include "fixture/riding_world.h"
#include "riding/BikeEffects.h"
#include "riding/FinishCelebration.h"

namespace brio {
namespace {

class Effects : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(w.startRun());
    effects = w.bike()->object().get<BikeEffects>();
    ASSERT_NE(effects, nullptr);
    ASSERT_TRUE(effects->Dust && effects->Sparks);
    // The spawn drops the bike onto the start: that dust has settled by now.
    w.seconds(1.2f);
    ASSERT_TRUE(effects->Dust->particles().empty());
  }
  bool grounded() {
    for (WheelCollider* wheel : w.bike()->object().getAllInChildren<WheelCollider>()) {
      if (wheel->isGrounded()) return true;
    }
    return false;
  }
  const std::vector<Particle>& dust() { return effects->Dust->particles(); }
  const std::vector<Particle>& sparks() { return effects->Sparks->particles(); }

  test::RidingWorld w;
  BikeEffects* effects = nullptr;
};

TEST_F(Effects, LandingAfterTheJumpOverThePitRaisesDustWhereTheWheelsTouch) {
  w.place({52, 0.2f, 0});
  w.body().setVelocity({14, 0, 0});
  w.throttle(1);
  for (int i = 0; i < 200 && w.position().x < 78; ++i) w.frames(1);
  ASSERT_FALSE(grounded()) << "in the air over the pit";
  EXPECT_TRUE(dust().empty()) << "none while flying";
  for (int i = 0; i < 100 && !grounded(); ++i) w.frames(1);
  ASSERT_TRUE(grounded()) << "landed at x " << w.position().x;
  w.frames(1);
  ASSERT_GE(dust().size(), static_cast<size_t>(effects->DustCount / 2));
  for (const Particle& p : dust()) {
    EXPECT_NEAR(p.position.x, w.position().x, 2.5f) << "at the bike";
    EXPECT_GT(p.position.y, -0.5f) << "on the landing, not in the pit";
    EXPECT_LT(p.position.y, 2.5f);
  }
  EXPECT_TRUE(sparks().empty());
}

TEST_F(Effects, OnlyADropLongerThanTheMinimumAirTimeRaisesDust) {
  struct Case {
    float height;  // of the bike's origin over the flat run-up
    bool dusty;
  };
  for (Case c : {Case{0.35f, false}, Case{2.5f, true}}) {
    SCOPED_TRACE(c.height);
    effects->Dust->clear();
    w.place({10, c.height, 0});
    w.frames(1);
    ASSERT_FALSE(grounded()) << "a drop";
    w.seconds(1.5f);
    ASSERT_TRUE(grounded());
    EXPECT_EQ(!dust().empty(), c.dusty);
  }
}

TEST_F(Effects, ACrashIntoACrateThrowsSparksAtTheCrateAndAFallThrowsNone) {
  w.place({37.5f, 0.1f, 0});
  w.throttle(1);
  for (int i = 0; i < 150 && w.bike()->canDetectFall; ++i) {
    w.frames(1);
    ASSERT_TRUE(sparks().empty()) << "none before the crash";
  }
  ASSERT_FALSE(w.bike()->canDetectFall) << "rode into the crate";
  w.frames(2);
  ASSERT_GE(sparks().size(), static_cast<size_t>(effects->SparkCount));
  const Vec3 crate = w.object("Crate_AfterKicker").transform().position();
  for (const Particle& p : sparks()) EXPECT_LT(distance(p.position, crate), 1.5f);
  size_t shower = sparks().size();
  w.seconds(1);
  EXPECT_LT(sparks().size(), shower) << "they die down";

  w.bike()->respawn();
  w.seconds(1.5f);
  effects->Sparks->clear();
  w.place({77.4f, 1, 0});  // over the first pit, at rest, clear of the crate in it
  w.throttle(0);
  for (int i = 0; i < 300 && w.bike()->canDetectFall; ++i) w.frames(1);
  ASSERT_FALSE(w.bike()->canDetectFall) << "fell into the pit";
  w.frames(5);
  EXPECT_TRUE(sparks().empty());
}

TEST_F(Effects, TheFinishSetsOffRoundsOfFireworksAndConfettiThatAPauseHolds) {
  FinishCelebration* party = w.scene().findObjectOfType<FinishCelebration>();
  ASSERT_NE(party, nullptr);
  ASSERT_TRUE(party->Fireworks && party->Confetti);
  test::BusRecorder done{BrioEvents::OnGameComplete};
  w.place({498, 0.2f, 0});
  w.body().setVelocity({12, 0, 0});
  w.throttle(1);
  for (int i = 0; i < 400 && done.count() == 0; ++i) {
    ASSERT_TRUE(done.count() > 0 || party->Fireworks->particles().empty()) << "nothing before the finish";
    w.frames(1);
  }
  ASSERT_EQ(done.count(), 1) << "crossed the finish";
  w.frames(1);
  EXPECT_GE(party->Fireworks->particles().size(), static_cast<size_t>(party->SparksPerBurst));
  EXPECT_GE(party->Confetti->particles().size(), static_cast<size_t>(party->ConfettiPerRound));
  // Bursts go off over the line, inside the area they are given.
  const Vec3 centre = party->transform().position();
  for (const Particle& p : party->Fireworks->particles()) {
    EXPECT_LE(std::fabs(p.position.x - centre.x), party->BurstArea.x / 2 + 0.5f);
  }

  w.world().time().setTimeScale(0);
  size_t held = party->Fireworks->particles().size();
  w.seconds(3);
  EXPECT_EQ(party->Fireworks->particles().size(), held);
  EXPECT_TRUE(party->celebrating()) << "the rounds wait";
  w.world().time().setTimeScale(1);
  w.seconds(party->Interval * static_cast<float>(party->Rounds) + 0.1f);
  EXPECT_FALSE(party->celebrating());
  EXPECT_GT(party->Fireworks->particles().size(), held) << "later rounds added to the first";
}

}  // namespace
}  // namespace brio
