// A song heard through OpenAL Soft's wave-file output: it is made in slices at the ends of the
// frames that follow its request and is then heard.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fixture/child_process.h"
#include "fixture/wav_reader.h"

namespace brio {
namespace {

namespace fs = std::filesystem;

TEST(OpenAlSongWave, ASongStartsOnceMadeAndIsHeardFromThen) {
  const fs::path dir = fs::temp_directory_path() / ("brio-song-wave-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path wav = dir / "song.wav", conf = dir / "song.conf";
  std::ofstream(conf) << "[general]\ndrivers = wave\nchannels = mono\nsample-type = int16\n"
                         "frequency = 44100\ndither = false\n[wave]\nfile = "
                      << wav.string() << "\n";
  // The song is made in slices of wall time at frame ends, so a machine busy with other tests
  // makes it later: the run is long enough for it to start well before the last half second.
  test::ChildResult r = test::runChild({BRIO_TEST_BIN_DIR "/openal_wave", "BG_Music3", "5"},
                                       {"ALSOFT_CONF=" + conf.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "playing\n");
  test::Wav heard = test::readWav(wav.string());
  ASSERT_GE(heard.samples.size(), 4u * 44100);
  const size_t n = heard.samples.size();
  EXPECT_GT(test::rms(heard.samples, n - 22050, n), 0.05) << "the song sounds once made";
  fs::remove_all(dir);
}

}  // namespace
}  // namespace brio
