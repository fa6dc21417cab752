// The real program in its window (SDL's offscreen driver) with its real audio (OpenAL Soft's
// wave-file output): the main menu is heard, the "Music off" button tapped where it is drawn
// silences it, and the G key writes a screenshot into the data folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "fixture/child_process.h"
#include "fixture/wav_reader.h"

namespace brio {
namespace {

namespace fs = std::filesystem;

TEST(MenuSound, TheMenuIsHeardUntilMusicOffAndGSavesTheScreen) {
  const fs::path dir = fs::temp_directory_path() / ("brio-menu-sound-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path wav = dir / "menu.wav", conf = dir / "menu.conf", script = dir / "input.txt";
  std::ofstream(conf) << "[general]\ndrivers = wave\nchannels = mono\nsample-type = int16\n"
                         "frequency = 44100\ndither = false\n[wave]\nfile = "
                      << wav.string() << "\n";
  // "Music off" sits in the bottom right corner of a 1280 x 720 window (points from the bottom left).
  std::ofstream(script) << "1.0 press g\n1.1 release g\n4.0 tap 1165 50\n";
  test::ChildResult r = test::runChild({BRIO_APP, "--scene", "MainMenu", "--seconds", "10", "--data-dir",
                                        (dir / "data").string(), "--input", script.string()},
                                       {"ALSOFT_CONF=" + conf.string(), "SDL_VIDEODRIVER=offscreen",
                                        "ASAN_OPTIONS=detect_leaks=0"});
  ASSERT_EQ(r.status, 0) << r.err;
  test::Wav heard = test::readWav(wav.string());
  const size_t second = static_cast<size_t>(heard.rate);
  // The file starts when the device opens, before the window and the menu: the windows leave
  // seconds of slack for a slow start on a busy machine.
  ASSERT_GE(heard.samples.size(), 9 * second + second / 2) << r.err;
  // The song is made in slices at frame ends, so on a busy machine it starts later: any half
  // second of music before the tap counts.
  double loudest = 0;
  for (size_t from = 0; from + second / 2 <= 7 * second; from += second / 4) {
    loudest = std::max(loudest, test::rms(heard.samples, from, from + second / 2));
  }
  EXPECT_GT(loudest, 0.02) << "the menu's music";
  EXPECT_LT(test::rms(heard.samples, 7 * second + second / 2, 9 * second + second / 2), 0.001) << "after Music off";
  EXPECT_TRUE(fs::exists(dir / "data" / "screenshots" / "Brio Trials_ScreenShot-1280X720-0.png")) << r.err;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace brio
