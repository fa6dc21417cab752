// A song heard through OpenAL Soft's wave-file output: it is made in slices at the ends of the
// frames that follow its request and is then heard.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "fixture/child_process.h"
#include "fixture/wav_reader.h"

namespace brio {
namespace {

namespace fs = std::filesystem;

TEST(OpenAlSongWave, ASongIsSilentUntilMadeAndHeardFromThen) {
  const fs::path dir = fs::temp_directory_path() / ("brio-song-wave-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path wav = dir / "song.wav";
  // On the loopback device the song is made a fixed number of steps a frame, so it starts after
  // the same number of frames on any machine.
  test::ChildResult r = test::runChild({BRIO_TEST_BIN_DIR "/openal_wave", "--wav", wav.string(), "BG_Music3", "4"}, {});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "playing\n");
  test::Wav heard = test::readWav(wav.string());
  ASSERT_EQ(heard.samples.size(), 4u * 44100);
  // The first frame with sound is where the song was made.
  const size_t onset = test::onset(heard.samples, 0.01);
  EXPECT_EQ(test::rms(heard.samples, 0, onset), 0.0) << "nothing before";
  EXPECT_GT(onset, 441u) << "the song takes frames to make";
  EXPECT_LT(onset, 2u * 44100) << "and is made within two seconds of frames";
  const size_t n = heard.samples.size();
  EXPECT_GT(test::rms(heard.samples, onset, std::min(n, onset + 22050)), 0.05) << "it sounds from then";
  EXPECT_GT(test::rms(heard.samples, n - 22050, n), 0.05) << "and goes on";
  fs::remove_all(dir);
}

}  // namespace
}  // namespace brio
