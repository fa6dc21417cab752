// Audio sources from scene files, heard through the recorder: one-shots overlapping the source's
// own clip, is-playing over time and pitch, loops that only an explicit play restarts, disabled
// and inactive sources, the listener, and clips that do not exist.
#include <gtest/gtest.h>

#include "fixture/headless_world.h"
#include "platform/audio.h"
#include "platform/templates.h"

namespace brio {
namespace {

using test::HeadlessWorld;
using Kind = AudioRecorder::Kind;

// Plays scene-authored audio sources in a headless world and checks them against the recorder,
// which logs each request with its kind, source, value and time and also answers is-playing and
// playhead questions. Each test gets a fresh world with this scene loaded and one frame run; it
// then calls the source, advances game time with run and reads the log or the playhead. Only
// Engine asks to play on awake, so the other sources start with no play in the log.
constexpr const char* kScene = R"({"objects": [
  {"id": 1, "name": "Pool", "components": [{"type": "AudioSource", "volume": 0.5}]},
  {"id": 2, "name": "Music", "components": [
    {"type": "AudioSource", "clip": {"asset": "audio/ForestLevel"}, "loop": true}]},
  {"id": 3, "name": "Off", "components": [
    {"type": "AudioSource", "enabled": false, "clip": {"asset": "audio/Click"}}]},
  {"id": 4, "name": "Engine", "components": [
    {"type": "AudioSource", "clip": {"asset": "audio/EngineSound"}, "loop": true, "playOnAwake": true,
     "pitch": 1.2}]},
  {"id": 5, "name": "Asleep", "active": false, "components": [
    {"type": "AudioSource", "clip": {"asset": "audio/Coin"}}]}
]})";

const AssetRef kLong{"audio", "GameComplete"};
const AssetRef kShort{"audio", "Click"};

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.writeScene("Sounds", kScene);
    ASSERT_TRUE(h.load("Sounds"));
    h.frames(1);
  }
  // The object must exist and carry an AudioSource, since the result is dereferenced unchecked.
  AudioSource& source(const char* object) { return *h.object(object).get<AudioSource>(); }
  double seconds(const AssetRef& clip) { return h.audio().load(clip)->seconds; }
  // Counts from the start of the world, not from the last call, so a test that loops sees the
  // total of all its passes.
  size_t count(Kind kind, const char* object) {
    return h.audio().entries(kind, source(object).sourceId()).size();
  }

  HeadlessWorld h{{"Sounds"}};
};

TEST_F(AudioSourceTest, OneShotsOverlapAndIsPlayingLastsAsLongAsTheLongestClip) {
  // The cases below lean on these lengths: even at pitch 2 the long clip lasts over 0.75 s, well
  // past the end of a short one started at 0.1 s.
  ASSERT_GT(seconds(kLong), 1.5);
  ASSERT_LT(seconds(kShort), 0.2);
  struct Case {
    const char* name;
    AssetRef first, second;
    float pitch;
    double playingUntil;  // seconds after the first start
  };
  // In the second case the long clip starts 0.1 s late, so its end moves by the same amount.
  const Case cases[] = {
      {"long, then short", kLong, kShort, 1.0f, seconds(kLong)},
      {"short, then long", kShort, kLong, 1.0f, 0.1 + seconds(kLong)},
      {"long at pitch 2 ends in half the time", kLong, kShort, 2.0f, seconds(kLong) / 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AudioSource& pool = source("Pool");
    pool.setPitch(c.pitch);
    pool.playOneShot(c.first);
    h.run(0.1);
    pool.playOneShot(c.second);
    EXPECT_TRUE(pool.isPlaying());
    // Stops 0.05 s before the expected end; the next run lands 0.05 s after it. For a 2.1 s clip
    // at pitch 2 the end is at 1.05 s, so the checks fall at 1.0 s and 1.1 s.
    h.run(c.playingUntil - 0.1 - 0.05);
    EXPECT_TRUE(pool.isPlaying()) << "the longer clip still sounds";
    h.run(0.1);
    EXPECT_FALSE(pool.isPlaying());
    // A gap between cases, so that nothing from one pass is still sounding in the next.
    h.run(0.5);
  }
  // Three cases with two one-shots each.
  EXPECT_EQ(count(Kind::OneShot, "Pool"), 6u);
  EXPECT_EQ(count(Kind::Stop, "Pool"), 0u) << "no one-shot stops another";
}

TEST_F(AudioSourceTest, AOneShotPlaysOverTheSourcesOwnLoopWithoutStoppingIt) {
  AudioSource& music = source("Music");
  music.play();
  h.run(1.0);
  // Taken mid-loop, so a restart caused by the one-shot would show as a playhead near 1 s instead
  // of 2 s.
  const double before = h.audio().playhead(music.sourceId());
  music.playOneShot(kShort, 0.5f);
  h.run(1.0);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_NEAR(h.audio().playhead(music.sourceId()), before + 1.0, 0.05) << "the loop ran on";
  auto shots = h.audio().entries(Kind::OneShot, music.sourceId());
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0].clip, "Click");
  // The logged value of a one-shot is the volume passed with it.
  EXPECT_FLOAT_EQ(shots[0].value, 0.5f);
}

TEST_F(AudioSourceTest, ALoopRunsOnThroughItsEndAndOnlyAnExplicitPlayRestartsIt) {
  AudioSource& music = source("Music");
  const double length = seconds({"audio", "ForestLevel"});
  music.play();
  h.run(length + 5);
  ASSERT_TRUE(music.isPlaying());
  EXPECT_NEAR(h.audio().playhead(music.sourceId()), 5.0, 0.05) << "past its end it went round";

  // Changing what a playing loop is set to does not start it again.
  music.setVolume(0.3f);
  // Set to the value it already has, so the clip still advances one second per second and the
  // playhead goes from 5 to 6.
  music.setPitch(1.0f);
  music.setLoop(true);
  music.playOneShot(kShort);
  h.run(1.0);
  EXPECT_NEAR(h.audio().playhead(music.sourceId()), 6.0, 0.05);
  EXPECT_EQ(count(Kind::Play, "Music"), 1u);

  music.play();
  EXPECT_EQ(count(Kind::Play, "Music"), 2u);
  EXPECT_NEAR(h.audio().playhead(music.sourceId()), 0.0, 1e-9) << "an explicit play starts from the beginning";

  music.setLoop(false);
  // The play above put the playhead back at 0, so one length and a little more reaches the end.
  h.run(length + 0.1);
  EXPECT_FALSE(music.isPlaying()) << "once not looping, the clip ends";
}

TEST_F(AudioSourceTest, ADisabledOrInactiveSourceStartsNothingAndDisablingSilences) {
  AudioSource& off = source("Off");
  off.play();
  off.playOneShot(kLong);
  EXPECT_FALSE(off.isPlaying());
  // Refused requests leave no entry at all, not even one marked as refused.
  EXPECT_EQ(count(Kind::Play, "Off") + count(Kind::OneShot, "Off"), 0u);

  AudioSource& asleep = *h.object("Asleep").get<AudioSource>();
  asleep.play();
  EXPECT_FALSE(asleep.isPlaying());

  off.setEnabled(true);
  off.playOneShot(kLong);
  EXPECT_TRUE(off.isPlaying());
  off.setEnabled(false);
  EXPECT_FALSE(off.isPlaying()) << "disabling stops what it played";
  auto enabled = h.audio().entries(Kind::Enabled, off.sourceId());
  // One entry for each setEnabled call above; being authored as disabled adds none.
  ASSERT_EQ(enabled.size(), 2u);
  EXPECT_EQ(enabled[0].value, 1.0f);
  EXPECT_EQ(enabled[1].value, 0.0f);

  h.object("Asleep").setActive(true);
  asleep.play();
  EXPECT_TRUE(asleep.isPlaying()) << "a source on an object that wakes up plays";
}

TEST_F(AudioSourceTest, EveryChangeIsRecordedWithItsTime) {
  AudioSource& engine = source("Engine");
  auto plays = h.audio().entries(Kind::Play, engine.sourceId());
  ASSERT_EQ(plays.size(), 1u) << "play on awake";
  EXPECT_EQ(plays[0].clip, "EngineSound");
  EXPECT_FLOAT_EQ(engine.pitch(), 1.2f);

  h.run(2.0);
  // No frame runs between here and the checks, so all four requests must carry exactly this time.
  const double now = h.time().realTime();
  engine.setPitch(1.5f);
  engine.setVolume(7.0f);
  engine.stop();
  // Has to stay the last request before the log is read, because the check below compares the
  // final four entries in order.
  setListenerVolume(h.world(), 0.0f);
  EXPECT_FALSE(engine.isPlaying());

  struct Expect {
    Kind kind;
    Audio::SourceId source;
    float value;
  };
  // The listener belongs to no source, so its entry has source 0.
  const Expect expected[] = {{Kind::Pitch, engine.sourceId(), 1.5f},
                             {Kind::Volume, engine.sourceId(), 1.0f},  // clamped to [0, 1]
                             {Kind::Stop, engine.sourceId(), 0.0f},
                             {Kind::Listener, 0, 0.0f}};
  const auto& all = h.audio().entries();
  // Also keeps the unsigned subtraction below from wrapping round on a short log.
  ASSERT_GE(all.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    const auto& e = all[all.size() - 4 + i];
    SCOPED_TRACE(i);
    EXPECT_EQ(e.kind, expected[i].kind);
    EXPECT_EQ(e.source, expected[i].source);
    EXPECT_FLOAT_EQ(e.value, expected[i].value);
    EXPECT_DOUBLE_EQ(e.time, now);
  }
  EXPECT_EQ(listenerVolume(h.world()), 0.0f);
  setListenerVolume(h.world(), 3.0f);
  EXPECT_EQ(listenerVolume(h.world()), 1.0f);
}

TEST_F(AudioSourceTest, ACopiedTemplateSoundsOnItsOwnSourceAndDestroyingSilencesIt) {
  h.writeTemplate("Horn", R"({"objects": [{"id": 1, "name": "Horn", "components": [
    {"type": "AudioSource", "clip": {"asset": "audio/EngineSound"}, "loop": true, "playOnAwake": true,
     "volume": 0.4}]}]})");
  SceneObject& original = h.world().templates().require("Horn");
  // Id 0 means no source was created; each instance gets its own id when it is instantiated.
  EXPECT_EQ(original.get<AudioSource>()->sourceId(), 0u) << "a template makes no sound";
  SceneObject& first = h.scene().instantiate(original);
  SceneObject& second = h.scene().instantiate(original);
  AudioSource& a = *first.get<AudioSource>();
  AudioSource& b = *second.get<AudioSource>();
  EXPECT_NE(a.sourceId(), b.sourceId());
  EXPECT_FLOAT_EQ(b.volume(), 0.4f);
  EXPECT_TRUE(a.isPlaying());
  EXPECT_TRUE(b.isPlaying());

  // Copied now because the component behind a goes away with its object, and a must not be used
  // after the destroy.
  const Audio::SourceId gone = a.sourceId();
  h.scene().destroy(first);
  h.frames(1);
  EXPECT_FALSE(h.audio().isPlaying(gone));
  EXPECT_TRUE(b.isPlaying());
  auto enabled = h.audio().entries(Kind::Enabled, gone);
  ASSERT_FALSE(enabled.empty());
  // Destroying is logged as a final Enabled entry of 0, not as a Stop.
  EXPECT_EQ(enabled.back().value, 0.0f);
}

TEST(AudioSourceBadClip, AMissingClipLogsOneLineNamingItAndPlaysNothing) {
  HeadlessWorld h({"Bad"});
  h.writeScene("Bad", R"({"objects": [
    {"id": 1, "name": "Horn", "components": [{"type": "AudioSource", "clip": {"asset": "audio/NoSuchHorn"}}]},
    {"id": 2, "name": "Wrong", "components": [{"type": "AudioSource", "clip": {"asset": "texture/Click"}}]}
  ]})");
  // A clip that cannot be found does not fail the load; the source is kept and stays silent.
  ASSERT_TRUE(h.load("Bad"));
  h.frames(1);
  EXPECT_TRUE(h.logged("audio source on \"Horn\": no audio clip \"audio/NoSuchHorn\"; it plays nothing"))
      << h.logText();
  // Click does exist as a sound, but a reference of type texture does not reach it.
  EXPECT_TRUE(h.logged("audio source on \"Wrong\": no audio clip \"texture/Click\"")) << h.logText();

  AudioSource& horn = *h.object("Horn").get<AudioSource>();
  horn.play();
  horn.playOneShot({"audio", "NoSuchBell"});
  h.frames(1);
  EXPECT_FALSE(horn.isPlaying());
  EXPECT_TRUE(h.audio().entries(Kind::Play).empty());
  EXPECT_TRUE(h.audio().entries(Kind::OneShot).empty());
  size_t lines = 0;
  // Counts every occurrence, stepping one character past each hit, so a message repeated on the
  // following frame would be caught.
  for (size_t at = h.logText().find("NoSuchBell"); at != std::string::npos; at = h.logText().find("NoSuchBell", at + 1)) {
    ++lines;
  }
  EXPECT_EQ(lines, 1u) << h.logText();

  EXPECT_FALSE(loadClip(h.world(), {"audio", "NoSuchDrum"}));
  // Asked for through the world and not by a source, so the line names no object.
  EXPECT_TRUE(h.logged("audio: no audio clip \"audio/NoSuchDrum\""));
  EXPECT_TRUE(loadClip(h.world(), {"audio", "Coin"}));
}

}  // namespace
}  // namespace brio
