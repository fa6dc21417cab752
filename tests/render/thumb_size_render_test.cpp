// The game on the small phones' screens, in CSS pixels (the window is the page's viewport): every
// touch target of the HUD's states and of the menu's panels at least 44 px on its short side and
// every text at least 12 px, fitting its rectangle in the real font; and the riding pads readable
// on the lightest and the darkest ground of every area. Each shape's measures are written to
// thumb_sizes_hud_WxH.txt and thumb_sizes_menu_WxH.txt in the build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/register.h"
#include "autorider/AutoRider.h"
#include "core/BrioButton.h"
#include "core/Menus.h"
#include "core/SaveKeys.h"
#include "engine/gl/font.h"
#include "fixture/files.h"
#include "hud/INGameUI.h"
#include "platform/ads.h"
#include "render/gl_world.h"
#include "riding/InputController.h"
#include "riding/bikeController.h"

namespace brio {
namespace {

constexpr float kTarget = 44, kText = 12;  // CSS pixels

// Not the game's own: the advert network's standard 320 x 50 banner with the house advert's
// line, and the developer's frame-rate overlay, which release builds hide.
bool notTheGames(const SceneObject& o) {
  for (const Transform* t = &o.transform(); t; t = t->parent()) {
    const std::string& n = t->object().name();
    if (n == "Banner" || n == "FPSCounter") return true;
  }
  return false;
}

bool onScreen(Rect r, Vec2 screen) {
  return r.width > 0 && r.height > 0 && r.max().x > 1 && r.max().y > 1 && r.x < screen.x - 1 && r.y < screen.y - 1;
}

struct Measured {
  std::string where, name;
  float px;
};

class ThumbSize : public ::testing::TestWithParam<std::pair<int, int>> {
 protected:
  Vec2 screen() const { return {static_cast<float>(GetParam().first), static_cast<float>(GetParam().second)}; }
  std::string shape() const { return std::to_string(GetParam().first) + "x" + std::to_string(GetParam().second); }

  // Every touch target and text drawn in `world` now, under the label `where`.
  void measure(test::GlWorld& gl, const std::string& where) {
    gl.h().frames(2);
    std::string error;
    static std::unique_ptr<gl::Font> font = gl::Font::load(GlRenderer::kDefaultFont, error);
    ASSERT_TRUE(font) << error;
    int seen = 0;
    for (const auto& o : gl.h().scene().objects()) {
      if (!o->activeInHierarchy() || notTheGames(*o)) continue;
      RectTransform* rt = o->get<RectTransform>();
      if (!rt || !rt->canvas()) continue;
      const Rect r = rt->screenRect();
      if (!onScreen(r, screen())) continue;
      const bool touch = (o->get<Selectable>() && o->get<Selectable>()->enabled()) || o->get<BrioButton>();
      // A whole-screen catcher (a skip area) is as big as a target gets.
      if (touch && !(r.width >= screen().x * 0.9f && r.height >= screen().y * 0.9f)) {
        targets.push_back({where, o->name(), std::min(r.width, r.height)});
        ++seen;
        // Wholly on screen: a thumb cannot reach what the edge cuts off.
        EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.max().x <= screen().x + 0.5f && r.max().y <= screen().y + 0.5f)
            << where << ": " << o->name() << " reaches off the screen: " << r.x << "," << r.y << " " << r.width << "x" << r.height;
      }
      Text* label = o->get<Text>();
      if (label && label->visible() && !label->text.empty() && label->drawColor().a > 0.05f) {
        const float px = static_cast<float>(label->fontSize) * rt->canvas()->scaleFactor();
        // Drawn at that size, every line fits its rectangle in the real font: nothing is squeezed.
        std::stringstream lines(label->text);
        for (std::string line; std::getline(lines, line);) {
          EXPECT_LE(font->width(line, px), r.width + 1) << where << ": " << o->name() << ": " << line;
        }
        texts.push_back({where, o->name() + " \"" + label->text.substr(0, label->text.find('\n')) + "\"", px});
        ++seen;
      }
    }
    EXPECT_GT(seen, 0) << where << ": nothing measured";
  }

  void expectAllLargeEnough(const std::string& part) {
    std::ofstream table("thumb_sizes_" + part + "_" + shape() + ".txt");
    table << "kind\twhere\tname\tCSS px\n";
    auto report = [&](const char* kind, const std::vector<Measured>& all, float least) {
      std::vector<Measured> sorted = all;
      std::sort(sorted.begin(), sorted.end(), [](const Measured& a, const Measured& b) { return a.px < b.px; });
      for (const Measured& m : sorted) {
        table << kind << "\t" << m.where << "\t" << m.name << "\t" << std::round(m.px * 10) / 10 << "\n";
        EXPECT_GE(m.px + 0.05f, least) << kind << " in " << m.where << ": " << m.name << " is " << m.px << " px";
      }
    };
    report("target", targets, kTarget);
    report("text", texts, kText);
  }

  std::vector<Measured> targets, texts;
};

TEST_P(ThumbSize, EveryHudStateHasThumbSizedTargetsAndReadableTexts) {
  registerAllTypes(Registry::instance());
  bikeController::instance = {};
  InputController::Static = {};
  INGameUI::Static = {};
  Brio::RetryCountLeft = 0;
  test::GlWorld gl(GetParam().first, GetParam().second, true);
  ASSERT_TRUE(gl.error().empty()) << gl.error();
  ASSERT_TRUE(gl.startRide("AirportLevel_1")) << gl.h().logText();
  gl.h().frames(50);
  measure(gl, "ride");
  // Every other state the HUD shows, one at a time over the ride.
  for (const char* panel : {"ResumeMenu", "RevivePanel", "GameOverMenu", "PracticeCrash", "ReplayViewer",
                            "CrashReplayBanner", "ShowMeHowBanner", "NoAdsAvailable"}) {
    SceneObject& p = gl.h().object(panel);
    p.setActive(true);
    measure(gl, panel);
    p.setActive(false);
  }
  gl.h().object("PracticeBar").setActive(true);
  measure(gl, "practice");
  gl.h().object("PracticeBar").setActive(false);
  BrioEvents::OnGameComplete.raise(Sender(), {});
  gl.h().frames(10);
  measure(gl, "results, gift offer");
  gl.h().object("Gift").setActive(false);
  gl.h().object("ResultButtons").setActive(true);
  measure(gl, "results");
  expectAllLargeEnough("hud");
}

TEST_P(ThumbSize, EveryMenuPanelHasThumbSizedTargetsAndReadableTexts) {
  registerAllTypes(Registry::instance());
  Menus::set(MenuStates::mainMenu, MenuStates::mainMenu);
  test::GlWorld gl(GetParam().first, GetParam().second, false, {"MainMenu", "AirportLevel_1", "AirportLevel_2"});
  ASSERT_TRUE(gl.error().empty()) << gl.error();
  gl.copyGameContent();
  gl.h().writeScene("MainMenu", test::contentFile("scenes/MainMenu.json"));
  for (const char* level : {"AirportLevel_1", "AirportLevel_2"}) {
    gl.h().content().write(std::string("levels/") + level + ".level", test::contentFile("levels/AirportLevel_1.level"));
  }
  // A finished first level: stars, an open second level with its practice, a locked third.
  SaveKeys::Level_(1).write(gl.world().settings(), 2);
  SaveKeys::levelStars("AirportLevel_1").write(gl.world().settings(), 2);
  ASSERT_TRUE(gl.h().load("MainMenu")) << gl.h().logText();
  gl.h().frames(40);
  const char* panels[] = {"MainMenuPanel", "PlayerSelection", "PurchacePopUp", "InsufficientFundPopUp", "LevelSelection",
                          "AirportMenu", "JungleMenu", "WaterLevels", "SkyLevels", "ControllerSelection", "Credits",
                          "ExitMenu", "Garage", "StorePoorPopUp", "ThemeMenu", "FreeCurrency", "NoAdsAvailable"};
  for (const char* panel : panels) gl.h().object(panel).setActive(false);
  auto open = [&](const char* panel) {
    SceneObject& p = gl.h().object(panel);
    p.setActive(true);
    gl.h().frames(40);  // its slide in
    return &p;
  };
  for (const char* panel : panels) {
    SceneObject* p = open(panel);
    measure(gl, panel);
    if (std::string(panel) == "AirportMenu") {
      // The grid's other two modes: the practice buttons, and the best runs (one shown by hand).
      for (const char* mode : {"PracticeMode", "ReplayMode"}) {
        gl.h().object(mode).get<Button>()->click();
        if (std::string(mode) == "ReplayMode") p->transform().find("Levels/AirportLevel_1/ReplayLayer/ReplayBest")->object().setActive(true);
        gl.h().frames(2);
        measure(gl, std::string(panel) + ", " + mode);
      }
    }
    if (std::string(panel) == "LevelSelection") {
      gl.h().object("VideoUnlockLevel").setActive(true);
      measure(gl, "VideoUnlockLevel");
      gl.h().object("VideoUnlockLevel").setActive(false);
    }
    if (std::string(panel) == "Garage") {
      gl.h().object("StorePage").setActive(true);
      gl.h().frames(2);
      measure(gl, "StorePage");
      gl.h().object("StorePage").setActive(false);
    }
    if (std::string(panel) == "ThemeMenu") {
      gl.h().object("AirportLevels").setActive(true);
      gl.h().frames(2);
      measure(gl, "ThemeMenu, levels");
    }
    p->setActive(false);
  }
  // A house advert's video over the menu, with its close button.
  open("FreeCurrency");
  Ads& ads = gl.world().ads();
  for (int i = 0; i < 200 && !ads.isRewardedVideoAvailable(); ++i) gl.h().frames(1);
  BrioButton::buttonUp.raise(Sender("Watch"), {});
  gl.h().frames(40);
  ASSERT_TRUE(ads.coversScreen());
  ASSERT_TRUE(gl.h().object("AdClose").activeInHierarchy());
  measure(gl, "house advert");
  expectAllLargeEnough("menu");
}

INSTANTIATE_TEST_SUITE_P(Phones, ThumbSize, ::testing::Values(std::pair{667, 375}, std::pair{844, 390}),
                         [](const auto& info) {
                           return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

// Relative luminance of an sRGB colour, and the contrast ratio of two of them.
float luminance(Color c) {
  auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}
float contrast(Color a, Color b) {
  const float la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

struct AreaLevel {
  const char* area;
  const char* level;
};
const AreaLevel kAreas[] = {
    {"Airport", "AirportLevel_1"}, {"Jungle", "ForestLevel_21"}, {"Water", "WaterLevel_41"}, {"Sky", "SkyLevel_61"}};
const char* const kPads[] = {"LeanBack", "LeanForward", "Brake", "Accelerate", "Pause"};

// The lightest and the darkest ground the pads lie on: the picture's bottom band, where they
// sit, and its top band, under pause and sound, without the HUD's own graphics; the 2nd and 98th
// percentiles of luminance, so that a stray pixel does not count.
std::pair<Color, Color> groundRange(test::GlWorld& gl, const test::Picture& p) {
  std::vector<Rect> hud;
  for (const auto& o : gl.h().scene().objects()) {
    Graphic* g = o->get<Graphic>();
    if (g && g->visible() && g->drawColor().a > 0.05f && g->rectTransform()) hud.push_back(g->rectTransform()->screenRect());
  }
  std::vector<std::pair<float, Color>> ground;
  for (int y = 0; y < p.height; y += 2) {
    if (y > p.height * 0.3f && y < p.height * 0.8f) continue;
    for (int x = 0; x < p.width; x += 2) {
      const bool covered = std::any_of(hud.begin(), hud.end(), [&](Rect r) {
        return x >= r.x && x <= r.max().x && y >= r.y && y <= r.max().y;
      });
      if (!covered) ground.push_back({luminance(p.at(x, y)), p.at(x, y)});
    }
  }
  std::sort(ground.begin(), ground.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  if (ground.empty()) return {};
  return {ground[ground.size() * 98 / 100].second, ground[ground.size() * 2 / 100].second};
}

TEST(PadContrast, ThePadsReadOnTheLightestAndTheDarkestGroundOfEveryArea) {
  for (const AreaLevel& a : kAreas) {
    SCOPED_TRACE(a.area);
    registerAllTypes(Registry::instance());
    bikeController::instance = {};
    InputController::Static = {};
    INGameUI::Static = {};
    Brio::RetryCountLeft = 0;
    test::GlWorld gl(667, 375, true);
    ASSERT_TRUE(gl.error().empty()) << gl.error();
    ASSERT_TRUE(gl.loadGameLevel(a.level)) << gl.h().logText();
    AutoRider rider;
    for (int i = 0; i < 6 * 50; ++i) {
      if (bikeController::instance && InputController::Static) rider.drive(*bikeController::instance, *InputController::Static);
      gl.h().frames(1, 50);
    }
    ASSERT_TRUE(gl.h().object("HUDPanel").activeInHierarchy());
    test::Picture ride;
    ASSERT_TRUE(test::screenshot(gl.h(), std::string("pads_") + a.area + ".png", ride));
    const auto [lightest, darkest] = groundRange(gl, ride);

    // The same HUD over a plain ground of each colour: the level's own meshes and sky put away.
    Camera& camera = *Camera::main(gl.world());
    camera.clearToSky = false;
    for (const auto& o : gl.h().scene().objects()) {
      for (MeshRenderer* m : o->getAll<MeshRenderer>()) m->setEnabled(false);
    }
    for (auto [which, ground] : {std::pair{"lightest", lightest}, std::pair{"darkest", darkest}}) {
      SCOPED_TRACE(which);
      camera.backgroundColor = {ground.r, ground.g, ground.b, 1};
      test::Picture p;
      ASSERT_TRUE(test::screenshot(gl.h(), std::string("pads_") + a.area + "_" + which + ".png", p));
      const Color g = camera.backgroundColor;
      auto standsOut = [&](int x, int y) { return contrast(p.at(x, y), g) >= 3; };  // the usual least for controls
      for (const char* pad : kPads) {
        // Its outline reads all round: every line across the pad's middle meets, in its outer
        // sixth on both sides, a pixel that stands out from the ground (the dark rim on light
        // ground, the white line on dark); and its icon stands out too.
        const Rect r = gl.h().object(pad).get<RectTransform>()->screenRect();
        const int x0 = static_cast<int>(r.x), x1 = static_cast<int>(r.max().x) - 1;
        const int y0 = static_cast<int>(r.y), y1 = static_cast<int>(r.max().y) - 1;
        const int band = static_cast<int>(r.width / 6);
        int gaps = 0;
        for (int k = 0; k < band * 2; ++k) {
          const int y = y0 + static_cast<int>(r.height * (0.2f + 0.6f * static_cast<float>(k) / static_cast<float>(band * 2)));
          const int x = x0 + static_cast<int>(r.width * (0.2f + 0.6f * static_cast<float>(k) / static_cast<float>(band * 2)));
          bool left = false, right = false, bottom = false, top = false;
          for (int d = 0; d < band; ++d) {
            left |= standsOut(x0 + d, y), right |= standsOut(x1 - d, y);
            bottom |= standsOut(x, y0 + d), top |= standsOut(x, y1 - d);
          }
          gaps += !left + !right + !bottom + !top;
        }
        EXPECT_EQ(gaps, 0) << pad << " on " << g.r << " " << g.g << " " << g.b << ": its outline fades into the ground";
        const Rect icon = gl.h().object(std::string(pad) + "Icon").get<RectTransform>()->screenRect();
        int shown = 0, all = 0;
        for (int y = static_cast<int>(icon.y); y < static_cast<int>(icon.max().y); ++y) {
          for (int x = static_cast<int>(icon.x); x < static_cast<int>(icon.max().x); ++x, ++all) shown += standsOut(x, y);
        }
        EXPECT_GE(shown, all / 20) << pad << "Icon on " << g.r << " " << g.g << " " << g.b << ": " << shown << " of " << all;
      }
    }
  }
}

}  // namespace
}  // namespace brio
