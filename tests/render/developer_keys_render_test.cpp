// The developer keys in the real window on the real main menu: G and H pressed through SDL's
// event queue write PNGs into the data folder's screenshots/ under the expected names (and
// nowhere else, whatever the product name), and --show-fps draws the frame-rate overlay in a
// build large enough to hide it (build/release/tests/menu_fps_*.png).
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "app/register.h"
#include "core/SaveKeys.h"
#include "fixture/files.h"
#include "core/Menus.h"
#include "platform/describe.h"
#include "render/gl_world.h"

namespace brio {
namespace {

namespace fs = std::filesystem;

// Nine scenes: one more than a build that shows the overlay.
const std::vector<std::string> kLargeBuild = {"MainMenu", "L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8"};

class DeveloperKeys : public ::testing::Test {
 protected:
  void open(bool showFps, const std::vector<std::string>& buildList = {"MainMenu"}, int width = 320, int height = 180) {
    registerAllTypes(Registry::instance());
    Menus::set(MenuStates::mainMenu, MenuStates::mainMenu);
    BackendProfile profile = test::windowProfile(width, height, false);
    profile.dataDir = (fs::path(root.path()) / "data").string();
    profile.showFps = showFps;
    gl = std::make_unique<test::GlWorld>(profile, buildList);
    ASSERT_TRUE(gl->error().empty()) << gl->error();
    gl->h().writeTemplate("SoundController", test::contentFile("templates/SoundController.json"));
    gl->h().writeScene("MainMenu", test::contentFile("scenes/MainMenu.json"));
    ASSERT_TRUE(gl->h().load("MainMenu")) << gl->h().logText();
    gl->h().loop().setInputSource(gl->h().backends().windowInput());
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    gl->h().frames(30);
  }
  void TearDown() override {
    if (gl) gl->h().loop().setInputSource(nullptr);
  }
  void press(SDL_Keycode k) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event e{};
      e.type = type;
      e.key.keysym.sym = k;
      ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
      gl->h().frames(1);
    }
    gl->h().frames(1);
  }
  // Every file below `dir`, relative to it.
  static std::vector<std::string> filesUnder(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& f : fs::recursive_directory_iterator(dir)) {
      if (f.is_regular_file()) out.push_back(fs::relative(f.path(), dir).string());
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  // Pixels of the overlay's corner as bright as its text, which the dark menu behind has none of.
  int brightPixelsInTheCorner(const test::Picture& p) {
    int bright = 0;
    for (int y = 2; y < 115; ++y) {
      for (int x = 2; x < 340; ++x) {
        Color c = p.at(x, y);
        bright += c.r + c.g + c.b > 1.5f;
      }
    }
    return bright;
  }

  test::ContentDir root;
  std::unique_ptr<test::GlWorld> gl;
};

TEST_F(DeveloperKeys, GAndHWriteNumberedPngsIntoTheScreenshotsFolder) {
  open(false);
  press(SDLK_g);
  press(SDLK_h);
  const fs::path shots = fs::path(root.path()) / "data" / "screenshots";
  EXPECT_EQ(filesUnder(root.path()),
            (std::vector<std::string>{"data/screenshots/Brio Trials_HIGH_ScreenShot-320X180-1.png",
                                      "data/screenshots/Brio Trials_ScreenShot-320X180-0.png"}))
      << gl->h().logText();
  test::Picture normal, high;
  ASSERT_TRUE(test::readPng((shots / "Brio Trials_ScreenShot-320X180-0.png").string(), normal));
  EXPECT_EQ(normal.width, 320);
  EXPECT_EQ(normal.height, 180);
  ASSERT_TRUE(test::readPng((shots / "Brio Trials_HIGH_ScreenShot-320X180-1.png").string(), high));
  EXPECT_EQ(high.width, 1600);
  EXPECT_EQ(high.height, 900);
  EXPECT_EQ(SaveKeys::number.read(gl->world().settings()), 2);
}

TEST_F(DeveloperKeys, AProductNameThatClimbsOutStillWritesInsideTheFolder) {
  open(false);
  EngineWorld::of(gl->world()).device().setProductName("../../../escaped/../x");
  press(SDLK_g);
  EXPECT_EQ(filesUnder(root.path()),
            std::vector<std::string>{"data/screenshots/_._._escaped_._x_ScreenShot-320X180-0.png"})
      << gl->h().logText();
  EXPECT_TRUE(gl->h().logged("holds what a file name cannot"));
}

TEST_F(DeveloperKeys, ShowFpsDrawsTheOverlayOverTheMenuOfALargeBuild) {
  for (bool showFps : {false, true}) {
    open(showFps, kLargeBuild, 1280, 720);
    gl->h().frames(40);
    test::Picture p;
    ASSERT_TRUE(test::screenshot(gl->h(), std::string("menu_fps_") + (showFps ? "shown" : "hidden") + ".png", p));
    if (showFps) {
      EXPECT_GT(brightPixelsInTheCorner(p), 400) << "the overlay's text";
    } else {
      EXPECT_EQ(brightPixelsInTheCorner(p), 0);
    }
    gl->h().loop().setInputSource(nullptr);
    gl.reset();
  }
}

}  // namespace
}  // namespace brio
