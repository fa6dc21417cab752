// The menu music over the game's own sound controller on the recording audio service: the
// random first track, the 20-second rule of PlayOneBg and its bypass after StopAllBG, and
// StopAllBG silencing every track; the menu's line says what each control did.
#include <gtest/gtest.h>

#include <set>

#include "audio/BgMusicHandler.h"
#include "fixture/bus_recorder.h"
#include "fixture/files.h"
#include "fixture/game_world.h"

namespace brio {
namespace {

using test::BusRecorder;
using test::ContentDir;
using test::GameWorld;

// Four frames a second keep every scene time exact, so that "exactly 20 s" is exactly that.
constexpr int kFps = 4;

// The directory is static and shared by the tests; each call writes the same files again, so the
// order of the tests makes no difference.
ContentDir& musicContent() {
  static ContentDir dir;
  dir.writeBuildList({"Music"});
  dir.writeTemplate("SoundController", test::contentFile("templates/SoundController.json"));
  // The handler's nowPlaying refers to the Text on object 3, which is the line the tests read
  // back. The sound controller comes from the game's own template, so its real tracks are used.
  dir.writeScene("Music", R"({"objects": [
    {"id": 1, "name": "SoundController", "template": "SoundController"},
    {"id": 2, "name": "BgMusic", "components": [{"type": "BgMusicHandler", "nowPlaying": {"component": [3, "Text"]}}]},
    {"id": 3, "name": "NowPlaying", "components": [{"type": "Text"}]}]})");
  return dir;
}

class BgMusic : public ::testing::Test {
 protected:
  // Loads the scene without running a frame. The first track starts on the first frame, so a test
  // can attach a recorder before it.
  BgMusic() {
    EXPECT_TRUE(w.load("Music"));
    handler = w.scene().findObjectOfType<BgMusicHandler>();
  }
  AudioSource& track(int n) { return *w.object(BgMusicHandler::trackName(n)).get<AudioSource>(); }
  // The tracks sounding now, by number.
  std::vector<int> playing() {
    std::vector<int> out;
    for (int n = 1; n <= BgMusicHandler::kTracks; ++n) {
      if (track(n).isPlaying()) out.push_back(n);
    }
    return out;
  }
  // Runs on to `seconds` after the track the scene started with.
  void runTo(double seconds) {
    while (w.time().sceneTime() < started + seconds) w.frames(1, kFps);
  }

  GameWorld w{musicContent().path()};
  BgMusicHandler* handler = nullptr;
  // Remains 0 until a test sets it, so before that runTo counts from the scene's own zero.
  double started = 0;
};

TEST_F(BgMusic, TheSceneStartsOneTrackAndEveryTrackCanBeDrawn) {
  // Has to listen before the first frame, as that is when the opening request is raised.
  BusRecorder plays(BrioEvents::PlayLoopSound);
  w.frames(1, kFps);
  ASSERT_EQ(plays.count(), 1);
  ASSERT_EQ(playing().size(), 1u);
  EXPECT_EQ(plays.heardTexts[0], BgMusicHandler::trackName(playing()[0]));
  EXPECT_TRUE(track(playing()[0]).loop());

  std::set<std::string> drawn;
  // Tries up to 60 seeds and stops as soon as all five tracks have come up.
  for (uint64_t seed = 1; seed <= 60 && drawn.size() < 5; ++seed) {
    GameWorld again(musicContent().path());
    // Set before the scene loads, so that the opening draw already uses this seed.
    again.world().random().setSeed(seed);
    BusRecorder heard(BrioEvents::PlayLoopSound);
    ASSERT_TRUE(again.load("Music"));
    again.frames(1, kFps);
    ASSERT_EQ(heard.count(), 1);
    drawn.insert(heard.heardTexts[0]);
  }
  EXPECT_EQ(drawn, (std::set<std::string>{"BG_Music1", "BG_Music2", "BG_Music3", "BG_Music4", "BG_Music5"}));
}

// The wait runs from the last change and is shown in whole seconds, rounded up. After a change at
// 20, a call at 25 leaves 15 s, and one at 39.75 has 0.25 s left and says 1 s. At exactly 40 the
// change goes through. Stopping the music lifts the wait for one change only: the next call in the
// same instant is told 20 s.
TEST_F(BgMusic, PlayOneBgChangesAtMostOnceEveryTwentySecondsUnlessTheMusicWasStopped) {
  enum Call { Change, Stop };
  struct Step {
    double at;  // seconds after the scene's first track
    Call call;
    bool changes;
    const char* said;  // the menu's line after it; "track": the track now playing
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"5 s after the start", {{5, Change, false, "Next track in 15 s"}}},
      {"a frame short of 20 s", {{19.75, Change, false, "Next track in 1 s"}}},
      {"exactly 20 s after the start", {{20, Change, true, "track"}}},
      {"two calls 5 s apart", {{20, Change, true, "track"}, {25, Change, false, "Next track in 15 s"}}},
      {"exactly 20 s after a change",
       {{20, Change, true, "track"}, {39.75, Change, false, "Next track in 1 s"}, {40, Change, true, "track"}}},
      {"at once after StopAllBG",
       {{3, Stop, false, "Music off"}, {3, Change, true, "track"}, {3, Change, false, "Next track in 20 s"}}},
  };
  for (const Case& c : cases) {
    GameWorld world(musicContent().path());
    ASSERT_TRUE(world.load("Music"));
    world.frames(1, kFps);
    const double start = world.time().sceneTime();
    auto* music = world.scene().findObjectOfType<BgMusicHandler>();
    for (const Step& s : c.steps) {
      while (world.time().sceneTime() < start + s.at) world.frames(1, kFps);
      // New recorders for each step, so the counts below belong to this call alone.
      BusRecorder plays(BrioEvents::PlayLoopSound), stops(BrioEvents::StopLoopSound);
      // A reference to the live text, so it shows what the call below writes.
      const std::string& said = world.object("NowPlaying").get<Text>()->text;
      if (s.call == Stop) {
        music->StopAllBG();
        EXPECT_TRUE(BgMusicHandler::noBg) << c.name;
        EXPECT_EQ(said, s.said) << c.name;
        continue;
      }
      music->PlayOneBg();
      if (std::string(s.said) == "track") {
        int sounding = 0;
        for (int n = 1; n <= BgMusicHandler::kTracks; ++n) {
          // Finds the track's number from the last request's name. With no request it stays 0, and
          // the line check below then fails.
          if (plays.count() && BgMusicHandler::trackName(n) == plays.heardTexts.back()) sounding = n;
        }
        EXPECT_EQ(said, "Playing track " + std::to_string(sounding) + " of 5") << c.name << " at " << s.at;
      } else {
        EXPECT_EQ(said, s.said) << c.name << " at " << s.at;
      }
      EXPECT_EQ(plays.count(), s.changes ? 1 : 0) << c.name << " at " << s.at;
      // A change sends a stop request for each of the five tracks before a single one plays; a
      // refused call sends none.
      EXPECT_EQ(stops.count(), s.changes ? 5 : 0) << c.name << " at " << s.at;
      if (s.changes) {
        EXPECT_FALSE(BgMusicHandler::noBg) << c.name;
        // lastTime is a float, so the scene time is narrowed the same way to make an exact
        // comparison valid.
        EXPECT_EQ(BgMusicHandler::lastTime, static_cast<float>(world.time().sceneTime())) << c.name;
      }
    }
  }
}

TEST_F(BgMusic, StopAllBGSilencesEveryTrackTheLastOneIncluded) {
  w.frames(1, kFps);
  for (int n = 1; n <= BgMusicHandler::kTracks; ++n) {
    // The bare "BG_Music" reaches all tracks, so whichever one sounded before is silent and only
    // track n plays when StopAllBG is called.
    BrioEvents::StopLoopSound.raise(Sender(std::string("BG_Music")), {});
    BrioEvents::PlayLoopSound.raise(Sender(BgMusicHandler::trackName(n)), {});
    ASSERT_EQ(playing(), std::vector<int>{n});
    handler->StopAllBG();
    EXPECT_TRUE(playing().empty()) << "track " << n << " still plays";
    EXPECT_FALSE(track(n).enabled()) << n;
  }
  // The music stays off until it is changed, which then happens at once.
  w.run(30, kFps);
  EXPECT_TRUE(playing().empty());
  handler->PlayOneBg();
  EXPECT_EQ(playing().size(), 1u);
}

TEST_F(BgMusic, AChangeLateInAnEarlierSceneDoesNotLockTheControlsOfTheNext) {
  w.frames(1, kFps);
  // `started` is still 0 here, so this runs to scene time 120. The change that follows leaves a
  // lastTime far beyond anything the next scene's clock shows at first.
  runTo(120);
  handler->PlayOneBg();
  ASSERT_GT(BgMusicHandler::lastTime, 100);
  // Back to the scene (from a level, say): its clock starts again at 0.
  ASSERT_TRUE(w.load("Music"));
  w.frames(1, kFps);
  // The reload replaced the scene's objects, so the earlier pointer must not be used again.
  handler = w.scene().findObjectOfType<BgMusicHandler>();
  started = w.time().sceneTime();
  ASSERT_LT(started, 1);
  // Attached after the new scene's opening track, so it counts only what PlayOneBg asks for.
  // Measured from the old change at 120, the wait would last until 140; measured from the new
  // opening track it ends at 20.
  BusRecorder plays(BrioEvents::PlayLoopSound);
  runTo(19.75);
  handler->PlayOneBg();
  EXPECT_EQ(plays.count(), 0) << "the new scene's track is its last change";
  runTo(20);
  handler->PlayOneBg();
  EXPECT_EQ(plays.count(), 1);
}

// The handler depends on neither a sound controller nor a text line. Its own state still moves,
// with StopAllBG setting noBg and PlayOneBg clearing it, but no request reaches the audio service.
TEST(BgMusicAlone, WithoutASoundControllerTheRequestsGoNowhere) {
  ContentDir dir;
  dir.writeBuildList({"Alone"});
  dir.writeScene("Alone", R"({"objects": [{"id": 1, "name": "BgMusic", "components": [{"type": "BgMusicHandler"}]}]})");
  GameWorld w(dir.path());
  ASSERT_TRUE(w.load("Alone"));
  w.run(25, kFps);
  auto* music = w.scene().findObjectOfType<BgMusicHandler>();
  music->StopAllBG();
  music->PlayOneBg();
  EXPECT_FALSE(BgMusicHandler::noBg);
  EXPECT_TRUE(w.audio().entries().empty());
}

}  // namespace
}  // namespace brio
