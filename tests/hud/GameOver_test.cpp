// The game-over screen and the continue panel with its countdown.
#include <gtest/gtest.h>

#include "core/BrioButton.h"
#include "fixture/game_world.h"
#include "fixture/headless_world.h"
#include "hud/GameOverScript.h"
#include "hud/WatchVideoToContinueGame.h"

namespace brio {
namespace {

using test::ContentDir;
using test::GameWorld;

// Four buses write into one list, so a test can check the order of events across them as well as
// their number. Declare it before the code that raises them: it hears nothing earlier.
struct Heard {
  std::vector<std::string> lines;
  void stopLoop(const Sender& s, const EventArgs&) { lines.push_back("stop " + s.toText()); }
  void oneShot(const Sender& s, const EventArgs&) { lines.push_back("shot " + s.toText()); }
  void video(const Sender&, const EventArgs&) { lines.push_back("video"); }
  void respawn(const Sender&, const EventArgs&) { lines.push_back("respawn"); }
  Heard() {
    BrioEvents::StopLoopSound.subscribe(this, &Heard::stopLoop);
    BrioEvents::PlaySingleShotSound.subscribe(this, &Heard::oneShot);
    BrioEvents::showVideo.subscribe(this, &Heard::video);
    BrioEvents::OnPlayerRespawn.subscribe(this, &Heard::respawn);
  }
  // The buses outlive this object and hold its address, so each subscription has to be undone
  // here.
  ~Heard() {
    BrioEvents::StopLoopSound.unsubscribe(this, &Heard::stopLoop);
    BrioEvents::PlaySingleShotSound.unsubscribe(this, &Heard::oneShot);
    BrioEvents::showVideo.unsubscribe(this, &Heard::video);
    BrioEvents::OnPlayerRespawn.unsubscribe(this, &Heard::respawn);
  }
};

void release(const char* button) { BrioButton::buttonUp.raise(Sender(button), EventArgs{}); }

TEST(GameOverScriptTest, OpeningSilencesTheEngineAndButtonsReplayOrLeave) {
  ContentDir dir;
  dir.writeBuildList({"Level", "MainMenu"});
  dir.writeScene("Level", R"({"objects": [{"id": 1, "name": "GameOver", "components": [{"type": "GameOverScript"}]}]})");
  dir.writeScene("MainMenu", R"({"objects": []})");
  struct Case {
    const char* button;
    const char* sceneAfter;
    bool reloaded;
  };
  // Button names match exactly, including case: Mainmenu does nothing. The reloaded flag tells a
  // replay from an ignored button, since both end in the scene Level.
  for (Case c : {Case{"PlayAgain", "Level", true}, Case{"MainMenu", "MainMenu", true}, Case{"Mainmenu", "Level", false},
                 Case{"", "Level", false}}) {
    SCOPED_TRACE(c.button);
    GameWorld w(dir.path());
    Heard heard;
    ASSERT_TRUE(w.load("Level"));
    EXPECT_EQ(heard.lines, std::vector<std::string>{"stop EngineSound"});
    Ref<SceneObject> before(w.scene().find("GameOver"));
    release(c.button);
    w.frames(3);
    EXPECT_EQ(w.world().scenes().activeName(), c.sceneAfter);
    EXPECT_EQ(!before, c.reloaded);
    EXPECT_FALSE(Brio::GameRestart);  // a replay is not a restart
  }
}

class ContinuePanelTest : public ::testing::Test {
 protected:
  ContinuePanelTest() {
    bar = w.scene().create("Ring").add<Image>();
    label = w.scene().create("Counter").add<Text>();
    gameEnd = &w.scene().create("GameEnd");
    gameEnd->setActive(false);
    hud = &w.scene().create("HUD");
    hud->setActive(false);
    menu = &w.scene().create("WatchVideoMenu");
    // The menu is inactive while its component is added and wired, so the panel has its references
    // when setActive(true) runs last. The 0.7 given to the bar is there to show that activation
    // resets it.
    menu->setActive(false);
    panel = menu->add<WatchVideoToContinueGame>();
    panel->fillmage = Ref<Image>(bar);
    panel->counter = Ref<Text>(label);
    panel->gameEnd = Ref<SceneObject>(gameEnd);
    panel->Watchvediomenu = Ref<SceneObject>(menu);
    panel->HUD = Ref<SceneObject>(hud);
    bar->fillAmount = 0.7f;
    menu->setActive(true);
  }
  GameWorld w;
  Image* bar = nullptr;
  Text* label = nullptr;
  SceneObject* gameEnd = nullptr;
  SceneObject* hud = nullptr;
  SceneObject* menu = nullptr;
  WatchVideoToContinueGame* panel = nullptr;
};

// At 50 frames a second the ten seconds are 500 frames. 1 + 249 frames are half of that, so 20 has
// fallen to 10; the 100 frames at time scale 0 do not count; 249 more make 499, just before the
// end, and the next two pass it.
TEST_F(ContinuePanelTest, CountsDownFromTwentyOverTenSecondsThenGivesWayToGameOver) {
  EXPECT_EQ(bar->fillAmount, 0.0f);  // restarted on activation
  w.frames(1);
  EXPECT_EQ(label->text, "20");
  w.frames(249);
  EXPECT_EQ(label->text, "10");
  w.world().time().setTimeScale(0);
  w.frames(100);
  EXPECT_EQ(label->text, "10");
  w.world().time().setTimeScale(1);
  w.frames(249);
  EXPECT_FALSE(gameEnd->activeSelf());
  w.frames(2);
  EXPECT_EQ(label->text, "0");
  EXPECT_EQ(bar->fillAmount, 1.0f);
  EXPECT_TRUE(gameEnd->activeSelf());
  EXPECT_FALSE(menu->activeSelf());
}

TEST_F(ContinuePanelTest, WatchVideoClicksAndAsksForAVideoAndAWatchedVideoRespawns) {
  Heard heard;
  release("WatchVideo");
  // Ignored because of its case; the list would otherwise hold a second click and video.
  release("watchvideo");
  EXPECT_EQ(heard.lines, (std::vector<std::string>{"shot Click", "video"}));
  // Called directly, as no video is played here. It has to bring back the HUD as well as respawn
  // the player.
  panel->afterWatchedVideo();
  EXPECT_EQ(heard.lines.back(), "respawn");
  EXPECT_TRUE(hud->activeSelf());
}

}  // namespace
}  // namespace brio
