// The main menu in the window, landscape and upright: the main menu, the bike selection, the
// airport levels with locks and stars, the garage and the themes are drawn on screen and saved
// for a look (build/release/tests/menu_*.png).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/BrioButton.h"
#include "app/register.h"
#include "core/Menus.h"
#include "platform/ads.h"
#include "platform/describe.h"
#include "progress/LevelUnLocker.h"
#include "core/SaveKeys.h"
#include "progress/Rewards.h"
#include "fixture/files.h"
#include "fixture/queued_input.h"
#include "render/gl_world.h"

namespace brio {
namespace {

bool near(Color a, Color b) { return std::abs(a.r - b.r) < 0.08f && std::abs(a.g - b.g) < 0.08f && std::abs(a.b - b.b) < 0.08f; }

class MenuRender : public ::testing::TestWithParam<std::pair<int, int>> {
 protected:
  void SetUp() override {
    registerAllTypes(Registry::instance());
    Menus::set(MenuStates::mainMenu, MenuStates::mainMenu);
    auto [width, height] = GetParam();
    gl = std::make_unique<test::GlWorld>(width, height, false,
                                         std::vector<std::string>{"MainMenu", "AirportLevel_1", "AirportLevel_2"});
    ASSERT_TRUE(gl->error().empty()) << gl->error();
    gl->copyGameContent();
    gl->h().writeScene("MainMenu", test::contentFile("scenes/MainMenu.json"));
    // Written levels, so that their buttons show them built; the menu never loads them.
    for (const char* level : {"AirportLevel_1", "AirportLevel_2"}) {
      gl->h().content().write(std::string("levels/") + level + ".level", test::contentFile("levels/AirportLevel_1.level"));
    }
    Settings& s = gl->world().settings();
    SaveKeys::TotalCurrency.write(s, 1234);
    SaveKeys::Level_(1).write(s, 2);
    SaveKeys::levelStars("AirportLevel_1").write(s, 2);
    ASSERT_TRUE(gl->h().load("MainMenu")) << gl->h().logText();
    gl->h().frames(40);
  }
  // Saves the screen as menu_NAME_WxH.png and reads it back.
  test::Picture shot(const std::string& name) {
    auto [width, height] = GetParam();
    test::Picture p;
    EXPECT_TRUE(test::screenshot(gl->h(), "menu_" + name + "_" + std::to_string(width) + "x" + std::to_string(height) + ".png", p));
    return p;
  }
  // The element lies wholly on screen and its middle shows its own colour.
  // Without `colour`, only that it lies on screen (a shut button is drawn dimmed). `below`: where
  // the colour is looked for, as a part of the height below the middle.
  void expectDrawn(const test::Picture& p, const std::string& name, bool colour = true, float below = 0.35f) {
    SceneObject* o = nullptr;
    for (const auto& obj : gl->h().scene().objects()) {
      if (obj->name() == name && obj->activeInHierarchy()) o = obj.get();
    }
    ASSERT_NE(o, nullptr) << name;
    Image* image = o->get<Image>();
    ASSERT_NE(image, nullptr) << name;
    Rect r = image->rectTransform()->screenRect();
    EXPECT_GE(r.x, 0) << name;
    EXPECT_GE(r.y, 0) << name;
    EXPECT_LE(r.x + r.width, static_cast<float>(p.width)) << name;
    EXPECT_LE(r.y + r.height, static_cast<float>(p.height)) << name;
    if (!colour) return;
    Vec2 c = r.center();
    // By default a little below the middle, clear of the caption.
    Color seen = p.at(static_cast<int>(c.x), static_cast<int>(c.y - r.height * below));
    EXPECT_TRUE(near(seen, image->drawColor())) << name << " shows " << seen.r << " " << seen.g << " " << seen.b;
  }
  void release(const char* id) {
    BrioButton::buttonUp.raise(Sender(id), {});
    gl->h().frames(40);
  }
  std::unique_ptr<test::GlWorld> gl;
};

TEST_P(MenuRender, TheMainMenuTheBikesAndTheAirportLevelsFitTheScreen) {
  test::Picture main = shot("main");
  for (const char* b : {"Play", "Themes", "Store", "Credit", "Exit", "FreeCoins"}) expectDrawn(main, b);

  release("Play");
  release("Next");
  test::Picture bikes = shot("bikes");
  for (const char* b : {"Previous", "Next", "Select", "PlayerSelectionBack", "FreeCoin"}) expectDrawn(bikes, b);
  expectDrawn(bikes, "BikeView", false);

  release("Previous");
  release("Select");
  release("Airport");
  gl->h().frames(15);
  test::Picture levels = shot("airport");
  for (int n = 1; n <= 20; ++n) {
    const std::string name = "AirportLevel_" + std::to_string(n);
    SCOPED_TRACE(name);
    LevelUnLocker* u = nullptr;
    for (LevelUnLocker* l : gl->h().scene().findObjectsOfType<LevelUnLocker>()) {
      if (l->object().name() == name) u = l;
    }
    ASSERT_NE(u, nullptr);
    Rect r = u->object().get<RectTransform>()->screenRect();
    EXPECT_GE(r.x, 0);
    EXPECT_LE(r.x + r.width, static_cast<float>(levels.width));
    EXPECT_GE(r.y, 0);
    EXPECT_LE(r.y + r.height, static_cast<float>(levels.height));
    EXPECT_EQ(u->lockButton->activeSelf(), n > 2);
  }
  // A star shape is solid at its middle, open between its lower points.
  expectDrawn(levels, "Star1", true, 0);
  expectDrawn(levels, "Star2", true, 0);
  expectDrawn(levels, "PortBack");

  // Back to the main menu, then the garage and the themes.
  for (const char* back : {"PortBack", "LevelSelectionBack", "PlayerSelectionBack"}) release(back);
  EXPECT_EQ(Menus::currentMenu, MenuStates::mainMenu);
  release("Store");
  test::Picture garage = shot("garage");
  for (const char* b : {"GarageLeft", "GarageRight", "GarageRide", "SoundSliderFill", "MusicSliderFill", "StoreBack"}) {
    expectDrawn(garage, b);
  }
  release("StoreBack");
  release("Themes");
  test::Picture themes = shot("themes");
  for (const char* b : {"AirportTheme", "ThemeContinue", "ThemeBack"}) expectDrawn(themes, b);
  // The second and third themes are shut on a fresh store: dimmed.
  for (const char* b : {"ForestTheme", "WaterTheme"}) expectDrawn(themes, b, false);
}

// The pixels of `r` in `p` where the paint's own hue leads: its channel `lead` (0 red, 1 green)
// above both others by a margin; and how far their brightness spreads.
struct Paint {
  int pixels = 0;
  float darkest = 1, brightest = 0;
};
Paint paintIn(const test::Picture& p, Rect r, int lead) {
  Paint out;
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.max().y); ++y) {
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.max().x); ++x) {
      const Color c = p.at(x, y);
      const float ch[3] = {c.r, c.g, c.b};
      if (ch[lead] < ch[(lead + 1) % 3] + 0.15f || ch[lead] < ch[(lead + 2) % 3] + 0.15f) continue;
      ++out.pixels;
      out.darkest = std::min(out.darkest, ch[lead]);
      out.brightest = std::max(out.brightest, ch[lead]);
    }
  }
  return out;
}

// The picker's card shows the bike's own model drawn by a camera into the card: in the bike's
// paint, shaded by the light, turning, and another bike's paint after a turn of the ring.
TEST_P(MenuRender, TheBikePickerShowsEachBikesModelLitAndTurning) {
  release("Play");
  const Rect view = gl->h().object("BikeView").get<RectTransform>()->screenRect();
  test::Picture red = shot("picker_red");
  const Paint scout = paintIn(red, view, 0);
  EXPECT_GT(scout.pixels, static_cast<int>(view.width * view.height / 100)) << "the first bike's red paint";
  EXPECT_GT(scout.brightest - scout.darkest, 0.25f) << "lit: its paint is shaded, not flat";
  EXPECT_LT(paintIn(red, view, 1).pixels, scout.pixels / 20) << "no other bike beside it";

  gl->h().frames(45);  // a second and a half
  test::Picture later = shot("picker_turned");
  int changed = 0;
  for (int y = static_cast<int>(view.y); y < static_cast<int>(view.max().y); ++y) {
    for (int x = static_cast<int>(view.x); x < static_cast<int>(view.max().x); ++x) {
      const Color a = red.at(x, y), b = later.at(x, y);
      changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.2f;
    }
  }
  EXPECT_GT(changed, static_cast<int>(view.width * view.height / 50)) << "the model turns";

  release("Next");
  test::Picture green = shot("picker_green");
  EXPECT_GT(paintIn(green, view, 1).pixels, static_cast<int>(view.width * view.height / 100)) << "the second bike's green";
  EXPECT_LT(paintIn(green, view, 0).pixels, paintIn(green, view, 1).pixels / 10) << "the first one is gone";
}

// The free-coins panel with a video ready, the video over it, and the panel again while the
// next video loads, with the coins paid.
TEST_P(MenuRender, TheCoinOfferItsVideoAndItsNotAvailableState) {
  Ads& ads = gl->world().ads();
  for (int i = 0; i < 100 && !ads.isRewardedVideoAvailable(); ++i) gl->h().frames(1);
  ASSERT_TRUE(ads.isRewardedVideoAvailable());
  release("FreeCoins");
  test::Picture offer = shot("coin_offer");
  for (const char* b : {"Watch", "WatchVideoBack"}) expectDrawn(offer, b);
  expectDrawn(offer, "FreeCoinsIcon", false);  // the coin's own picture, not a flat colour
  expectDrawn(offer, "FreeCoinsBox", false);  // its middle is the watch button
  EXPECT_FALSE(gl->h().object("NoAvailable").activeInHierarchy());

  release("Watch");
  ASSERT_TRUE(ads.coversScreen());
  test::Picture video = shot("coin_video");
  for (const char* b : {"Cover", "AdClose"}) expectDrawn(video, b);
  // Nothing of the panel shows through the advert.
  const Rect watch = gl->h().object("Watch").get<RectTransform>()->screenRect();
  EXPECT_FALSE(near(video.at(static_cast<int>(watch.center().x), static_cast<int>(watch.center().y - watch.height * 0.35f)),
                    gl->h().object("Watch").get<Image>()->drawColor()));

  for (int i = 0; i < 300 && ads.coversScreen(); ++i) gl->h().frames(1);
  ASSERT_FALSE(ads.coversScreen());
  gl->h().frames(2);
  test::Picture after = shot("coin_offer_reloading");
  expectDrawn(after, "NoAvailable");
  EXPECT_FALSE(gl->h().object("Watch").activeInHierarchy());
  EXPECT_EQ(gl->h().object("CoinCount").get<Text>()->text, std::to_string(1234 + Rewards::kVideoCoins));
}

// The level offer over the area menu, naming the mark that opens the first locked level.
TEST_P(MenuRender, TheLevelOfferOverTheAreaMenu) {
  release("Play");
  release("Select");
  expectDrawn(shot("areas"), "VideoUnlock");
  release("VideoUnlock");
  test::Picture offer = shot("level_offer");
  for (const char* b : {"watchVideoForLevel", "backToLevelSelection"}) expectDrawn(offer, b);
  // The fixture's store has finished level 1, so the video would open level 3.
  const std::string& info = gl->h().object("VideoUnlockInfo").get<Text>()->text;
  EXPECT_NE(info.find("pass level 2"), std::string::npos) << info;
  EXPECT_EQ(info.find("Level_"), std::string::npos) << "no stored key on screen: " << info;
  EXPECT_EQ(info.find("#####"), std::string::npos) << info;
}

// The menu's buttons are rounded (the backdrop shows at their corners, their own colour along
// their edges) and darken while a finger holds them.
TEST_P(MenuRender, ButtonsAreRoundedAndShowWhenTheyArePressed) {
  const Rect r = gl->h().object("Play").get<RectTransform>()->screenRect();
  const Color green = gl->h().object("Play").get<Image>()->drawColor();
  const Color night = gl->h().object("Backdrop").get<Image>()->drawColor();
  test::Picture p = shot("play");
  const int x0 = static_cast<int>(r.x) + 1, y0 = static_cast<int>(r.y) + 1;
  const int x1 = static_cast<int>(r.max().x) - 2, y1 = static_cast<int>(r.max().y) - 2;
  for (auto [x, y] : {std::pair{x0, y0}, std::pair{x1, y0}, std::pair{x0, y1}, std::pair{x1, y1}}) {
    EXPECT_TRUE(near(p.at(x, y), night)) << "corner " << x << "," << y;
  }
  const Vec2 c = r.center();
  for (auto [x, y] : {std::pair{x0, static_cast<int>(c.y)}, std::pair{static_cast<int>(c.x + r.width / 4), y0}}) {
    EXPECT_TRUE(near(p.at(x, y), green)) << "edge " << x << "," << y;
  }

  test::QueuedInput finger;
  gl->h().loop().setInputSource(&finger);
  finger.frames.push_back([c](Input& in) {
    in.setPointer(c);
    in.pressPointer();
  });
  gl->h().frames(3);
  test::Picture held = shot("play_pressed");
  gl->h().loop().setInputSource(nullptr);
  const Color seen = held.at(static_cast<int>(c.x), static_cast<int>(c.y - r.height * 0.35f));
  EXPECT_TRUE(near(seen, {green.r * 0.7f, green.g * 0.7f, green.b * 0.7f, 1}))
      << "held: " << seen.r << " " << seen.g << " " << seen.b;
}

// The splash's ramp is drawn as a slope: centred under the title, thin at its foot on the left,
// tall at its lip on the right.
TEST(SplashRender, TheRampRisesFromLeftToRightCentredOnTheScreen) {
  registerAllTypes(Registry::instance());
  test::GlWorld gl(1280, 720, false, {"Splash", "MainMenu"});
  ASSERT_TRUE(gl.error().empty()) << gl.error();
  gl.copyGameContent();
  gl.h().writeScene("Splash", test::contentFile("scenes/Splash.json"));
  gl.h().writeScene("MainMenu", R"({"objects": []})");
  ASSERT_TRUE(gl.h().load("Splash")) << gl.h().logText();
  test::Picture p;
  ASSERT_TRUE(test::screenshot(gl.h(), "splash_1280x720.png", p));
  const Color red = gl.h().object("Ramp").get<Image>()->color;
  std::vector<int> height(static_cast<size_t>(p.width), 0);
  long sum = 0, count = 0;
  for (int x = 0; x < p.width; ++x) {
    for (int y = 0; y < p.height; ++y) {
      if (!near(p.at(x, y), red)) continue;
      ++height[static_cast<size_t>(x)];
      sum += x, ++count;
    }
  }
  ASSERT_GT(count, 1000);
  EXPECT_NEAR(static_cast<float>(sum) / static_cast<float>(count), 640 + 560 / 6.0f, 12) << "a wedge's centroid lies a third in from its lip";
  const int quarter = height[640 - 140], lip = height[640 + 270];
  EXPECT_GT(lip, 90);
  EXPECT_NEAR(static_cast<float>(quarter), lip / 4.0f, 8) << "the slope rises evenly";
  EXPECT_EQ(height[640 - 300], 0) << "nothing left of its foot";
  EXPECT_EQ(height[640 + 300], 0) << "nothing right of its lip";
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuRender, ::testing::Values(std::pair{1280, 720}, std::pair{720, 1280}),
                         [](const auto& p) { return std::to_string(p.param.first) + "x" + std::to_string(p.param.second); });

}  // namespace
}  // namespace brio
