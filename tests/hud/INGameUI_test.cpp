// The in-game HUD: panels through the run, the race timer, the retry counter and its buttons.
#include <gtest/gtest.h>

#include "ads/AdsController.h"
#include "core/BrioButton.h"
#include "fixture/game_world.h"
#include "fixture/headless_world.h"
#include "hud/INGameUI.h"
#include "core/SaveKeys.h"
#include "engine/runtime/application_focus.h"

namespace brio {
namespace {

using test::ContentDir;
using test::GameWorld;

// The starting active flags are mostly the reverse of what the HUD should show on load: HUD,
// Resume and LevelComplete start active and Tutorial inactive. The first checks therefore pass
// only if the HUD sets the panels itself. Both labels are children of the HUD panel, so they go
// inactive with it.
const char* const kLevel = R"({"objects": [
  {"id": 1, "name": "UI", "components": [{"type": "INGameUI",
    "HUD": {"object": 2}, "TutorialMenu": {"object": 3}, "ResumeMenu": {"object": 4},
    "LevelCompleteMenu": {"object": 5}, "GameOverMenu": {"object": 6}, "SpeakerOn": {"object": 7},
    "SpeakerOff": {"object": 8}, "revivepanel": {"object": 9}, "complete": {"object": 10}, "gift": {"object": 11},
    "RetryCountText": {"component": [12, "Text"]}, "LevelTime": {"component": [13, "Text"]}}]},
  {"id": 2, "name": "HUD", "active": true, "parent": 1},
  {"id": 3, "name": "Tutorial", "active": false, "parent": 1},
  {"id": 4, "name": "Resume", "active": true, "parent": 1},
  {"id": 5, "name": "LevelComplete", "active": true, "parent": 1},
  {"id": 6, "name": "GameOver", "active": false, "parent": 1},
  {"id": 7, "name": "SpeakerOn", "active": false, "parent": 1},
  {"id": 8, "name": "SpeakerOff", "active": true, "parent": 1},
  {"id": 9, "name": "Revive", "active": true, "parent": 1},
  {"id": 10, "name": "Complete", "active": false, "parent": 1},
  {"id": 11, "name": "Gift", "active": true, "parent": 1},
  {"id": 12, "name": "Retries", "parent": 2, "components": [{"type": "Text"}]},
  {"id": 13, "name": "Timer", "parent": 2, "components": [{"type": "Text"}]}
]})";

class INGameUITest : public ::testing::Test {
 protected:
  // The build list and both scenes must be on disk before the world is built over that directory.
  // The load finishes within the call, so the HUD can be looked up right after it.
  INGameUITest() {
    dir.writeBuildList({"Level", "MainMenu"});
    dir.writeScene("Level", kLevel);
    dir.writeScene("MainMenu", R"({"objects": []})");
    w = std::make_unique<GameWorld>(dir.path());
    EXPECT_TRUE(w->load("Level"));
    hud = w->scene().findObjectOfType<INGameUI>();
  }
  bool shown(const char* name) { return w->scene().find(name) != nullptr; }  // finds active objects only
  // Also read while the pause menu has hidden the HUD panel, so it does not go through `find`,
  // which would miss an inactive label.
  std::string text(const char* name) { return w->object(name).get<Text>()->text; }
  static void start() { BrioEvents::OnGameStart.raise(Sender(), EventArgs{}); }
  // The HUD picks its action from the sender's name alone, so no button object has to exist in the
  // scene.
  static void press(const char* button) { BrioButton::buttonUp.raise(Sender(button), EventArgs{}); }

  // Declared before the world, so it is destroyed after it and the content outlasts its user.
  ContentDir dir;
  std::unique_ptr<GameWorld> w;
  // Owned by the scene: it dangles once the level reloads and must then be looked up again.
  INGameUI* hud = nullptr;
};

TEST_F(INGameUITest, PanelsFollowTheRun) {
  EXPECT_EQ(INGameUI::Static.get(), hud);
  EXPECT_TRUE(shown("Tutorial"));
  EXPECT_FALSE(shown("HUD") || shown("Resume") || shown("LevelComplete"));
  w->frames(1);  // its first frame sets the start time too
  start();
  EXPECT_TRUE(shown("HUD"));
  // A frame is 0.02 s, so 50 frames make the 1.0 s race time expected below.
  w->frames(50);
  BrioEvents::OnGameComplete.raise(Sender(), EventArgs{});
  EXPECT_FALSE(shown("HUD"));
  EXPECT_TRUE(shown("LevelComplete"));
  EXPECT_NEAR(INGameUI::currentRaceTime, 1.0f, 1e-4);
  BrioEvents::OnGameEnd.raise(Sender(), EventArgs{});
  EXPECT_TRUE(shown("GameOver"));
  EXPECT_FALSE(shown("LevelComplete"));
}

TEST_F(INGameUITest, TheRaceTimerShowsMinutesAndSecondsFromTheStartAndStandsStillWhilePaused) {
  // Two seconds pass before the start; counting them would make the first reading about 0:27.
  w->frames(100);
  start();
  EXPECT_EQ(text("Retries"), "4 / 4");
  // 1255 frames are 25.1 s; the expected label reads a tenth less, as do the ones below.
  w->frames(25 * 50 + 5);
  EXPECT_EQ(text("Timer"), "0:25.0");
  press("Pause");
  std::string paused = text("Timer");
  // These frames would add 4 s if the timer ran on; the reading of 0:26.0 one second after
  // resuming shows they were not counted.
  w->frames(200);
  press("Resume");
  EXPECT_EQ(text("Timer"), paused);
  w->frames(50);
  EXPECT_EQ(text("Timer"), "0:26.0");

  // Moving the start time back fakes a long ride. 65.4 s plus ten frames is 65.6 s, shown as
  // 1:05.5 with padded seconds; 3725 s shows as 62 minutes, since minutes do not roll over into
  // hours.
  for (auto [seconds, shownAs] : {std::pair{65.4f, "1:05.5"}, {3725.0f, "62:05.1"}}) {
    hud->startGameTime = static_cast<float>(w->world().time().sceneTime()) - seconds;
    w->frames(10);
    EXPECT_EQ(text("Timer"), shownAs) << seconds << " s";
  }
}

TEST_F(INGameUITest, ButtonsActByExactName) {
  start();
  press("Pause");
  EXPECT_TRUE(shown("Resume"));
  EXPECT_FALSE(shown("HUD"));
  EXPECT_EQ(w->world().time().timeScale(), 0);
  press("Resume");
  EXPECT_FALSE(shown("Resume"));
  EXPECT_TRUE(shown("HUD"));
  EXPECT_EQ(w->world().time().timeScale(), 1);

  // SoundOFF brings up SpeakerOn and SoundON brings up SpeakerOff, so the object names run
  // opposite to the buttons.
  press("SoundOFF");
  EXPECT_TRUE(shown("SpeakerOn"));
  EXPECT_FALSE(shown("SpeakerOff"));
  press("SoundON");
  EXPECT_FALSE(shown("SpeakerOn"));
  EXPECT_TRUE(shown("SpeakerOff"));

  press("MainMenu");  // not the HUD's name
  // Gives a scene change time to happen, so that still being in Level means the press was ignored.
  // The match is case-sensitive: only "Mainmenu" leaves.
  w->frames(3);
  EXPECT_EQ(w->world().scenes().activeName(), "Level");
  press("Mainmenu");
  w->frames(3);
  EXPECT_EQ(w->world().scenes().activeName(), "MainMenu");
}

TEST_F(INGameUITest, RestartAndRetryReloadTheLevelAndTheNewHudTakesOver) {
  for (const char* button : {"Restart", "Retry"}) {
    SCOPED_TRACE(button);
    // A Ref turns null when its object is destroyed, which a raw pointer could not show.
    Ref<INGameUI> before(hud);
    // Cleared on each pass, so the second button has to set the flag itself.
    Brio::GameRestart = false;
    press(button);
    EXPECT_TRUE(Brio::GameRestart);
    w->frames(3);
    EXPECT_FALSE(before);
    hud = w->scene().findObjectOfType<INGameUI>();
    EXPECT_EQ(INGameUI::Static.get(), hud);
  }
}

// A paused level left for another scene comes back unpaused: the HUD's activation sets the
// time scale to 1, whatever it was.
TEST_F(INGameUITest, ActivationSetsTheTimeScaleBackToOne) {
  for (float scale : {0.0f, 0.5f, 2.0f}) {
    SCOPED_TRACE(scale);
    press("Pause");
    w->world().time().setTimeScale(scale);
    hud->object().setActive(false);
    // Deactivating leaves the scale alone, which pins the reset on the activation that follows.
    EXPECT_EQ(w->world().time().timeScale(), scale);
    hud->object().setActive(true);
    EXPECT_EQ(w->world().time().timeScale(), 1.0f);
  }
}

// Leaving the app mid-ride (a hidden page, a phone call) opens the pause menu, and coming back
// does not resume by itself; off the ride the panels stay as they are.
TEST_F(INGameUITest, GoingToTheBackgroundPausesARideUntilThePlayerResumes) {
  struct Case {
    const char* name;
    // A plain function pointer, so the arranging lambdas cannot capture; `start` and `press` are
    // static for that reason.
    void (*arrange)();
    bool pauses;
  };
  const Case cases[] = {
      {"riding", [] { start(); }, true},
      {"finished", [] { start(); BrioEvents::OnGameComplete.raise(Sender(), EventArgs{}); }, false},
      {"lost", [] { start(); BrioEvents::OnGameEnd.raise(Sender(), EventArgs{}); }, false},
      {"already paused", [] { start(); press("Pause"); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one world; switching the HUD off and on clears the previous case's panels
    // and time scale.
    hud->object().setActive(false);
    hud->object().setActive(true);
    c.arrange();
    w->frames(5);
    bool resumeBefore = shown("Resume");
    setApplicationFocus(w->world(), false);
    w->frames(5);
    setApplicationFocus(w->world(), true);
    // Long enough after focus returns to catch a resume that comes by itself a little later.
    w->frames(50);
    // A ride must end up paused; in the finished and lost cases the menu must stay as it was
    // before focus went.
    EXPECT_EQ(shown("Resume"), c.pauses || resumeBefore);
    EXPECT_EQ(w->world().time().timeScale(), c.pauses ? 0.0f : 1.0f);
    if (c.pauses) {
      EXPECT_FALSE(shown("HUD"));
      press("Resume");
      EXPECT_EQ(w->world().time().timeScale(), 1.0f);
    }
  }
}

TEST_F(INGameUITest, ReviveReturnsToTheRideAndGameOverCountsALostRun) {
  AdsController& ads = *w->scene().create("Ads").add<AdsController>();
  // Lets the newly added controller go through a frame before the HUD methods are called.
  w->frames(1);
  hud->revive();
  EXPECT_FALSE(shown("Revive"));
  EXPECT_TRUE(shown("HUD"));
  hud->gameover();
  EXPECT_TRUE(shown("GameOver"));
  EXPECT_TRUE(SaveKeys::failvid.exists(w->world().settings()));
  EXPECT_EQ(AdsController::instance.get(), &ads);

  hud->giftshow();
  EXPECT_TRUE(shown("Gift"));
  EXPECT_FALSE(shown("Complete"));
  // Declining the gift swaps the two panels, the reverse of the state checked just above.
  hud->giftsnothanks();
  EXPECT_FALSE(shown("Gift"));
  EXPECT_TRUE(shown("Complete"));
}

}  // namespace
}  // namespace brio
