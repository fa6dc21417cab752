#include "hud/WatchVideoToContinueGame.h"

#include <algorithm>
#include <cmath>

#include "ads/AdsController.h"
#include "audio/SingleShotSounds.h"
#include "core/Show.h"
#include "platform/text.h"
#include "platform/world.h"

namespace brio {

namespace {
constexpr float kFillPerSecond = 0.1f;  // ten seconds of game time to run out
}  // namespace

void WatchVideoToContinueGame::describe(Describe<WatchVideoToContinueGame>& d) {
  d.base<Brio>()
      .field("fillmage", &WatchVideoToContinueGame::fillmage)
      .field("counter", &WatchVideoToContinueGame::counter)
      .field("gameEnd", &WatchVideoToContinueGame::gameEnd)
      .field("Watchvediomenu", &WatchVideoToContinueGame::Watchvediomenu)
      .field("HUD", &WatchVideoToContinueGame::HUD)
      .field("fromCounter", &WatchVideoToContinueGame::fromCounter)
      .method("ForContinueGame", &WatchVideoToContinueGame::ForContinueGame)
      .method("afterWatchedVideo", &WatchVideoToContinueGame::afterWatchedVideo);
}

void WatchVideoToContinueGame::onActivate() {
  Brio::onActivate();
  if (fillmage) fillmage->fillAmount = 0;
}

void WatchVideoToContinueGame::onFrame() {
  if (!fillmage) return;
  // The countdown waits while the video the player asked for plays, so a video watched to the
  // end is never cut off by the game-over panel.
  if (AdsController::instance && AdsController::instance->showingVideo()) return;
  float fill = std::clamp(fillmage->fillAmount + kFillPerSecond * world().time().deltaTime(), 0.0f, 1.0f);
  fillmage->fillAmount = fill;
  // nearbyint rounds halves to even.
  write(counter, text::fromInt(static_cast<int64_t>(std::nearbyint(static_cast<float>(fromCounter) * (1 - fill)))));
  if (fill == 1) {
    show(gameEnd, true);
    show(Watchvediomenu, false);
  }
}

void WatchVideoToContinueGame::OnButtonClick(const Sender& obj, const EventArgs&) {
  if (obj.toText() == "WatchVideo") ForContinueGame();
}

void WatchVideoToContinueGame::ForContinueGame() {
  if (BrioEvents::PlaySingleShotSound.hasSubscribers()) {
    BrioEvents::PlaySingleShotSound.raise(Sender(SingleShotSounds::Click), EventArgs{});
  }
  if (BrioEvents::showVideo.hasSubscribers()) BrioEvents::showVideo.raise(Sender(), EventArgs{});
  // The video itself comes from the ads controller; its reward revives through the HUD.
  if (AdsController::instance) AdsController::instance->ShowDemandVideoAd(AdsController::kReviveScenario);
}

void WatchVideoToContinueGame::afterWatchedVideo() {
  if (BrioEvents::OnPlayerRespawn.hasSubscribers()) BrioEvents::OnPlayerRespawn.raise(Sender(), EventArgs{});
  show(HUD, true);
}

}  // namespace brio
