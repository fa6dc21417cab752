// The recorder's log stays bounded over a run of hours and keeps the latest requests whole.
#include <gtest/gtest.h>

#include "fixture/headless_world.h"

namespace brio {
namespace {

using Kind = AudioRecorder::Kind;

TEST(AudioRecorderLog, AnEngineSoundChangingPitchEveryFrameForHoursStaysBounded) {
  test::HeadlessWorld h;
  AudioRecorder& audio = h.audio();
  Audio::SourceId engine = audio.createSource(1, 1, true);
  Audio::SourceId horn = audio.createSource(1, 1, false);
  // Four hours at 50 frames a second, one pitch change a frame.
  const size_t changes = 4 * 3600 * 50;
  for (size_t i = 0; i < changes; ++i) audio.setPitch(engine, 1.0f + static_cast<float>(i % 1000) / 1000.0f);
  audio.setVolume(horn, 0.25f);

  const auto& log = audio.entries();
  EXPECT_LE(log.size(), AudioRecorder::kKept);
  EXPECT_GE(log.size(), AudioRecorder::kKept / 2);
  EXPECT_EQ(log.size() + audio.dropped(), changes + 1);
  // The newest requests are all there, in order.
  ASSERT_EQ(log.back().kind, Kind::Volume);
  EXPECT_EQ(log.back().source, horn);
  for (size_t back = 1; back <= AudioRecorder::kKept / 2 - 1; ++back) {
    size_t call = changes - back;
    const AudioRecorder::Entry& e = log[log.size() - 1 - back];
    ASSERT_EQ(e.kind, Kind::Pitch);
    ASSERT_FLOAT_EQ(e.value, 1.0f + static_cast<float>(call % 1000) / 1000.0f) << back;
  }
  audio.clear();
  EXPECT_EQ(audio.dropped(), 0u);
}

}  // namespace
}  // namespace brio
