// The world bend: the shader values it publishes, when its targets flip and the camera roll.
#include <gtest/gtest.h>

#include "engine/render/headless_renderer.h"
#include "fixture/game_world.h"
#include "fixture/headless_world.h"
#include "platform/rendering.h"
#include "riding/CurveController.h"

namespace brio {
namespace {

using test::ContentDir;
using test::GameWorld;

// Builds a scene with a camera pitched by 10 and turned by 20 degrees, so that a roll which
// disturbed either would show, and a curve whose targets are 0.003 and 0.001 with a period of 1 s.
std::string sceneWith(bool canUpdate) {
  return std::string(R"({"objects": [
    {"id": 1, "name": "Main Camera", "tag": "MainCamera", "transform": {"euler": [10, 20, 0]}, "components": [{"type": "Camera"}]},
    {"id": 2, "name": "Curve", "components": [{"type": "CurveController", "EndX": 0.003, "EndY": 0.001,
      "SpeedToChange": 2, "TimeToChange": 1, "Distance": 80, "canUpdate": )") +
         (canUpdate ? "true" : "false") + "}]}]}";
}

class CurveControllerTest : public ::testing::Test {
 protected:
  // The order matters: the scene files must exist before the world opens their folder, and the
  // renderer must be in place before the load, because the curve publishes shader values from its
  // creation on.
  void start(bool canUpdate) {
    dir.writeBuildList({"Bend"});
    dir.writeScene("Bend", sceneWith(canUpdate));
    w = std::make_unique<GameWorld>(dir.path());
    renderer = std::make_unique<HeadlessRenderer>(w->world());
    w->world().setService<Rendering>(renderer.get());
    ASSERT_TRUE(w->load("Bend"));
    curve = w->scene().findObjectOfType<CurveController>();
    camera = &w->scene().find("Main Camera")->transform();
  }
  // The renderer is declared after the world and so is destroyed first; the world must let go of
  // it before that. The world is null if a test never got as far as creating it.
  ~CurveControllerTest() override {
    if (w) w->world().setService<Rendering>(nullptr);
  }
  float shader(const char* name) const { return renderer->globalFloat(name); }
  // Turns an angle such as 358 into -2, so that rolls to either side can be compared with a signed
  // bend.
  float roll() const { return mathf::deltaAngle(0, camera->localEuler().z); }

  ContentDir dir;
  std::unique_ptr<GameWorld> w;
  std::unique_ptr<HeadlessRenderer> renderer;
  CurveController* curve = nullptr;
  Transform* camera = nullptr;
};

TEST_F(CurveControllerTest, WithoutUpdatesTheValuesStayAtTheirTargetsFromCreation) {
  start(false);
  EXPECT_LE(std::abs(curve->startX), 0.002f);
  EXPECT_LE(std::abs(curve->startY), 0.002f);
  w->frames(20);
  EXPECT_FLOAT_EQ(shader("_CurvatureX"), 0.003f);
  EXPECT_FLOAT_EQ(shader("_CurvatureY"), -0.001f);
  EXPECT_FLOAT_EQ(shader("_Dist"), 80);
  // The roll is 2000 degrees per unit of bend, here from startX, so a start within 0.002 rolls the
  // camera by at most 4 degrees.
  EXPECT_NEAR(roll(), curve->startX * 2000, 1e-3);
  EXPECT_NEAR(camera->localEuler().x, 10, 1e-3);  // pitch and yaw are kept
  EXPECT_NEAR(camera->localEuler().y, 20, 1e-3);
}

TEST_F(CurveControllerTest, TargetsFlipEveryPeriodAndTheBendFollows) {
  start(true);
  w->frames(49);  // 1 s after creation, counted from the frame that switched the scene in
  EXPECT_FLOAT_EQ(curve->TargetY, -0.001f);
  w->frames(1);
  EXPECT_FLOAT_EQ(curve->TargetY, 0.001f);
  EXPECT_FLOAT_EQ(curve->TargetX, 0.003f);
  // The two targets flip at different times: Y turned on frame 50, after 1 s, while X holds until
  // frame 200, after 4 s.
  w->frames(149);
  EXPECT_FLOAT_EQ(curve->TargetX, 0.003f);
  w->frames(1);
  EXPECT_FLOAT_EQ(curve->TargetX, -0.003f);
  EXPECT_FLOAT_EQ(shader("_CurvatureX"), curve->CurveX);
  EXPECT_FLOAT_EQ(shader("_CurvatureY"), curve->CurveY);
  EXPECT_GT(curve->CurveX, 0.0029f);  // 4 s at a rate of 2 per second: all but there
  EXPECT_NEAR(roll(), curve->CurveX * 2000, 0.05);
}

}  // namespace
}  // namespace brio
