// The follow camera: tracking, the height limit, field of view and throttle yaw; the shake.
#include <gtest/gtest.h>

#include <cmath>

#include "fixture/game_world.h"
#include "fixture/riding_world.h"
#include "fixture/small_level.h"
#include "platform/rendering.h"
#include "riding/CameraController.h"
#include "riding/CameraShake.h"
#include "riding/InputController.h"

namespace brio {
namespace {

using test::GameWorld;

class CameraControllerTest : public ::testing::Test {
 protected:
  CameraControllerTest() {
    input = w.scene().create("Input").add<InputController>();
    bike = &w.scene().create("Bike").transform();
    SceneObject& rig = w.scene().create("Rig");
    camera = rig.add<Camera>();
    cam = rig.add<CameraController>();
    cam->offset = {1, 2, -10};
    cam->target = Ref<Transform>(bike);
    cam->HeightLag = 0;  // the height matched at once, but where a test asks for the lag
    w.frames(1);
  }
  // One frame at `fps` with the bike at `at`, then the update the bike makes.
  void frame(Vec3 at, int fps = 50) {
    bike->setPosition(at);
    w.frames(1, fps);
    cam->UpdateCam();
  }
  Vec3 rig() const { return cam->transform().position(); }

  GameWorld w;
  InputController* input = nullptr;
  Transform* bike = nullptr;
  Camera* camera = nullptr;
  CameraController* cam = nullptr;
};

TEST_F(CameraControllerTest, TracksTheBikeAndWithoutALagMatchesItsHeightInEveryFrame) {
  EXPECT_EQ(cam->transform().localEuler(), (Vec3{0, 34, 0}));
  for (int i = 0; i < 30; ++i) {
    Vec3 at{static_cast<float>(i), 3.0f + 0.2f * static_cast<float>(i), 0.5f};
    frame(at, 30);
    EXPECT_FLOAT_EQ(rig().y, at.y + 2);
    EXPECT_FLOAT_EQ(rig().x, at.x + 1);
    EXPECT_FLOAT_EQ(rig().z, -9.5f);
  }
}

// A first-order lag, the same at any frame rate: 63 % of a step in height after one lag's time;
// x and z still exact. A respawn catches up at once.
TEST_F(CameraControllerTest, TheHeightTrailsTheBikeByItsLagAtAnyFrameRate) {
  for (int fps : {30, 60, 144}) {
    SCOPED_TRACE(testing::Message() << fps << " fps");
    cam->HeightLag = 0.35f;
    BrioEvents::OnPlayerRespawn.raise(Sender(), EventArgs{});
    frame({0, 0, 0}, fps);
    EXPECT_FLOAT_EQ(rig().y, 2) << "caught up at the respawn";
    const int frames = static_cast<int>(std::lround(0.35f * static_cast<float>(fps)));
    for (int i = 0; i < frames; ++i) frame({static_cast<float>(i), 10, 0}, fps);
    EXPECT_NEAR(rig().y, 2 + 10 * (1 - std::exp(-1.0f)), 0.25f);
    EXPECT_FLOAT_EQ(rig().x, static_cast<float>(frames - 1) + 1);
    for (int i = 0; i < 5 * fps; ++i) frame({0, 10, 0}, fps);
    EXPECT_NEAR(rig().y, 12, 1e-3) << "and settles";
  }
}

TEST_F(CameraControllerTest, FieldOfViewWidensWithHeight) {
  for (auto [height, fov] : {std::pair{7.5f, 62.5f}, {-3.0f, 55.0f}, {0.0f, 55.0f}, {15.0f, 70.0f}, {40.0f, 70.0f}}) {
    frame({0, height, 0});
    EXPECT_FLOAT_EQ(camera->fieldOfView, fov) << "at height " << height;
  }
}

TEST_F(CameraControllerTest, ThrottleChoosesTheYawAndTheRigTurnsTowardsIt) {
  for (auto [throttle, yaw] : {std::pair{1.0f, 34.0f}, {-1.0f, -20.0f}, {0.0f, 28.0f}, {0.1f, 28.0f}, {-0.1f, 28.0f}}) {
    input->VerticalAxis = throttle;
    cam->UpdateCam();
    EXPECT_EQ(cam->rotAngle, yaw) << "throttle " << throttle;
  }
  input->targetVerticalAxis = -1;  // published to VerticalAxis every frame
  for (int i = 0; i < 200; ++i) frame({0, 1, 0});
  EXPECT_NEAR(mathf::deltaAngle(cam->transform().localEuler().y, -20), 0, 0.01);
}

TEST_F(CameraControllerTest, StopsBelowTheHeightLimitUntilARespawn) {
  cam->offset = {0, 0, -10};
  frame({0, 1, 0});
  frame({0, -2, 0});
  EXPECT_EQ(cam->followPlayer, followplayerState::Follow);  // the rig was still above the limit
  frame({0, -5, 0});  // now below it: stops, and still finishes this update
  EXPECT_EQ(cam->followPlayer, followplayerState::Stop);
  EXPECT_EQ(rig(), (Vec3{0, -5, -10}));
  frame({5, -8, 0});
  EXPECT_EQ(rig(), (Vec3{0, -5, -10}));
  BrioEvents::OnPlayerRespawn.raise(Sender(), EventArgs{});
  EXPECT_EQ(cam->followPlayer, followplayerState::Follow);
  frame({5, 3, 0});
  EXPECT_EQ(rig(), (Vec3{5, 3, -10}));
}

// After every fall the bike sets Stop while the rig is still high: the next update only resumes
// (it does not move the rig that frame); a rig already below the limit stays put.
TEST_F(CameraControllerTest, AStopWithTheRigAboveTheLimitResumesOnTheNextUpdate) {
  struct Case {
    float rigHeight;
    bool resumes;
  };
  for (Case c : {Case{2, true}, Case{-1.2f, true}, Case{-1.3f, false}, Case{-4, false}}) {
    SCOPED_TRACE(testing::Message() << "rig at " << c.rigHeight);
    cam->transform().setPosition({0, c.rigHeight, -10});
    cam->followPlayer = followplayerState::Stop;
    frame({7, 5, 0});
    EXPECT_EQ(cam->followPlayer, c.resumes ? followplayerState::Follow : followplayerState::Stop);
    EXPECT_EQ(rig(), (Vec3{0, c.rigHeight, -10})) << "nothing else happens in that update";
    frame({7, 5, 0});
    if (c.resumes) {
      EXPECT_EQ(rig(), (Vec3{8, 7, -10})) << "following again from the next update";
    } else {
      EXPECT_EQ(rig(), (Vec3{0, c.rigHeight, -10}));
    }
  }
}

TEST_F(CameraControllerTest, ReactivatingKeepsOneRespawnSubscription) {
  size_t before = BrioEvents::OnPlayerRespawn.subscriberCount();
  cam->object().setActive(false);
  EXPECT_EQ(BrioEvents::OnPlayerRespawn.subscriberCount(), before - 1);
  cam->object().setActive(true);
  cam->object().setActive(false);
  cam->object().setActive(true);
  EXPECT_EQ(BrioEvents::OnPlayerRespawn.subscriberCount(), before);
}

// How far ahead of the bike the screen shows the track: the first point of the track's middle
// line, on a flat, that falls off the screen, in metres ahead of the bike.
float trackAheadInView(const Camera& camera, const Device& device, Vec3 bike) {
  constexpr float kStep = 0.25f, kFar = 400;
  for (float s = 0; s < kFar; s += kStep) {
    const Vec3 p = camera.worldToScreenPoint({bike.x + s, 0, 0});
    if (p.z <= 0 || p.x < 0 || p.x > static_cast<float>(device.screenWidth()) || p.y < 0 ||
        p.y > static_cast<float>(device.screenHeight())) {
      return s;
    }
  }
  return kFar;
}

// At top speed on the flat, with the throttle held, the screen shows at least two seconds of
// track ahead, on a desktop window and on a phone held sideways. Before: 19 m, 1.1 s.
TEST(CameraAhead, AtTopSpeedTheScreenShowsAtLeastTwoSecondsOfTrackAhead) {
  test::LevelContent content({"TestLevel_1"});
  content.write("levels/TestLevel_1.level", "area Airport\nstars 30 40 50\nrunup 20\nflat 900\nfinish 880\n");
  for (auto [width, height] : {std::pair{1280, 720}, {844, 390}}) {
    SCOPED_TRACE(testing::Message() << width << " x " << height);
    test::RidingWorld w(content.path());
    w.world().device().setScreenSize(width, height);
    ASSERT_TRUE(w.startRun("TestLevel_1"));
    w.throttle(1);
    w.seconds(8);
    const float top = w.bike()->MaxMoveVel;
    ASSERT_NEAR(w.body().velocity().x, top, 0.3f) << "at top speed";
    const float ahead = trackAheadInView(*Camera::main(w.world()), w.world().device(), w.position());
    std::printf("%d x %d: %.1f m of track ahead, %.2f s at %.1f m/s\n", width, height, ahead, ahead / top, top);
    EXPECT_GE(ahead / top, 2.0f) << ahead << " m ahead at " << top << " m/s";
  }
}

TEST(CameraShakeTest, ShakesWithinItsRadiusAtNormalSpeedThenReturns) {
  GameWorld w;
  SceneObject& o = w.scene().create("Cam");
  o.transform().setLocalPosition({1, 2, 3});
  CameraShake& shake = *o.add<CameraShake>();
  CameraShake::shake = 0.5f;
  w.world().time().setTimeScale(0.5f);
  w.frames(10);
  EXPECT_EQ(o.transform().localPosition(), (Vec3{1, 2, 3}));  // held only at time scale 1
  EXPECT_EQ(CameraShake::shake, 0.5f);
  w.world().time().setTimeScale(1);
  bool moved = false;
  for (int i = 0; i < 20; ++i) {
    w.frames(1);
    Vec3 d = o.transform().localPosition() - Vec3{1, 2, 3};
    EXPECT_LE(d.length(), shake.shakeAmount + 1e-5f);
    moved = moved || d.length() > 0;
  }
  EXPECT_TRUE(moved);
  w.frames(10);  // 0.5 s at a decrease factor of 1 is over
  EXPECT_EQ(o.transform().localPosition(), (Vec3{1, 2, 3}));
  EXPECT_EQ(CameraShake::shake, 0.0f);
}

}  // namespace
}  // namespace brio
