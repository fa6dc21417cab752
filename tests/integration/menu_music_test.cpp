// The real main menu, headlessly: it sounds (one of the five music tracks, heard by the
// recording audio service), its two music buttons change and stop the track when tapped where
// they are drawn, and the frame-rate overlay follows the build's size and --show-fps.
#include <gtest/gtest.h>

#include "audio/BgMusicHandler.h"
#include "core/SaveKeys.h"
#include "engine/audio/audio_recorder.h"
#include "fixture/game_world.h"
#include "fixture/queued_input.h"
#include "platform/scenes.h"
#include "platform/ui.h"

namespace brio {
namespace {

using Kind = AudioRecorder::Kind;

class MenuMusic : public ::testing::Test {
 protected:
  MenuMusic() { w.loop().setInputSource(&input); }
  ~MenuMusic() override { w.loop().setInputSource(nullptr); }

  AudioSource& track(int n) { return *w.object(BgMusicHandler::trackName(n)).get<AudioSource>(); }
  std::vector<int> playing() {
    std::vector<int> out;
    for (int n = 1; n <= BgMusicHandler::kTracks; ++n) {
      if (track(n).isPlaying()) out.push_back(n);
    }
    return out;
  }
  // Starts of any music track so far.
  size_t trackStarts() {
    size_t count = 0;
    for (const auto& e : w.audio().entries(Kind::Play)) count += e.clip.rfind("BG_Music", 0) == 0;
    return count;
  }
  void tap(const char* id) {
    Rect r = w.object(id).get<Image>()->rectTransform()->screenRect();
    input.tap(r.center());
    w.frames(3);
  }

  test::GameWorld w;
  test::QueuedInput input;
};

TEST_F(MenuMusic, TheMenuPlaysATrackThatTheButtonsChangeAndStop) {
  SaveKeys::music.write(w.world().settings(), 0.6f);
  ASSERT_TRUE(w.load("MainMenu"));
  w.run(8);
  ASSERT_EQ(playing().size(), 1u);
  const int first = playing()[0];
  EXPECT_FLOAT_EQ(track(first).volume(), 0.6f);
  EXPECT_GT(w.audio().playhead(track(first).sourceId()), 7) << "the track has sounded since the menu opened";
  EXPECT_EQ(trackStarts(), 1u);

  tap("NextTrack");  // within 20 s of the first track: nothing changes
  EXPECT_EQ(playing(), std::vector<int>{first});
  EXPECT_EQ(trackStarts(), 1u);

  tap("MusicOff");
  EXPECT_TRUE(playing().empty());
  w.run(2);
  EXPECT_TRUE(playing().empty());

  tap("NextTrack");  // after the music was stopped: at once
  EXPECT_EQ(playing().size(), 1u);
  EXPECT_EQ(trackStarts(), 2u);

  w.run(21);
  tap("NextTrack");
  EXPECT_EQ(playing().size(), 1u);
  EXPECT_EQ(trackStarts(), 3u);
}

TEST_F(MenuMusic, TheMusicSliderChangesTheTrackThatIsPlaying) {
  ASSERT_TRUE(w.load("MainMenu"));
  w.run(2);
  ASSERT_EQ(playing().size(), 1u);
  const int first = playing()[0];
  EXPECT_FLOAT_EQ(track(first).volume(), 1.0f);
  tap("Store");
  Rect slider = w.object("MusicSlider").get<Image>()->rectTransform()->screenRect();
  input.tap({slider.x + slider.width * 0.25f, slider.center().y});
  w.frames(2);
  EXPECT_NEAR(track(first).volume(), 0.25f, 0.01f) << "the slider reaches the music heard now";
  EXPECT_EQ(playing(), std::vector<int>{first});
}

TEST(MenuOverlay, TheRealMenuShowsTheOverlayInASmallBuildOrWhenAskedFor) {
  for (bool showFps : {false, true}) {
    BackendProfile profile = test::headlessProfile();
    profile.showFps = showFps;
    test::GameWorld w(BRIO_CONTENT_DIR, profile);
    ASSERT_TRUE(w.load("MainMenu"));
    w.run(1, 60);
    SceneObject& overlay = w.object("FPSCounter");
    const bool shown = showFps || w.world().scenes().buildList().size() <= 8;
    EXPECT_EQ(overlay.activeInHierarchy(), shown) << showFps;
    const Text* label = overlay.getInChildren<Text>(true);
    ASSERT_NE(label, nullptr);
    if (shown) {
      EXPECT_EQ(label->text.rfind("60 FPS", 0), 0u) << label->text;
    } else {
      EXPECT_EQ(label->text, "");
    }
  }
}

}  // namespace
}  // namespace brio
