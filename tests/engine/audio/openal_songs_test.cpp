// When sounds are made on the OpenAL backend (on OpenAL Soft's loopback device, on a clock the
// test drives, so nothing depends on the machine's speed): loading names costs nothing, short
// sounds are made in the frames after (at once when played first), and a song is made a slice per
// frame from its first play, starting then unless something else was asked of its source meanwhile.
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/openal_audio.h"
#include "engine/audio/sound_bank.h"
#include "engine/runtime/engine_world.h"

namespace brio {
namespace {

const std::vector<std::string> kShort = {"Click", "Coin", "GameComplete", "ObstacleHit",
                                         "PlayerDeath", "GameOver", "GameEnd", "EngineSound"};
const std::vector<std::string> kSongs = {"MainMenuBG", "AirportLevel", "ForestLevel", "WaterLevel", "SkyLevel",
                                         "BG_Music1",  "BG_Music2",    "BG_Music3",   "BG_Music4",  "BG_Music5"};

class OpenAlSongs : public ::testing::Test {
 protected:
  void SetUp() override {
    audio = openOpenAlLoopback(time, "", bank);
    ASSERT_TRUE(audio) << "OpenAL Soft's loopback device did not open";
    frames = dynamic_cast<WorldSystem*>(audio.get());
    ASSERT_NE(frames, nullptr) << "the backend takes part in the frame loop";
  }
  // One 60 Hz frame's end.
  void frame() {
    time.beginFrame(1.0f / 60);
    frames->endFrame();
  }
  // Runs frames until the song is made; how many it took.
  int framesUntilMade(const std::string& name) {
    int n = 0;
    while (!bank.made(*bank.find(name)) && n < 100000) {
      frame();
      ++n;
    }
    return n;
  }

  Time time;
  audio::SoundBank bank{BRIO_CONTENT_DIR "/sounds"};  // its own, so that nothing is made before
  std::unique_ptr<Audio> audio;
  WorldSystem* frames = nullptr;
};

TEST_F(OpenAlSongs, ShortSoundsAreMadeInTheFramesAfterLoadingAndNoSongIs) {
  for (const std::string& name : kShort) ASSERT_NE(audio->load({"audio", name}), nullptr) << name;
  for (const std::string& name : kSongs) ASSERT_NE(audio->load({"audio", name}), nullptr) << name;
  for (const std::string& name : kShort) EXPECT_FALSE(bank.made(*bank.find(name))) << name << ": loading waits for frames";
  EXPECT_NEAR(audio->load({"audio", "AirportLevel"})->seconds, 30.0, 1e-9) << "its length is known unmade";
  // At least one a frame.
  for (size_t i = 0; i < kShort.size(); ++i) frame();
  for (const std::string& name : kShort) EXPECT_TRUE(bank.made(*bank.find(name))) << name;
  for (const std::string& name : kSongs) EXPECT_FALSE(bank.made(*bank.find(name))) << name;
  EXPECT_FALSE(bank.busy()) << "frames make nothing nobody played";
}

TEST_F(OpenAlSongs, AShortSoundPlayedBeforeItsFrameIsMadeAtOnce) {
  const AudioClip* click = audio->load({"audio", "Click"});
  const AudioClip* engine = audio->load({"audio", "EngineSound"});
  const Audio::SourceId ui = audio->createSource(1, 1, false);
  const Audio::SourceId bike = audio->createSource(1, 1, true);
  audio->playOneShot(ui, *click, 1);
  audio->play(bike, *engine);
  EXPECT_TRUE(bank.made(*bank.find("Click")));
  EXPECT_TRUE(bank.made(*bank.find("EngineSound")));
  EXPECT_TRUE(audio->isPlaying(ui));
  EXPECT_TRUE(audio->isPlaying(bike));
}

TEST_F(OpenAlSongs, APlayedSongIsMadeOverManyFramesAndPlaysFromTheRequestOn) {
  const AudioClip* song = audio->load({"audio", "ForestLevel"});
  const Audio::SourceId music = audio->createSource(1, 1, true);
  audio->play(music, *song);
  EXPECT_TRUE(audio->isPlaying(music)) << "the request counts as playing while the song is made";
  EXPECT_FALSE(bank.made(*bank.find("ForestLevel")));
  EXPECT_GT(framesUntilMade("ForestLevel"), 1) << "spread over frames";
  EXPECT_TRUE(audio->isPlaying(music));

  // Made once for the process: a second source starts it at once.
  const Audio::SourceId again = audio->createSource(1, 1, true);
  audio->play(again, *song);
  EXPECT_FALSE(bank.busy());
  EXPECT_TRUE(audio->isPlaying(again));

  // A song played as a one-shot is made on the spot.
  const AudioClip* other = audio->load({"audio", "BG_Music4"});
  audio->playOneShot(music, *other, 1);
  EXPECT_TRUE(bank.made(*bank.find("BG_Music4")));
}

TEST_F(OpenAlSongs, WhatIsAskedOfASourceWhileItsSongIsMadeWins) {
  const AudioClip* song = audio->load({"audio", "WaterLevel"});
  const AudioClip* click = audio->load({"audio", "Click"});
  struct Case {
    const char* name;
    std::function<void(Audio::SourceId)> meanwhile;
  };
  const Case cases[] = {
      {"stopped", [&](Audio::SourceId s) { audio->stop(s); }},
      {"disabled", [&](Audio::SourceId s) { audio->setEnabled(s, false); }},
      {"given a short clip", [&](Audio::SourceId s) { audio->play(s, *click); }},
  };
  std::vector<Audio::SourceId> sources;
  for (const Case& c : cases) {
    const Audio::SourceId s = audio->createSource(1, 1, false);
    audio->play(s, *song);
    c.meanwhile(s);
    sources.push_back(s);
  }
  const Audio::SourceId destroyed = audio->createSource(1, 1, false);
  audio->play(destroyed, *song);
  audio->destroySource(destroyed);
  framesUntilMade("WaterLevel");
  for (int i = 0; i < 18; ++i) frame();  // 0.3 s: the click (0.09 s) has ended
  for (size_t i = 0; i < sources.size(); ++i) {
    EXPECT_FALSE(audio->isPlaying(sources[i])) << cases[i].name << ": the song must not start late";
  }
  EXPECT_FALSE(audio->isPlaying(destroyed));
}

TEST(SoundBankWork, ASongIsMadeInManyStepsAndAsItWouldBeAtOnce) {
  audio::SoundBank sliced(BRIO_CONTENT_DIR "/sounds");
  const audio::Recipe* r = sliced.find("BG_Music4");
  ASSERT_NE(r, nullptr);
  sliced.request(*r);
  int steps = 0;
  while (sliced.busy()) {
    sliced.work(0);  // one step each
    ++steps;
  }
  EXPECT_GT(steps, 200) << "each note is a step of its own";
  audio::SoundBank& whole = audio::SoundBank::shared();
  EXPECT_EQ(sliced.samples(*r), whole.samples(*whole.find("BG_Music4")));
}

}  // namespace
}  // namespace brio
