// The bike's GUI skin: authored on the bike, installed on every immediate-mode GUI pass.
#include <gtest/gtest.h>

#include "engine/render/headless_renderer.h"
#include "fixture/game_world.h"
#include "fixture/headless_world.h"
#include "platform/log.h"
#include "platform/rendering.h"
#include "riding/bikeController.h"

namespace brio {
namespace {

// Draws one label with whatever skin is installed, after the bike in object order.
struct GuiLabelDrawer : Behaviour {
  void onGui() override {
    world().rendering().label(Rect(10, 10, 200, 30), "0 : 12");
  }
};

class BikeSkinTest : public ::testing::Test {
 protected:
  // Splices `bikeFields` straight after the component's type string, so it must be empty or begin
  // with a comma, as in `, "skin": {...}`. Returns false as soon as the load fails, in which case
  // no label drawer exists.
  bool start(const std::string& bikeFields) {
    dir.writeBuildList({"Garage"});
    dir.writeScene("Garage", R"({"objects": [{"id": 1, "name": "Bike", "components": [{"type": "bikeController")" +
                                 bikeFields + "}]}]}");
    w = std::make_unique<test::GameWorld>(dir.path());
    renderer = &w->renderer();
    if (!w->load("Garage")) return false;
    // Created after the load so that it follows the bike; drawn earlier, its label would not show
    // the skin the bike installs in the same pass.
    w->scene().create("Overlay").add<GuiLabelDrawer>();
    return true;
  }

  // Declared before `w`, so it is destroyed after the world that was built on its path.
  test::ContentDir dir;
  std::unique_ptr<test::GameWorld> w;
  // Points into `w`; null until `start` runs.
  HeadlessRenderer* renderer = nullptr;
};

TEST_F(BikeSkinTest, AnAuthoredSkinIsInstalledOnEveryGuiPass) {
  ASSERT_TRUE(start(R"(, "skin": {"label": {"fontSize": 30, "textColor": [1, 0.8, 0, 1], "alignment": "MiddleCenter"}})"));
  const GuiStyle authored{30, Color{1, 0.8f, 0, 1}, TextAnchor::MiddleCenter};
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE(frame);
    renderer->skin = GuiSkin{};  // something else changed the look since the last pass
    w->frames(1);
    EXPECT_EQ(renderer->skin.label, authored);
    // One label even on the third frame: the list does not build up across frames. The assert also
    // guards the index below.
    ASSERT_EQ(renderer->guiLabels().size(), 1u);
    EXPECT_EQ(renderer->guiLabels()[0].style, authored) << "labels drawn after the bike use its skin";
  }
}

TEST_F(BikeSkinTest, WithoutASkinTheInstalledOneStays) {
  ASSERT_TRUE(start(""));
  const GuiSkin other{GuiStyle{18, Color{0, 1, 0, 1}, TextAnchor::LowerRight}};
  renderer->skin = other;
  w->frames(2);
  EXPECT_EQ(renderer->skin, other);
}

TEST_F(BikeSkinTest, AMalformedSkinFailsTheLoadNamingTheField) {
  // Must exist before `start`, since the messages come during the load.
  log::Capture log;
  EXPECT_FALSE(start(R"(, "skin": {"label": {"fontSize": "large"}})"));
  EXPECT_TRUE(log.contains("skin")) << log.text();
  EXPECT_TRUE(log.contains("fontSize")) << log.text();
}

}  // namespace
}  // namespace brio
