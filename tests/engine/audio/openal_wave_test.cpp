// The real OpenAL Soft backend, heard through OpenAL Soft's loopback device: each case runs the
// openal_wave program, which mixes a fixed number of samples each 10 ms frame into its own
// file, then measures what was written. No case depends on how fast the machine is.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fixture/child_process.h"
#include "fixture/wav_reader.h"

namespace brio {
namespace {

namespace fs = std::filesystem;

class OpenAlWave : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("brio-openal-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Plays `clip` for `seconds` and gives the written samples.
  test::Wav play(const std::string& name, const std::string& clip, double seconds, float pitch, float listener) {
    const fs::path wav = dir_ / (name + ".wav");
    last_ = run({}, {"--wav", wav.string(), clip, std::to_string(seconds), std::to_string(pitch), std::to_string(listener)});
    EXPECT_EQ(last_.status, 0) << last_.err;
    return test::readWav(wav.string());
  }

  test::ChildResult run(const std::vector<std::string>& env, std::vector<std::string> args) {
    args.insert(args.begin(), BRIO_TEST_BIN_DIR "/openal_wave");
    return test::runChild(args, env);
  }

  fs::path dir_;
  test::ChildResult last_;
};

constexpr size_t kSkip = 441;  // the first frame: mixed once the source has started

TEST_F(OpenAlWave, APlayingSourceIsHeardAndListenerVolumeZeroWritesSilence) {
  test::Wav loud = play("loud", "EngineSound", 0.5, 1.0f, 1.0f);
  EXPECT_EQ(last_.out, "playing\n");
  ASSERT_EQ(loud.rate, 44100);
  ASSERT_EQ(loud.samples.size(), 22050u) << "half a second of frames is half a second of sound";
  EXPECT_GT(test::rms(loud.samples, kSkip, loud.samples.size()), 0.1);

  test::Wav muted = play("muted", "EngineSound", 0.5, 1.0f, 0.0f);
  EXPECT_EQ(last_.out, "playing\n") << "listener volume 0 silences without stopping";
  ASSERT_EQ(muted.samples.size(), 22050u);
  size_t nonZero = 0;
  for (float s : muted.samples) nonZero += s != 0.0f;
  EXPECT_EQ(nonZero, 0u);
}

TEST_F(OpenAlWave, PitchRaisesTheEnginesFundamental) {
  test::Wav normal = play("normal", "EngineSound", 0.5, 1.0f, 1.0f);
  test::Wav raised = play("raised", "EngineSound", 0.5, 1.2f, 1.0f);
  const double f1 = test::fundamental(normal.samples, kSkip, normal.samples.size(), normal.rate);
  const double f2 = test::fundamental(raised.samples, kSkip, raised.samples.size(), raised.rate);
  EXPECT_NEAR(f1, 60.0, 2.0) << "the engine loop fires 60 times a second at pitch 1";
  EXPECT_NEAR(f2 / f1, 1.2, 0.03) << f1 << " Hz and " << f2 << " Hz";
}

TEST_F(OpenAlWave, WithoutADeviceTheBackendSaysSoOnceAndGivesNoService) {
  test::ChildResult r = run({"ALSOFT_DRIVERS=nosuchdriver"}, {"EngineSound", "0.1"});
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.err, "[info] audio: no sound device could be opened; the game runs silently\n");
}

}  // namespace
}  // namespace brio
