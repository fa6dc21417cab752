// The render_sounds program writes our sounds as wave files that read back sample for sample.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/audio/sound_bank.h"
#include "fixture/child_process.h"
#include "fixture/wav_reader.h"

namespace brio {
namespace {

namespace fs = std::filesystem;

TEST(RenderSounds, WritesEachNamedSoundAsAWaveFileAndRefusesUnknownNames) {
  // The process id in the name keeps runs going on at the same time out of each other's files.
  const fs::path dir = fs::temp_directory_path() / ("brio-render-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string program = BRIO_TEST_BIN_DIR "/render_sounds";
  test::ChildResult r = test::runChild({program, dir.string(), "Coin", "EngineSound"});
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char* name : {"Coin", "EngineSound"}) {
    SCOPED_TRACE(name);
    test::Wav wav = test::readWav((dir / (std::string(name) + ".wav")).string());
    EXPECT_EQ(wav.rate, audio::kSampleRate);
    EXPECT_EQ(wav.channels, 1);
    // The expected samples are rendered here, in the test's own process, so the child's file is
    // held against a second rendering of the same recipe.
    audio::SoundBank& bank = audio::SoundBank::shared();
    const audio::Pcm& pcm = bank.samples(*bank.find(name));
    ASSERT_EQ(wav.samples.size(), pcm.size());
    // Exact equality works because a 16-bit value divided by 32768, a power of two, has no
    // rounding in a float: 16384 gives exactly 0.5.
    for (size_t i = 0; i < pcm.size(); ++i) ASSERT_EQ(wav.samples[i], static_cast<float>(pcm[i]) / 32768.0f) << i;
  }
  test::ChildResult bad = test::runChild({program, dir.string(), "NoSuchSound"});
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.err, "render_sounds: no sound named \"NoSuchSound\"\n");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace brio
