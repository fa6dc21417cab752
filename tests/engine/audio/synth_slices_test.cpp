// The echo, the final level and the rounding to 16 bits can be done a slice at a time; what they
// make does not depend on where the slices fall.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/synth.h"

namespace brio::audio::synth {
namespace {

// Half a second of notes and drums on a looping or a one-shot track.
Track busyTrack(bool loops) {
  Track t(22050, loops);
  const Instrument lead{.wave = Wave::Saw, .amp = {0.002f, 0.1f, 0.6f, 0.05f}, .cutoff = 3000, .resonance = 0.3f};
  for (int i = 0; i < 6; ++i) addNote(t, static_cast<size_t>(i) * 4000, 0.08f, 220.0f * (1 + i % 3), 0.7f, lead);
  addDrum(t, 0, Drum::Kick, 0.9f, 1, 3);
  addDrum(t, 20000, Drum::Snare, 0.6f, 1, 4);  // its tail runs past the end
  return t;
}

TEST(SynthSlices, EchoLevelAndRoundingGiveTheSameSamplesInAnySlices) {
  for (bool loops : {true, false}) {
    SCOPED_TRACE(loops ? "loop" : "one-shot");
    for (size_t slice : {size_t{1}, size_t{777}, size_t{22050}}) {
      SCOPED_TRACE(slice);
      Track send = busyTrack(loops), whole = busyTrack(loops), sliced = busyTrack(loops);
      addEcho(send, whole, 5000, 0.4f);
      Echo echo(send, sliced, 5000, 0.4f);
      size_t runs = 1;
      while (!echo.run(slice)) ++runs;
      EXPECT_GE(runs, (loops ? 3 : 2) * 22050 / slice) << "two laps (one for a one-shot) and the adding";
      ASSERT_EQ(sliced.samples(), whole.samples());

      const std::vector<float> mastered = master(whole, 0.8f, 1.1f);
      Master level(sliced, 0.8f, 1.1f);
      while (!level.run(slice)) {
      }
      ASSERT_EQ(sliced.samples(), mastered);

      ToPcm once(mastered), inSlices(mastered);
      once.run(mastered.size());
      while (!inSlices.run(slice)) {
      }
      ASSERT_EQ(inSlices.take(), once.take());
    }
  }
}

TEST(SynthSlices, ALevelOfSilenceStaysSilentAndAnEchoWithNoRoomDoesNothing) {
  Track quiet(1000, true), send(1000, true), out(1000, true);
  Master level(quiet, 0.8f, 1.1f);
  EXPECT_TRUE(level.run(5000));
  for (float v : quiet.samples()) ASSERT_EQ(v, 0.0f);
  send[10] = 1.0f;
  Echo tooLong(send, out, 1000, 0.5f);  // a delay as long as the loop
  EXPECT_TRUE(tooLong.run(1));
  for (float v : out.samples()) ASSERT_EQ(v, 0.0f);
}

}  // namespace
}  // namespace brio::audio::synth
