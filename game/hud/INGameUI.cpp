/*
 * Runs a ride's panels by showing and hiding scene objects, driven by the start, complete and end
 * events, by button texts and by direct calls. The race time rests on three shared values,
 * startGameTime, notRiding_ and offeredAt_, which raceTime() combines, so an interruption opened
 * by offerRevive() has to be closed by revive() for its length to be booked. pause() and resume()
 * form a second pair around the time scale and pausedOverHud_. The run events are heard only
 * between onActivate() and onDeactivate().
 */
#include "hud/INGameUI.h"

#include <algorithm>

#include "ads/AdsController.h"
#include "core/BrioButton.h"
#include "core/Show.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/scenes.h"
#include "platform/text.h"
#include "platform/world.h"
#include "riding/bikeController.h"

namespace brio {

namespace {
constexpr float kTimerRefreshSeconds = 0.1f;
constexpr float kMagnetSeconds = 20;
}  // namespace

// Each string is the name a member is exposed under, written apart from the C++ name, so renaming
// a member here does not rename it for whatever looks it up by string.
void INGameUI::describe(Describe<INGameUI>& d) {
  d.base<Brio>()
      .field("HUD", &INGameUI::HUD)
      .field("Playersprefab", &INGameUI::Playersprefab)
      .field("TutorialMenu", &INGameUI::TutorialMenu)
      .field("ResumeMenu", &INGameUI::ResumeMenu)
      .field("GratificationMenu", &INGameUI::GratificationMenu)
      .field("LevelCompleteMenu", &INGameUI::LevelCompleteMenu)
      .field("GameOverMenu", &INGameUI::GameOverMenu)
      .field("MagnetTimer", &INGameUI::MagnetTimer)
      .field("SpeakerOn", &INGameUI::SpeakerOn)
      .field("SpeakerOff", &INGameUI::SpeakerOff)
      .field("RetryCountText", &INGameUI::RetryCountText)
      .field("earnedcoins", &INGameUI::earnedcoins)
      .field("LevelTime", &INGameUI::LevelTime)
      .field("revivepanel", &INGameUI::revivepanel)
      .field("reviveText", &INGameUI::reviveText)
      .field("complete", &INGameUI::complete)
      .field("gift", &INGameUI::gift)
      .field("airport", &INGameUI::airport)
      .field("water", &INGameUI::water)
      .field("forest", &INGameUI::forest)
      .method("revive", &INGameUI::revive)
      .method("gameover", &INGameUI::gameover)
      .method("giftshow", &INGameUI::giftshow)
      .method("giftsnothanks", &INGameUI::giftsnothanks)
      .method("disableAllAtaStart", &INGameUI::disableAllAtaStart)
      .method("magnetTimerExample", &INGameUI::magnetTimerExample)
      .method("OnApplicationPause", &INGameUI::OnApplicationPause);
}

void INGameUI::offerRevive() {
  const bikeController* bike = bikeController::instance.get();
  // A missing bike or checkpoint counts as the start; these tests come first so that the tag is
  // read only when there is a checkpoint to read it from.
  const bool fromTheStart = !bike || !bike->CurrentCheckPoint || bike->CurrentCheckPoint->object().tag() == "StartSpawnPoint";
  write(reviveText, std::string("Watch a short video to continue\nfrom ") + (fromTheStart ? "the start?" : "the last checkpoint?"));
  show(HUD, false);
  show(revivepanel, true);
  // A repeated offer keeps the first time, so the whole wait is left out of the race: offered at
  // 40 s, again at 43 s and revived at 50 s, it books 10 s, not 7.
  if (offeredAt_ < 0) offeredAt_ = sceneClock();
}

float INGameUI::sceneClock() const { return static_cast<float>(world().time().sceneTime()); }

// While an offer is open the two uses of now cancel out and the result stands still. With a start
// at 5, notRiding_ 10 and an offer at 40, a clock of 47 gives 47 - 5 - 10 - 7 = 25, and a clock of
// 60 gives 25 as well.
float INGameUI::raceTime() const {
  const float now = sceneClock();
  return now - startGameTime - notRiding_ - (offeredAt_ >= 0 ? now - offeredAt_ : 0);
}

void INGameUI::onCreate() {
  // An instance already held in Static keeps its place, and RunHud::current follows Static, which
  // need not be this object.
  if (!Static) Static = Ref<INGameUI>(this);
  RunHud::current = Static;
  show(TutorialMenu, true);
  show(HUD, false);
  show(LevelCompleteMenu, false);
  show(ResumeMenu, false);
}

void INGameUI::onActivate() {
  BrioEvents::OnGameComplete.subscribe(this, &INGameUI::OnGameComplete);
  BrioEvents::OnGameStart.subscribe(this, &INGameUI::OnGameStart);
  BrioEvents::OnGameEnd.subscribe(this, &INGameUI::OnGameEnd);
  disableAllAtaStart();
  Brio::onActivate();
  // Restarting from the pause menu loads the scene without going through resume(), so the scale
  // that pause() set to 0 is put back here.
  world().time().setTimeScale(1);
  show(TutorialMenu, true);
}

// Mirrors the three subscriptions of onActivate(), so that switching the object off and on again
// does not leave a handler subscribed twice.
void INGameUI::onDeactivate() {
  Brio::onDeactivate();
  BrioEvents::OnGameComplete.unsubscribe(this, &INGameUI::OnGameComplete);
  BrioEvents::OnGameStart.unsubscribe(this, &INGameUI::OnGameStart);
  BrioEvents::OnGameEnd.unsubscribe(this, &INGameUI::OnGameEnd);
}

// A first value for raceTime() to count from; OnGameStart() replaces it when the ride begins.
void INGameUI::onStart() { startGameTime = sceneClock(); }

void INGameUI::onFrame() {
  // The revives still to come: the respawn that uses the allowance up ends the run instead.
  const int32_t revives = TotalRetryCount - 1;
  // RetryCountLeft is subtracted, so it works as a count of retries used: with TotalRetryCount 4
  // and RetryCountLeft 1 the label reads "2 / 3", and at 4 the max holds it at 0.
  write(RetryCountText, text::fromInt(std::max<int32_t>(0, revives - RetryCountLeft)) + " / " + text::fromInt(revives));
  // A phone's back button pauses the run and resumes it; over the results or game over it does
  // nothing here.
  const bool over = (LevelCompleteMenu && LevelCompleteMenu->activeSelf()) || (GameOverMenu && GameOverMenu->activeSelf());
  // As the buttons do, so that what hears them (a kept run, the show me how) hears it too.
  if (!over && world().input().keyDown(kBackKey)) {
    BrioButton::buttonUp.raise(Sender(std::string(paused() ? "Resume" : "Pause")), {});
  }
}

bool INGameUI::paused() const { return ResumeMenu && ResumeMenu->activeSelf(); }

void INGameUI::pause() {
  // A second pause must stop here: the HUD is hidden by then, so pausedOverHud_ would be recorded
  // as false and resume() would not bring the HUD back.
  if (paused()) return;
  pausedOverHud_ = HUD && HUD->activeSelf();
  show(ResumeMenu, true);
  show(HUD, false);
  world().time().setTimeScale(0);
}

void INGameUI::resume() {
  // Without an open pause menu the time scale and the HUD are left alone, so a stray call cannot
  // restart a clock that something else holds.
  if (!paused()) return;
  show(ResumeMenu, false);
  show(HUD, pausedOverHud_);
  const CrashReplayer* replay = CrashReplayer::current.get();
  world().time().setTimeScale(replay && replay->playing() ? 0 : 1);
}

void INGameUI::onPhysicsStep() { Time_IngameCount(); }

void INGameUI::Time_IngameCount() {
  float now = sceneClock();
  // Called on each physics step, but the label is rewritten only once 0.1 s of scene clock has
  // passed since timeUpdate.
  if (now - timeUpdate < kTimerRefreshSeconds) return;
  // The results' format with tenths: the label changes ten times a second.
  write(LevelTime, text::raceTime(raceTime(), true));
  timeUpdate = now;
}

void INGameUI::revive() {
  // A revive answers the open offer; a reward that arrives after the offer closed (the run was
  // given up, lost or finished) must not bring the bike back.
  if (revivepanel && !revivepanel->activeSelf()) return;
  show(revivepanel, false);
  show(HUD, true);
  // The offer's span is booked before offeredAt_ is cleared, so raceTime() goes on from where it
  // stood: offered at 40 and revived at 52 adds 12.
  if (offeredAt_ >= 0) notRiding_ += sceneClock() - offeredAt_;
  offeredAt_ = -1;
  if (bikeController::instance) bikeController::instance->respawn();
}

// offeredAt_ is not touched, so the race time stays frozen while the offer is aside; revive()
// ignores calls until the panel is shown again.
void INGameUI::setOfferAside(bool aside) {
  show(revivepanel, !aside);
  show(HUD, aside);
  // Back in the HUD's place, also for a pause menu that opened meanwhile.
  if (!aside) pausedOverHud_ = false;
}

// The ad and bike steps are skipped when their instance is absent, but the panels change either
// way.
void INGameUI::gameover() {
  if (AdsController::instance) {
    AdsController::instance->ShowInterstitial();
    AdsController::instance->failedattempt();
  }
  if (bikeController::instance) bikeController::instance->gameover();
  show(revivepanel, false);
  show(GameOverMenu, true);
}

// The gift and complete panels take turns in one place; giftsnothanks() swaps them back.
void INGameUI::giftshow() {
  show(gift, true);
  show(complete, false);
}

void INGameUI::giftsnothanks() {
  show(gift, false);
  show(complete, true);
}

void INGameUI::disableAllAtaStart() {
  show(LevelCompleteMenu, false);
  show(HUD, false);
  show(ResumeMenu, false);
}

void INGameUI::magnetTimerExample() {
  if (MagnetTimer) MagnetTimer->StartTimer(kMagnetSeconds);
}

void INGameUI::OnGameStart(const Sender&, const EventArgs&) {
  show(HUD, true);
  show(LevelCompleteMenu, false);
  show(ResumeMenu, false);
  // The three timing values are reset together because raceTime() subtracts them all; one left
  // from before would shorten the new ride's time.
  startGameTime = sceneClock();
  offeredAt_ = -1;
  notRiding_ = 0;
}

void INGameUI::OnGameComplete(const Sender&, const EventArgs&) {
  log::info("yeah");
  show(HUD, false);
  show(revivepanel, false);  // a finished run has nothing to revive
  show(LevelCompleteMenu, true);
  // The field is static, so the figure outlives this object. An offer still open is subtracted
  // too, since offeredAt_ is not cleared here.
  currentRaceTime = raceTime();
}

void INGameUI::OnGameEnd(const Sender&, const EventArgs&) {
  show(HUD, false);
  show(revivepanel, false);
  show(ResumeMenu, false);
  show(LevelCompleteMenu, false);
  show(GameOverMenu, true);
}

void INGameUI::OnApplicationPause(bool inBackground) {
  // Only a ride shows the HUD; results, game over and the revive offer already wait for a tap.
  if (inBackground && HUD && HUD->activeInHierarchy()) pause();
}

void INGameUI::OnButtonClick(const Sender& obj, const EventArgs&) {
  const std::string name = obj.toText();
  if (name == "Pause") {
    pause();
  } else if (name == "Resume") {
    resume();
  } else if (name == "Restart" || name == "Retry") {
    LoadScene(world().scenes().activeName());
    GameRestart = true;
  } else if (name == "Mainmenu") {
    LoadScene(std::string("MainMenu"));
  } else if (name == "SoundOFF") {
    BrioEvents::MuteSound.raise(Sender(), EventArgs{});
    show(SpeakerOn, true);
    show(SpeakerOff, false);
  } else if (name == "SoundON") {
    BrioEvents::playSound.raise(Sender(), EventArgs{});
    show(SpeakerOn, false);
    show(SpeakerOff, true);
  }
}

}  // namespace brio
