#pragma once
// The level's user interface: tutorial overlay, the ride's HUD with race timer and retry
// counter, pause, level-complete, game-over and revive panels; it measures the race time the
// results screen scores. It also holds the bike templates the level spawns from.
#include <vector>

#include "core/Brio.h"
#include "core/RideHooks.h"
#include "core/BrioTimer.h"
#include "platform/ui.h"

namespace brio {

class INGameUI : public Brio, public RunHud {
 public:
  static inline Ref<INGameUI> Static;

  Ref<SceneObject> HUD;
  std::vector<Ref<SceneObject>> Playersprefab;
  Ref<SceneObject> TutorialMenu;
  Ref<SceneObject> ResumeMenu;
  Ref<SceneObject> GratificationMenu;
  Ref<SceneObject> LevelCompleteMenu;
  Ref<SceneObject> GameOverMenu;
  Ref<BrioTimer> MagnetTimer;
  Ref<SceneObject> SpeakerOn;
  Ref<SceneObject> SpeakerOff;
  Ref<Text> RetryCountText;
  Ref<Text> earnedcoins;
  Ref<Text> LevelTime;
  static inline float currentRaceTime = 0;
  float startGameTime = 0;
  float EndGameTime = 0;
  Ref<SceneObject> revivepanel;
  Ref<Text> reviveText;  // the offer's question, naming where the ride goes on from
  Ref<SceneObject> complete;
  Ref<SceneObject> gift;
  Ref<SceneObject> airport;
  Ref<SceneObject> water;
  Ref<SceneObject> forest;

  void revive() override;
  void gameover();
  void giftshow();
  void giftsnothanks() override;
  void offerRevive() override;
  bool offering() const { return revivepanel && revivepanel->activeInHierarchy(); }
  // "Show me how" from the revive offer: the offer steps aside for the ride's overlay, whose
  // controls light up, and comes back after it in the overlay's place.
  void setOfferAside(bool aside);
  void disableAllAtaStart();
  void magnetTimerExample();
  void Time_IngameCount();
  // The pause menu over the run; closing it gives back the panels it found, and the clock (held
  // still while the crash replay plays), so a pause within the replay or over the revive offer
  // returns to them.
  bool paused() const;
  void pause();
  void resume();
  // Seconds of riding since the start: the scene clock, less the time from each revive offer
  // to the respawn it leads to (the crash replay, the offer and the video are not riding).
  float raceTime() const;
  void OnGameStart(const Sender& obj, const EventArgs& args);
  void OnGameComplete(const Sender& obj, const EventArgs& args);
  void OnGameEnd(const Sender& obj, const EventArgs& args);
  void OnButtonClick(const Sender& obj, const EventArgs& args) override;
  // The app went to the background: a ride in progress opens the pause menu, so that nothing
  // moves on until the player comes back and resumes.
  void OnApplicationPause(bool inBackground);

  static void describe(Describe<INGameUI>& d);

 protected:
  void onCreate() override;
  void onActivate() override;
  void onDeactivate() override;
  void onStart() override;
  void onFrame() override;
  void onPhysicsStep() override;

 private:
  float sceneClock() const;

  float timeUpdate = 0;
  bool pausedOverHud_ = true;
  float offeredAt_ = -1;  // scene clock when the open revive offer came; -1 when none is open
  float notRiding_ = 0;
};

}  // namespace brio
