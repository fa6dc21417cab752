// The frame-rate overlay: what it reads at steady rates, the whole label, and which builds hide
// it (more than eight scenes, unless the developer asked for it).
#include <gtest/gtest.h>

#include "devtools/FPSCounter.h"
#include "fixture/game_world.h"

namespace brio {
namespace {

using test::ContentDir;
using test::GameWorld;

const char* const kOverlay = R"({"objects": [{"id": 1, "name": "Overlay", "components": [
  {"type": "RectTransform"}, {"type": "Text"}, {"type": "FPSCounter"}]}]})";

// A build of `scenes` scenes whose first holds the overlay.
std::unique_ptr<ContentDir> build(int scenes) {
  auto dir = std::make_unique<ContentDir>();
  std::vector<std::string> list{"Overlay"};
  for (int i = 1; i < scenes; ++i) list.push_back("Level" + std::to_string(i));
  dir->writeBuildList(list);
  dir->writeScene("Overlay", kOverlay);
  return dir;
}

TEST(FPSCounter, AtASteadyRateEveryHalfSecondReadsThatRate) {
  auto dir = build(3);
  for (int fps : {60, 50, 30, 20, 1000}) {
    GameWorld w(dir->path());
    ASSERT_TRUE(w.load("Overlay"));
    Text& label = *w.object("Overlay").get<Text>();
    std::vector<std::string> readings;
    for (int frame = 0; frame < fps * 5; ++frame) {
      w.frames(1, fps);
      if (label.text.empty()) continue;
      readings.push_back(label.text.substr(0, label.text.find("  Y:")));
      label.text.clear();  // so that the next reading shows even when it is the same
    }
    // The first period opens on the first frame, half a second in from the start: nine end
    // within five seconds.
    EXPECT_EQ(readings, std::vector<std::string>(9, std::to_string(fps) + " FPS")) << fps << " fps";
  }
}

TEST(FPSCounter, TheLabelShowsTheRateTheAccelerometerAndTheResolution) {
  auto dir = build(1);
  GameWorld w(dir->path());
  EngineWorld::of(w.world()).device().setScreenSize(1920, 1080);
  w.world().input().setAcceleration({0.5f, -0.25f, 1});
  ASSERT_TRUE(w.load("Overlay"));
  w.run(0.6, 60);
  EXPECT_EQ(w.object("Overlay").get<Text>()->text, "60 FPS  Y:   -0.25\nres  1920 x 1080 \n X:    0.5\n (0.5, -0.25, 1)");
}

TEST(FPSCounter, BuildsOfMoreThanEightScenesHideItUnlessAskedFor) {
  struct Case {
    int scenes;
    bool showFps, shown;
  };
  for (Case c : {Case{1, false, true}, Case{8, false, true}, Case{9, false, false}, Case{84, false, false},
                 Case{9, true, true}, Case{84, true, true}}) {
    auto dir = build(c.scenes);
    BackendProfile profile = test::headlessProfile();
    profile.showFps = c.showFps;
    GameWorld w(dir->path(), profile);
    ASSERT_TRUE(w.load("Overlay"));
    SceneObject& overlay = w.object("Overlay");
    EXPECT_EQ(overlay.activeSelf(), c.shown) << c.scenes << " scenes, --show-fps " << c.showFps;
    w.run(1, 60);
    EXPECT_EQ(overlay.get<Text>()->text.empty(), !c.shown) << c.scenes;
  }
}

}  // namespace
}  // namespace brio
