// The OpenAL backend's bookkeeping of voices, on OpenAL Soft's silent null driver: what a source
// started is what stop, disable and destroy silence, also after another source took over one
// of its one-shot voices. The clips are seconds long and each check follows its start at once.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <vector>

#include "engine/audio/openal_audio.h"

namespace brio {
namespace {

class OpenAlVoices : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("ALSOFT_DRIVERS", "null", 1);  // read when the first device opens
    audio = openOpenAlAudio();
    ASSERT_TRUE(audio) << "OpenAL's null driver did not open";
    fanfare = audio->load({"audio", "GameComplete"});
    music = audio->load({"audio", "ForestLevel"});
    ASSERT_TRUE(fanfare && music);
  }

  std::unique_ptr<Audio> audio;
  const AudioClip* fanfare = nullptr;
  const AudioClip* music = nullptr;
};

TEST_F(OpenAlVoices, StopDisableAndDestroySilenceWhatTheSourceStartedAndNothingElse) {
  const Audio::SourceId a = audio->createSource(1, 1, true), b = audio->createSource(1, 1, false);
  audio->play(a, *music);
  audio->playOneShot(a, *fanfare, 1);
  audio->playOneShot(b, *fanfare, 1);
  EXPECT_TRUE(audio->isPlaying(a));
  EXPECT_TRUE(audio->isPlaying(b));

  audio->stop(a);
  EXPECT_FALSE(audio->isPlaying(a)) << "its own clip and its one-shot";
  EXPECT_TRUE(audio->isPlaying(b));

  audio->playOneShot(a, *fanfare, 1);
  audio->setEnabled(a, false);
  EXPECT_FALSE(audio->isPlaying(a));
  EXPECT_TRUE(audio->isPlaying(b));

  audio->destroySource(b);
  EXPECT_FALSE(audio->isPlaying(b));
}

TEST_F(OpenAlVoices, WhenEveryVoiceSoundsTheOldestIsTakenOverAndStaysWithItsNewSource) {
  const Audio::SourceId crowd = audio->createSource(1, 1, false), late = audio->createSource(1, 1, false);
  for (int i = 0; i < 64; ++i) audio->playOneShot(crowd, *fanfare, 1);  // more than there are voices
  audio->playOneShot(late, *fanfare, 1);
  EXPECT_TRUE(audio->isPlaying(late));
  audio->stop(crowd);
  EXPECT_FALSE(audio->isPlaying(crowd));
  EXPECT_TRUE(audio->isPlaying(late)) << "stopping the crowd must not silence the voice it lost";
  audio->stop(late);
  EXPECT_FALSE(audio->isPlaying(late));
}

TEST_F(OpenAlVoices, ClipsAreFoundOnlyByAudioReferencesToOurSounds) {
  EXPECT_EQ(audio->load({"audio", "GameComplete"}), fanfare) << "loaded once, found again";
  EXPECT_EQ(audio->load({"audio", "NoSuchClip"}), nullptr);
  EXPECT_EQ(audio->load({"texture", "GameComplete"}), nullptr);
  EXPECT_NEAR(fanfare->seconds, 2.1, 1e-9);
}

}  // namespace
}  // namespace brio
