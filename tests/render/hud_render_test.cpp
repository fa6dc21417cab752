// The real level, bike and HUD in the window at a desktop and two phone shapes: the ride with the
// tutorial's instructions and without, the results screen and the results after a rewarded video.
// Every label's text fits its rectangle in the real font, and the control icons are drawn. The
// PNGs stay in the build folder (hud_tutorial_*, hud_ride_*, hud_results_*, hud_reward_*) for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "fixture/files.h"
#include "app/register.h"
#include "engine/ads/house_ads.h"
#include "engine/gl/font.h"
#include "hud/INGameUI.h"
#include "render/gl_world.h"
#include "riding/InputController.h"
#include "riding/bikeController.h"

namespace brio {
namespace {

using test::contentFile;

// Lines split at '\n'.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

struct Shape {
  int width, height;
  const char* name;
};

class HudRender : public ::testing::TestWithParam<Shape> {
 protected:
  void SetUp() override {
    registerAllTypes(Registry::instance());
    bikeController::instance = {};
    InputController::Static = {};
    INGameUI::Static = {};
    Brio::RetryCountLeft = 0;
    gl = std::make_unique<test::GlWorld>(GetParam().width, GetParam().height, true);
    ASSERT_TRUE(gl->error().empty()) << gl->error();
    ASSERT_TRUE(gl->loadGameLevel("AirportLevel_1")) << gl->h().logText();
  }
  test::Picture shoot(const std::string& what) {
    test::Picture p;
    EXPECT_TRUE(test::screenshot(gl->h(), "hud_" + what + "_" + GetParam().name + ".png", p));
    return p;
  }

  // Every label drawn now fits its rectangle at its drawn size, and the screen.
  void expectTextsFit() {
    std::string error;
    std::unique_ptr<gl::Font> font = gl::Font::load(GlRenderer::kDefaultFont, error);
    ASSERT_TRUE(font) << error;
    int checked = 0;
    for (const auto& o : gl->h().scene().objects()) {
      Text* label = o->get<Text>();
      if (!label || !label->visible() || label->text.empty()) continue;
      // What shows of the label's rectangle: the part on the screen.
      Rect r = label->rectTransform()->screenRect();
      const float left = std::max(r.x, 0.0f), right = std::min(r.max().x, static_cast<float>(GetParam().width));
      r = {left, r.y, right - left, r.height};
      const float px = static_cast<float>(label->fontSize) * label->rectTransform()->canvas()->scaleFactor();
      std::vector<std::string> lines = linesOf(label->text);
      for (const std::string& line : lines) EXPECT_LE(font->width(line, px), r.width + 1) << o->name() << ": " << line;
      EXPECT_LE(font->lineHeight(px) * static_cast<float>(lines.size()), r.height + 1) << o->name();
      ++checked;
    }
    EXPECT_GT(checked, 5);
  }
  // The icon's white is there, and no placeholder of a missing texture.
  void expectIconDrawn(const test::Picture& p, const char* name) {
    Rect r = gl->h().object(name).get<RectTransform>()->screenRect();
    int white = 0, magenta = 0, all = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.max().y); ++y) {
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.max().x); ++x, ++all) {
        Color c = p.at(x, y);
        white += c.r > 0.75f && c.g > 0.75f && c.b > 0.75f;
        magenta += c.r > 0.6f && c.b > 0.6f && c.g < 0.3f;
      }
    }
    EXPECT_GT(white, all / 20) << name;
    EXPECT_EQ(magenta, 0) << name;
  }

  std::unique_ptr<test::GlWorld> gl;
};

TEST_P(HudRender, TheRideTheResultsAndTheResultsAfterAReward) {
  gl->h().frames(50);
  InputController* input = gl->h().scene().findObjectOfType<InputController>();
  ASSERT_NE(input, nullptr);
  input->OnUpwardKeyPress();
  gl->h().frames(70);
  ASSERT_TRUE(bikeController::instance);
  ASSERT_TRUE(gl->h().object("Instructions").activeInHierarchy());
  shoot("tutorial");
  expectTextsFit();
  // Off the throttle before the first kicker: held through it, the bike lands on its nose, and
  // the revive offer would cover the controls.
  input->OnUpwardAndDownwardKeyRelease();
  gl->h().frames(250);
  ASSERT_FALSE(gl->h().object("Instructions").activeInHierarchy());
  test::Picture ride = shoot("ride");
  for (const char* icon : {"LeanBackIcon", "LeanForwardIcon", "BrakeIcon", "AccelerateIcon", "PauseIcon"}) {
    expectIconDrawn(ride, icon);
  }

  BrioEvents::OnGameComplete.raise(Sender(), {});
  gl->h().frames(10);
  ASSERT_TRUE(gl->h().object("WatchGift").activeInHierarchy());
  gl->h().object("NewBest").setActive(true);  // for the look and the fit: nothing sets it yet
  shoot("results");
  expectTextsFit();

  gl->h().object("WatchGift").get<Button>()->click();
  gl->h().frames(2 * 50);
  ASSERT_TRUE(gl->h().object("Cover").activeInHierarchy());
  shoot("video");
  expectTextsFit();
  gl->h().frames(4 * 50);
  EXPECT_FALSE(gl->h().object("WatchGift").activeInHierarchy());
  shoot("reward");
  expectTextsFit();
}

INSTANTIATE_TEST_SUITE_P(Shapes, HudRender,
                         ::testing::Values(Shape{1280, 720, "1280x720"}, Shape{720, 1280, "720x1280"},
                                           Shape{1280, 576, "1280x576"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brio
