// The sound controller on the recording audio service: catalogue matching, the one-shot pool,
// the coin path, loops by object name, and the master switch.
#include <gtest/gtest.h>

#include "audio/SoundController.h"
#include "engine/audio/audio_recorder.h"
#include "fixture/game_world.h"
#include "fixture/headless_world.h"
#include "core/SaveKeys.h"

namespace brio {
namespace {

using test::ContentDir;
using test::GameWorld;
using Kind = AudioRecorder::Kind;

// ClickTwice carries a clip with another name, so a test can tell from the clips that both entries
// matching "Click" were played. The four child sources are the loops, and one of them is also
// referenced as the engine sound.
const char* const kScene = R"({"objects": [
  {"id": 1, "name": "SoundController", "components": [{"type": "SoundController",
    "_engineSound": {"component": [3, "AudioSource"]},
    "SingleShotSounds": [
      {"name": "Click", "clip": {"asset": "audio/Click"}, "volume": 0.3},
      {"name": "ObstacleHit", "clip": {"asset": "audio/ObstacleHit"}, "volume": 0.6},
      {"name": "ClickTwice", "clip": {"asset": "audio/GameComplete"}, "volume": 0.4},
      {"name": "PickCoin", "clip": {"asset": "audio/Coin"}, "volume": 0.8},
      {"name": "NoClipHere", "volume": 0.5}]}]},
  {"id": 2, "name": "AirportLevel", "parent": 1, "components": [{"type": "AudioSource", "clip": {"asset": "audio/AirportLevel"}}]},
  {"id": 3, "name": "EngineSound", "parent": 1, "components": [{"type": "AudioSource", "clip": {"asset": "audio/EngineSound"}}]},
  {"id": 4, "name": "BG_Music1", "parent": 1, "components": [{"type": "AudioSource", "clip": {"asset": "audio/BG_Music1"}}]},
  {"id": 5, "name": "BG_Music1_Alt", "parent": 1, "components": [{"type": "AudioSource", "clip": {"asset": "audio/BG_Music2"}}]}
]})";

// All fixtures share one directory, and each call overwrites its "Sounds" scene with the given
// text.
ContentDir& contentWith(const char* scene) {
  static ContentDir dir;
  dir.writeBuildList({"Sounds"});
  dir.writeScene("Sounds", scene);
  return dir;
}

// The recorder takes its clock from the world, so w must be declared before audio. Members are
// destroyed in reverse order, which means that the recorder goes first and the world must have let
// go of it by then.
class SoundControllerTest : public ::testing::Test {
 protected:
  SoundControllerTest() : w(contentWith(kScene).path()), audio(w.world().time()) {
    // The recorder has to be in place before the load, so that the sources created by the scene
    // report to it.
    w.world().setService<Audio>(&audio);
    EXPECT_TRUE(w.load("Sounds"));
    controller = w.scene().findObjectOfType<SoundController>();
    // Drops what the load itself recorded, so that the tests count only their own requests.
    audio.clear();
  }
  ~SoundControllerTest() override {
    // The scene is unloaded while the recorder still exists. Only then is the service pointer
    // cleared, before the recorder is destroyed.
    w.world().scenes().unloadActive();
    w.world().setService<Audio>(nullptr);
  }
  // The sender of the event carries the sound's name, and the arguments stay empty.
  static void request(BrioEvent& e, const char* name) { e.raise(Sender(name), EventArgs{}); }
  Audio::SourceId pool(size_t i) const { return controller->audioSources[i]->sourceId(); }
  // Lists the clips in the order they started. These are clip names, which may differ from the
  // names of the catalogue entries.
  std::vector<std::string> oneShots() const {
    std::vector<std::string> out;
    for (const auto& e : audio.entries(Kind::OneShot)) out.push_back(e.clip);
    return out;
  }
  Settings& store() { return w.world().settings(); }

  GameWorld w;
  AudioRecorder audio;
  SoundController* controller = nullptr;
};

TEST_F(SoundControllerTest, CreationBuildsThePoolAndDisablesTheLoops) {
  // The scene configures no audioSources, so all six come from the controller.
  ASSERT_EQ(controller->audioSources.size(), 6u);
  ASSERT_EQ(controller->loopSounds.size(), 4u);
  for (const auto& loop : controller->loopSounds) {
    EXPECT_FALSE(loop->enabled());
    EXPECT_TRUE(loop->loop());
  }
  // The static reference is filled from the instance's configured field.
  EXPECT_EQ(SoundController::engineSound.get(), controller->_engineSound.get());
  EXPECT_EQ(SoundController::engineSound->object().name(), "EngineSound");
}

TEST_F(SoundControllerTest, EveryCatalogueEntryContainingTheNamePlaysInOrder) {
  request(BrioEvents::PlaySingleShotSound, "Click");
  EXPECT_EQ(oneShots(), (std::vector<std::string>{"Click", "GameComplete"}));
  audio.clear();
  request(BrioEvents::PlaySingleShotSound, "Missing");
  EXPECT_TRUE(audio.entries().empty());
}

TEST_F(SoundControllerTest, AnEntryWithoutAClipIsLoggedAndTheOthersStillPlay) {
  log::Capture capture;
  request(BrioEvents::PlaySingleShotSound, "");  // an empty name matches every entry
  EXPECT_TRUE(capture.contains("Audio clip was not attached to clipNamed : "));
  // Five entries match and one has no clip, which leaves four that play.
  EXPECT_EQ(oneShots().size(), 4u);
}

TEST_F(SoundControllerTest, SevenOneShotsInAFrameFillThePoolThenLayerOnTheFirst) {
  // The setting differs from the entry's 0.6, so that the two volume writes can be told apart.
  SaveKeys::sound.write(store(), 0.7f);
  // No frame runs between the requests, so each source is still busy when the next request
  // arrives.
  for (int i = 0; i < 7; ++i) request(BrioEvents::PlaySingleShotSound, "ObstacleHit");
  auto shots = audio.entries(Kind::OneShot);
  ASSERT_EQ(shots.size(), 7u);
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(shots[i].source, pool(i));
    auto volumes = audio.entries(Kind::Volume, pool(i));
    // Guards the size() - 2 below, which would wrap around if fewer than two volumes were
    // recorded.
    ASSERT_GE(volumes.size(), 2u);
    EXPECT_FLOAT_EQ(volumes[volumes.size() - 2].value, 0.6f);  // the entry's, just before the start
    EXPECT_FLOAT_EQ(volumes.back().value, 0.7f);                  // then the "sound" setting
  }
  // The seventh request finds all six sources busy and falls back to the first. That source keeps
  // its two volume writes, so the sound already playing on it is not changed in loudness.
  EXPECT_EQ(shots[6].source, pool(0));
  EXPECT_EQ(audio.entries(Kind::Volume, pool(0)).size(), 2u);  // the layered one changed nothing
}

TEST_F(SoundControllerTest, WithoutASoundSettingOneShotsEndAtFullVolume) {
  request(BrioEvents::PlaySingleShotSound, "ObstacleHit");
  // The volume ends at 1 and not at the entry's 0.6, because a missing setting counts as full
  // volume.
  EXPECT_FLOAT_EQ(controller->audioSources[0]->volume(), 1.0f);
}

TEST_F(SoundControllerTest, CoinsAlwaysLayerOnTheLastSourceAtTheEntrysVolume) {
  for (int i = 0; i < 6; ++i) request(BrioEvents::PlaySingleShotSound, "ObstacleHit");  // all busy
  audio.clear();
  request(BrioEvents::PlaySingleShotSound, "PickCoin");
  auto shots = audio.entries(Kind::OneShot);
  ASSERT_EQ(shots.size(), 1u);
  // Coins take the last source even when it is busy, and do not go to the first as other sounds
  // do.
  EXPECT_EQ(shots[0].source, pool(5));
  // It stays at the entry's 0.8. A write of the missing sound setting afterwards would have left
  // 1.
  EXPECT_FLOAT_EQ(controller->audioSources[5]->volume(), 0.8f);
}

TEST_F(SoundControllerTest, ARunningLoopIsNotRestartedAndAStoppedOneStartsAfresh) {
  SaveKeys::music.write(store(), 0.4f);
  AudioSource& airport = *w.scene().find("AirportLevel")->get<AudioSource>();
  request(BrioEvents::PlayLoopSound, "AirportLevel");
  EXPECT_TRUE(airport.enabled());
  EXPECT_FLOAT_EQ(airport.volume(), 0.4f);
  request(BrioEvents::PlayLoopSound, "AirportLevel");
  // The second request reached a loop that was already running, so only one start is recorded.
  EXPECT_EQ(audio.entries(Kind::Play, airport.sourceId()).size(), 1u);

  request(BrioEvents::StopLoopSound, "AirportLevel");
  EXPECT_FALSE(airport.enabled());
  EXPECT_FALSE(airport.isPlaying());
  // Changed while the loop is stopped, to show that the next start reads the music setting afresh.
  SaveKeys::music.write(store(), 0.9f);
  request(BrioEvents::PlayLoopSound, "AirportLevel");
  EXPECT_EQ(audio.entries(Kind::Play, airport.sourceId()).size(), 2u);
  EXPECT_FLOAT_EQ(airport.volume(), 0.9f);
}

// Matching is by containment, so "BG_Music1" also reaches "BG_Music1_Alt". Names that contain each
// other cannot be started separately by the shorter one.
TEST_F(SoundControllerTest, ALoopRequestStartsEverySourceWhoseNameContainsIt) {
  request(BrioEvents::PlayLoopSound, "BG_Music1");
  EXPECT_TRUE(w.scene().find("BG_Music1")->get<AudioSource>()->isPlaying());
  EXPECT_TRUE(w.scene().find("BG_Music1_Alt")->get<AudioSource>()->isPlaying());
  EXPECT_FALSE(w.scene().find("AirportLevel")->get<AudioSource>()->enabled());
}

// The switch works through the listener's volume, which goes to 0 and back to 1, and needs no
// sound name.
TEST_F(SoundControllerTest, MuteAndPlaySwitchEverySound) {
  request(BrioEvents::MuteSound, "");
  EXPECT_EQ(audio.listenerVolume(), 0.0f);
  request(BrioEvents::playSound, "");
  EXPECT_EQ(audio.listenerVolume(), 1.0f);
}

TEST_F(SoundControllerTest, AnInactiveControllerHearsNoRequests) {
  controller->object().setActive(false);
  request(BrioEvents::PlaySingleShotSound, "Click");
  request(BrioEvents::MuteSound, "");
  EXPECT_TRUE(audio.entries(Kind::OneShot).empty());
  // The listener stays at 1, so the mute request was not heard either.
  EXPECT_EQ(audio.listenerVolume(), 1.0f);
}

// A list that is already configured with five sources is not topped up to six. Counting the
// object's own sources as well shows that none was added beside the list.
TEST(SoundControllerPool, FiveConfiguredSourcesGetNoMore) {
  ContentDir dir;
  dir.writeBuildList({"Five"});
  dir.writeScene("Five", R"({"objects": [
    {"id": 1, "name": "SC", "components": [
      {"type": "AudioSource"}, {"type": "AudioSource"}, {"type": "AudioSource"}, {"type": "AudioSource"}, {"type": "AudioSource"},
      {"type": "SoundController", "audioSources": [{"component": [1, "AudioSource"]}, {"component": [1, "AudioSource"]},
        {"component": [1, "AudioSource"]}, {"component": [1, "AudioSource"]}, {"component": [1, "AudioSource"]}]}]}]})");
  GameWorld w(dir.path());
  ASSERT_TRUE(w.load("Five"));
  auto* c = w.scene().findObjectOfType<SoundController>();
  EXPECT_EQ(c->audioSources.size(), 5u);
  EXPECT_EQ(c->object().getAll<AudioSource>().size(), 5u);
}

}  // namespace
}  // namespace brio
