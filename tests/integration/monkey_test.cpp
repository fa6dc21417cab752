// A monkey on every shipped scene: random taps, key presses and back presses, frame after frame
// of real riding, with the game's invariants checked every frame (no negative wallet, time
// stopped only under the pause menu, no object count growing without end). BRIO_LONG=1 makes it
// an hour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>

#include "fixture/bus_recorder.h"
#include "fixture/game_world.h"
#include "fixture/long_run.h"
#include "core/BrioButton.h"
#include "core/BrioEvents.h"
#include "hud/INGameUI.h"
#include "platform/input.h"
#include "core/SaveKeys.h"

namespace brio {
namespace {

constexpr double kShortSeconds = 180;
constexpr double kLongSeconds = 3600;
constexpr int kFps = 50;

class Monkey final : public InputSource {
 public:
  explicit Monkey(uint64_t seed) : rng_(seed) {}

  void feed(Input& in, double realTime) override {
    if (pointerHeld_ && chance(0.3)) {
      in.releasePointer();
      pointerHeld_ = false;
    }
    if (chance(0.08)) {  // a tap somewhere on the screen, often where the buttons are
      in.setPointer({static_cast<float>(below(1280)), static_cast<float>(below(720))});
      in.pressPointer();
      pointerHeld_ = true;
    }
    static const Key keys[] = {Key::UpArrow, Key::DownArrow, Key::LeftArrow, Key::RightArrow, Key::W, Key::A,
                               Key::S,       Key::D,         Key::Space,     Key::P,          Key::Escape};
    if (chance(0.05)) {
      Key k = keys[below(std::size(keys))];
      chance(0.5) ? in.pressKey(k) : in.releaseKey(k);
    }
    if (chance(0.002)) {  // the back button, pressed and let go
      in.pressKey(Key::Escape);
      backPressed_ = true;
    } else if (backPressed_) {
      in.releaseKey(Key::Escape);
      backPressed_ = false;
    }
    in.finishFeed(realTime);
  }

 private:
  bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
  size_t below(size_t n) { return static_cast<size_t>(rng_() % n); }
  std::mt19937_64 rng_;
  bool pointerHeld_ = false;
  bool backPressed_ = false;
};

// Time stands still only under the pause menu, or for the crash replay with its banner.
bool pauseMenuShown(Scene& scene) {
  for (const auto& o : scene.objects()) {
    if (o->name() == "ResumeMenu" && o->activeInHierarchy()) return true;
    if (o->name() == "CrashReplayBanner" && o->activeInHierarchy()) return true;
  }
  return false;
}

TEST(Monkey, RandomTapsKeysAndBackPressesOnEveryShippedSceneBreakNoInvariant) {
  const double seconds = test::longRun() ? kLongSeconds : kShortSeconds;
  test::GameWorld w(BRIO_CONTENT_DIR, true);
  // The build list may name levels not written yet.
  std::vector<std::string> scenes;
  for (const std::string& name : w.world().scenes().buildList()) {
    if (w.world().scenes().isWritten(name)) scenes.push_back(name);
  }
  ASSERT_FALSE(scenes.empty());
  Monkey monkey(15);
  w.loop().setInputSource(&monkey);
  long frames = 0, paused = 0, reloads = 0;
  // Growth without end: past four times the largest settled scene, or rising minute after minute
  // for ten minutes.
  size_t largestSettled = 0, lastMinute = 0;
  int risingMinutes = 0;
  test::BusRecorder starts{BrioEvents::OnGameStart}, buttons{BrioButton::buttonUp};
  for (const std::string& name : scenes) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(w.load(name));
    w.frames(kFps);
    const size_t settled = w.scene().objects().size();
    largestSettled = std::max(largestSettled, settled);
    size_t most = settled;
    const int sceneFrames = static_cast<int>(seconds / static_cast<double>(scenes.size()) * kFps);
    for (int f = 0; f < sceneFrames; ++f) {
      w.frames(1, kFps);
      ++frames;
      Settings& store = w.world().settings();
      ASSERT_GE(SaveKeys::TotalCurrency.read(store), 0) << "frame " << f;
      ASSERT_GE(SaveKeys::coinzombies.read(store), 0) << "frame " << f;
      if (w.world().time().sceneTime() < 0.5 / kFps) ++reloads;
      if (w.world().time().timeScale() == 0) {
        ++paused;
        ASSERT_TRUE(pauseMenuShown(w.scene())) << "time stopped without the pause menu, frame " << f;
      }
      most = std::max(most, w.scene().objects().size());
      const size_t count = w.scene().objects().size();
      ASSERT_LE(count, largestSettled * 4) << "objects keep growing, frame " << f;
      if (frames % (60 * kFps) == 0) {
        risingMinutes = count > lastMinute ? risingMinutes + 1 : 0;
        lastMinute = count;
        ASSERT_LT(risingMinutes, 10) << "objects rose every minute for ten minutes, frame " << f;
      }
      ASSERT_FALSE(w.world().scenes().activeName().empty()) << "frame " << f;
    }
    std::printf("monkey: %s for %.0f simulated seconds, objects %zu at the start, at most %zu\n", name.c_str(),
                sceneFrames / static_cast<double>(kFps), settled, most);
  }
  std::printf("monkey: %ld frames, %.2f simulated hours; %ld paused, %ld scene reloads, %d run starts, %d button "
              "releases\n",
              frames, frames / static_cast<double>(kFps) / 3600, paused, reloads, starts.count(), buttons.count());
  // The monkey reached the game: it pressed buttons and the runs started.
  EXPECT_GT(buttons.count(), 0);
  EXPECT_GT(starts.count(), 0);
  w.loop().setInputSource(nullptr);
}

}  // namespace
}  // namespace brio
