#include "hud/GameEnd.h"

#include <algorithm>
#include <cmath>

#include "ads/AdsController.h"
#include "audio/LoopSounds.h"
#include "core/PracticeRun.h"
#include "core/Show.h"
#include "hud/INGameUI.h"
#include "platform/log.h"
#include "platform/scenes.h"
#include "platform/world.h"
#include "progress/CoinManager.h"
#include "core/SaveKeys.h"
#include "progress/LevelStars.h"
#include "progress/Rewards.h"

namespace brio {

namespace {
// The nearest integer, halves to the even neighbour.
float nearest(float x) { return std::nearbyint(x); }

// The levels after which the next theme opens.
constexpr int32_t kLastAirportLevel = 7;
constexpr int32_t kLastForestLevel = 8;

// The tween call the coin counter punches on, the time between punches and the longest count.
constexpr const char* kCoinPunch = "atomPunch";
constexpr float kPunchSeconds = 0.1f;
constexpr float kPunchSpan = 1.5f;
}  // namespace

GameEnd::GameEnd() : retryUsed(RetryCountLeft) {}

void GameEnd::describe(Describe<GameEnd>& d) {
  d.base<Brio>()
      .field("finalScore", &GameEnd::finalScore)
      .field("bestScore", &GameEnd::bestScore)
      .field("ErnedCurrencyText", &GameEnd::ErnedCurrencyText)
      .field("LevelTime", &GameEnd::LevelTime)
      .field("Retrytext", &GameEnd::Retrytext)
      .field("buttonGroup", &GameEnd::buttonGroup)
      .field("newSticker", &GameEnd::newSticker)
      .field("TimeToDisplay", &GameEnd::TimeToDisplay)
      .field("Stars", &GameEnd::Stars)
      .field("NextTarget", &GameEnd::NextTarget)
      .method("next", &GameEnd::next);
}

void GameEnd::onStart() {
  presentstate = scorecardstates::show_LevelTime;
  show(buttonGroup, false);
  show(newSticker, false);
  for (const Ref<SceneObject>& star : Stars) show(star, false);
  write(NextTarget, "");
  BrioEvents::PlaySingleShotSound.raise(Sender("GameEnd"), EventArgs{});
  if (PracticeRun::on) {
    // A practice finish shows its time and counts for nothing.
    StopLoopSpound(LoopSounds::EngineSound);
    if (INGameUI::Static) INGameUI::Static->giftsnothanks();
    return;
  }
  stars_ = earnedStars();
  CalculateScore();
  HighScore();
  StopLoopSpound(LoopSounds::EngineSound);
  bool videoReady = false;
  if (AdsController::instance) {
    AdsController::instance->compattempt();
    videoReady = AdsController::instance->isVideoReady();
  }
  if (INGameUI::Static) {
    if (videoReady) {
      INGameUI::Static->giftshow();
    } else {
      INGameUI::Static->giftsnothanks();
    }
  }
  openNextLevel();
  recordStars();
}

int32_t GameEnd::earnedStars() const {
  const LevelStars* targets = object().scene().findObjectOfType<LevelStars>();
  return targets ? targets->starsFor(INGameUI::currentRaceTime) : 1;
}

// The stars are stored and drawn, with the time that earns the next one.
void GameEnd::recordStars() {
  LevelStars::recordAreaResult(world().settings(), world().scenes().activeName(), stars_);
  for (size_t i = 0; i < Stars.size(); ++i) show(Stars[i], static_cast<int32_t>(i) < stars_);
  if (const LevelStars* targets = object().scene().findObjectOfType<LevelStars>()) write(NextTarget, targets->nextTarget(stars_));
}

// The score is the race time's, as before; the coins are the stars' (see progress/Rewards.h):
// a score that grows as one over the time paid a short level ten times a long one.
void GameEnd::CalculateScore() {
  const float raceTime = INGameUI::currentRaceTime;
  RaceScore = nearest(ScoreMultiplier / raceTime);
  EarnedCurrency = stars_ * Rewards::kSpeedBonusPerStar;
  const int32_t coins = stars_ * Rewards::kGarageCoinsPerStar;
  if (INGameUI::Static) write(INGameUI::Static->earnedcoins, text::fromInt(coins));
  if (CoinManager::instance) CoinManager::instance->addcoins(coins);
  startRoutine(punchCoinsIn(coins));
}

// The coin counter counts the payment in, a punch per coin; a big payment is spread over a
// second and a half, several punches a frame if need be, so it never holds up the screen.
Routine GameEnd::punchCoinsIn(int32_t coins) {
  // The counter opens with this screen and finds its tweener on its own first frame.
  co_await nextFrame();
  const float span = std::min(kPunchSeconds * static_cast<float>(std::max(coins, 0)), kPunchSpan);
  float elapsed = 0;
  for (int32_t done = 0; done < coins;) {
    const auto due = std::min<int64_t>(coins, 1 + static_cast<int64_t>(elapsed / span * static_cast<float>(coins)));
    for (; done < due; ++done) BrioEvents::BrioTweenCall.raise(Sender(kCoinPunch), EventArgs{});
    co_await nextFrame();
    elapsed += world().time().deltaTime();
  }
}

void GameEnd::HighScore() {
  Settings& store = world().settings();
  auto key = SaveKeys::BestScore(world().scenes().activeName());
  highScore = key.read(store);
  if (RaceScore > static_cast<float>(highScore)) {
    highScore = static_cast<int32_t>(nearest(RaceScore));
    key.write(store, highScore);
    // The badge at the buttons step tells the player this run stored the new best.
    isAchivedNewBest = true;
  }
}

void GameEnd::openNextLevel() {
  Settings& store = world().settings();
  const int32_t theme = SaveKeys::selecttheme.read(store);
  const int32_t level = SaveKeys::select(theme).read(store);
  if (level == kLastForestLevel && theme == 1) {
    SaveKeys::water.setMarker(store);
  } else if (level == kLastAirportLevel && theme == 0) {
    SaveKeys::forest.setMarker(store);
  }
  SaveKeys::levelListEntry(SaveKeys::themename.read(store), level + 1).setMarker(store);
}

void GameEnd::onFrame() { reveal(); }

void GameEnd::reveal() {
  switch (presentstate) {
    case scorecardstates::show_LevelTime:
      write(LevelTime, text::raceTime(INGameUI::currentRaceTime));
      presentstate = scorecardstates::show_RetryCount;
      break;
    case scorecardstates::show_RetryCount:
      if (RetryCountLeft >= TotalRetryCount) RetryCountLeft = TotalRetryCount;
      write(Retrytext, text::fromInt(RetryCountLeft));
      presentstate = scorecardstates::show_Score;
      break;
    case scorecardstates::show_Score:
      write(finalScore, PracticeRun::on ? std::string("practice") : text::fromFloat(RaceScore));
      write(bestScore, PracticeRun::on ? std::string("-") : text::fromInt(highScore));
      presentstate = scorecardstates::show_currency;
      break;
    case scorecardstates::show_currency:
      write(ErnedCurrencyText, text::fromInt(EarnedCurrency));
      presentstate = scorecardstates::show_buttons;
      break;
    case scorecardstates::show_buttons: {
      presentstate = scorecardstates::None;
      if (PracticeRun::on) {
        show(buttonGroup, true);
        break;
      }
      Settings& store = world().settings();
      SaveKeys::TotalCurrency.write(store, saturatingAdd(SaveKeys::TotalCurrency.read(store), EarnedCurrency));
      // The level's results are all stored now: the moment to refresh the last good copy.
      store.saveLastGoodCopy();
      if (isAchivedNewBest) show(newSticker, true);
      show(buttonGroup, true);
      if (BrioEvents::showAdd.hasSubscribers()) BrioEvents::showAdd.raise(Sender(), EventArgs{});
      break;
    }
    case scorecardstates::None: break;
  }
}

void GameEnd::next() {
  if (!INGameUI::Static) return;
  switch (SaveKeys::selecttheme.read(world().settings())) {
    case 0: show(INGameUI::Static->airport, true); break;
    case 1: show(INGameUI::Static->forest, true); break;
    case 2: show(INGameUI::Static->water, true); break;
    default: break;
  }
}

void GameEnd::OnButtonClick(const Sender& obj, const EventArgs&) {
  if (obj.isNothing()) return;
  const std::string name = obj.toText();
  if (name == "PlayAgain") {
    LoadScene(world().scenes().activeName());
    object().setActive(false);
  } else if (name == "MainMenu") {
    LoadScene(std::string("MainMenu"));
  } else if (name != "FB") {
    log::error("fb");
  }
}

}  // namespace brio
