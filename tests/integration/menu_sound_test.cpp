// The real program in its window (SDL's offscreen driver) with its real audio (OpenAL Soft's
// loopback device, mixed frame by frame into a wave file on the game's clock): the main menu is heard, the "Music off" button tapped where it is drawn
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
  const fs::path wav = dir / "menu.wav", script = dir / "input.txt";
  // "Music off" sits in the bottom right corner of a 1280 x 720 window (points from the bottom left).
  std::ofstream(script) << "1.0 press g\n1.1 release g\n4.0 tap 1165 50\n";
  test::ChildResult r = test::runChild({BRIO_APP, "--scene", "MainMenu", "--seconds", "10", "--data-dir",
                                        (dir / "data").string(), "--input", script.string(), "--audio-wav", wav.string()},
                                       {"SDL_VIDEODRIVER=offscreen",
                                        "ASAN_OPTIONS=detect_leaks=0"});
  ASSERT_EQ(r.status, 0) << r.err;
  test::Wav heard = test::readWav(wav.string());
  const size_t second = static_cast<size_t>(heard.rate);
  // The file holds the game's clock, frame by frame, as the input script does: the tap at 4 s is
  // at 4 s of sound, however slowly the machine ran the frames.
  ASSERT_GE(heard.samples.size(), 10 * second) << r.err;
  const size_t onset = test::onset(heard.samples, 0.01);
  ASSERT_LT(onset, 3 * second) << "the menu's music starts once made";
  EXPECT_GT(test::rms(heard.samples, onset, onset + second / 2), 0.02) << "the menu's music";
  EXPECT_GT(test::rms(heard.samples, 3 * second + second / 2, 4 * second), 0.02) << "until the tap";
  EXPECT_LT(test::rms(heard.samples, 4 * second + second / 2, 10 * second), 0.001) << "after Music off";
  EXPECT_TRUE(fs::exists(dir / "data" / "screenshots" / "Brio Trials_ScreenShot-1280X720-0.png")) << r.err;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace brio
