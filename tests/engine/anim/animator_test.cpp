// The procedural animator: float channels with their clamp and easing, triggers with their hold,
// poses that hold while paused, and a scene file that authors the channels.
#include "platform/animator.h"

#include <gtest/gtest.h>

#include "fixture/headless_world.h"

namespace brio {
namespace {

// Drives a small rig through its animator and reads the result back from the bones' transforms.
// SetUp loads the scene, runs a frame and keeps pointers into it; the tests then set floats or
// triggers, run frames and compare angles and heights. A frame is 0.02 s of game time, so frame
// counts here stand for durations. The data test at the end builds its own world, because its
// scenes are faulty on purpose.
class AnimatorPose : public ::testing::Test {
 protected:
  void SetUp() override {
    w.writeScene("Rig", R"({"objects": [
      {"id": 1, "name": "Rider", "components": [{"type": "Animator", "blendSpeed": 10, "channels": [
        {"bone": {"object": 2}, "parameter": "posex", "rotate": [20, 0, 0]},
        {"bone": {"object": 2}, "parameter": "posey", "min": 0, "max": 1, "move": [0, -0.1, 0]},
        {"bone": {"object": 3}, "parameter": "FootDown", "isTrigger": true, "hold": 0.5, "rotate": [0, 0, -30]}]}]},
      {"id": 2, "name": "Torso", "parent": 1, "transform": {"position": [0, 1, 0], "euler": [10, 0, 0]}},
      {"id": 3, "name": "Leg", "parent": 1, "transform": {"position": [0.2, 0, 0]}}
    ]})");
    ASSERT_TRUE(w.load("Rig")) << w.logText();
    w.frames(1);
    animator = w.object("Rider").get<Animator>();
    torso = &w.object("Torso").transform();
    leg = &w.object("Leg").transform();
  }
  test::HeadlessWorld w{{"Rig"}};
  // These point into the loaded scene and own nothing; SetUp fills them only once the load has
  // succeeded.
  Animator* animator = nullptr;
  Transform* torso = nullptr;
  Transform* leg = nullptr;
};

TEST_F(AnimatorPose, FloatChannelsOffsetTheRestPoseWithinTheirRangeAndEaseThere) {
  EXPECT_EQ(animator->getFloat("posex"), 0.0f) << "unset parameters read 0";
  const Quat rest = Quat::fromEuler({10, 0, 0});
  EXPECT_LT(angleBetween(torso->localRotation(), rest), 0.01f);

  struct Case {
    float posex, posey;
    float pitch;  // expected
    float height;
  };
  // The rest pitch is 10 and the rest height 1. posex 1 adds 20 degrees, giving 30; posex -3
  // counts as -1, giving -10. posey 1 lowers the torso by 0.1 to 0.9, while -1 is clamped to 0.
  // Each case starts from the pose the one before it settled in.
  for (Case c : {Case{1, 0, 30, 1}, Case{-3, 0, -10, 1}, Case{0, 1, 10, 0.9f}, Case{0, -1, 10, 1}}) {
    animator->setFloat("posex", c.posex);
    animator->setFloat("posey", c.posey);
    w.frames(1);
    float firstFrame = angleBetween(torso->localRotation(), Quat::fromEuler({c.pitch, 0, 0}));
    w.frames(60);
    EXPECT_LT(angleBetween(torso->localRotation(), Quat::fromEuler({c.pitch, 0, 0})), 0.05f) << c.posex << " " << c.posey;
    EXPECT_NEAR(torso->localPosition().y, c.height, 1e-3f) << c.posex << " " << c.posey;
    // In the last case the torso already rests at its target pitch, so its first frame could show
    // no easing.
    if (c.posex != 0 && c.posey == 0) {
      EXPECT_GT(firstFrame, 1.0f) << "eases rather than snaps";
    }
  }
}

TEST_F(AnimatorPose, ATriggerHoldsItsPoseForItsTimeThenLetsGo) {
  animator->setTrigger("FootDown");
  EXPECT_TRUE(animator->isTriggerSet("FootDown"));
  w.frames(1);
  EXPECT_FALSE(animator->isTriggerSet("FootDown")) << "taken by its channel";
  w.frames(19);  // 0.4 s
  EXPECT_GT(animator->channelWeight(2), 0.95f);
  EXPECT_NEAR(leg->localEuler().z, 330, 2);
  // Makes 60 frames, 1.2 s in all: the 0.5 s hold and then 0.7 s to ease back out.
  w.frames(40);
  EXPECT_LT(animator->channelWeight(2), 0.01f);
  EXPECT_LT(angleBetween(leg->localRotation(), Quat::identity()), 0.5f);

  animator->setTrigger("Wave");
  w.frames(3);
  EXPECT_TRUE(animator->isTriggerSet("Wave")) << "no channel hears it, so it stays set";
  animator->resetTrigger("Wave");
  EXPECT_FALSE(animator->isTriggerSet("Wave"));
}

TEST_F(AnimatorPose, APausedGameHoldsThePose) {
  animator->setFloat("posex", 1);
  // Three frames leave the torso partway through its ease, so any blending done during the pause
  // would change the rotation.
  w.frames(3);
  Quat held = torso->localRotation();
  w.world().time().setTimeScale(0);
  w.frames(30);
  EXPECT_EQ(torso->localRotation(), held);
  w.world().time().setTimeScale(1);
  w.frames(30);
  EXPECT_GT(angleBetween(torso->localRotation(), held), 1.0f);
}

TEST(AnimatorData, ChannelsThatCannotPoseAreNamedAndBadValuesRefused) {
  test::HeadlessWorld w({"Loose", "Bad"});
  w.writeScene("Loose", R"({"objects": [
    {"id": 1, "name": "Rider", "components": [{"type": "Animator", "channels": [
      {"bone": {"object": 2}, "parameter": "posex"},
      {"parameter": "posey"},
      {"bone": {"object": 2}, "parameter": "lean", "min": 1, "max": -1}]}]},
    {"id": 2, "name": "Torso", "parent": 1}]})");
  ASSERT_TRUE(w.load("Loose")) << "warnings only";
  // Channels count from 0, and both faults share one line.
  EXPECT_TRUE(w.logged("object \"Rider\" (id 1): Animator: channels[1] has no bone; channels[2] has min above max"))
      << w.logText();
  w.frames(3);  // the loose channels are skipped

  w.writeScene("Bad", R"({"objects": [{"id": 1, "name": "Rider", "components": [{"type": "Animator", "blendSpeed": 0}]}]})");
  // Unlike the channel faults above, a blendSpeed of 0 fails the whole load.
  EXPECT_FALSE(w.load("Bad"));
  EXPECT_TRUE(w.logged("Animator.blendSpeed")) << w.logText();
}

}  // namespace
}  // namespace brio
