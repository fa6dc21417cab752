/*
 * Rewarded videos run through here in two halves: a request stores a scenario number and marks a
 * reward as owed, and the SDK's reward callback later pays by that scenario and clears both. There
 * is one slot for this, shared by direct requests and bus offers, so a newer request replaces an
 * older one. Forced videos leave the slot alone, which means their reward pays whatever request is
 * still pending. Bus handlers are held from activation to deactivation, SDK handlers from start to
 * destruction.
 */
#include "ads/AdsController.h"

#include "core/Brio.h"
#include "core/BrioEvents.h"
#include "core/Show.h"
#include "platform/log.h"
#include "platform/text.h"
#include "platform/world.h"
#include "progress/CoinManager.h"
#include "progress/Rewards.h"
#include "core/RideHooks.h"
#include "core/SaveKeys.h"

namespace brio {

void AdsController::describe(Describe<AdsController>& d) {
  d.field("uniqueUserId", &AdsController::uniqueUserId)
      .field("appKey", &AdsController::appKey)
      .field("car", &AdsController::car)
      .field("noadsavail", &AdsController::noadsavail)
      .field("vidtext", &AdsController::vidtext)
      .method("LoadInterstitial", &AdsController::LoadInterstitial)
      .method("ShowInterstitial", &AdsController::ShowInterstitial)
      .method("ShowDemandVideoAd", &AdsController::ShowDemandVideoAd)
      .method("ShowRewardedVideo", &AdsController::ShowRewardedVideo)
      .method("compattempt", &AdsController::compattempt)
      .method("failedattempt", &AdsController::failedattempt)
      .method("OnApplicationPause", &AdsController::OnApplicationPause);
}

Ads& AdsController::sdk() const { return world().ads(); }

bool AdsController::showingVideo() const { return sdk().screen().kind == AdScreen::Kind::RewardedVideo; }

void AdsController::onCreate() {
  // The first controller keeps the registration; a later one leaves it alone and then ignores bus
  // requests.
  if (!instance) instance = Ref<AdsController>(this);
}

void AdsController::onActivate() {
  BrioEvents::CheckIfVideoAvailable.subscribe(this, &AdsController::answerVideoCheck);
  BrioEvents::showVideo.subscribe(this, &AdsController::answerShowVideo);
}

void AdsController::onDeactivate() {
  BrioEvents::CheckIfVideoAvailable.unsubscribe(this, &AdsController::answerVideoCheck);
  BrioEvents::showVideo.unsubscribe(this, &AdsController::answerShowVideo);
}

void AdsController::onStart() {
  world().device().setSleepTimeout(-1);
  Ads& ads = sdk();
  ads.setClientSideCallbacks(true);
  ads.validateIntegration();
  ads.init(appKey);
  ads.init(appKey, {Ads::kRewardedVideo, Ads::kInterstitial, Ads::kBanner});
  ads.loadBanner(BannerSize::Standard, BannerPosition::Top, "DefaultBanner");
  LoadInterstitial();
  subscribe(ads);
}

void AdsController::onDestroy() {
  // Still null if onStart never ran, in which case there is nothing to unsubscribe.
  if (subscribedTo_) unsubscribe(*subscribedTo_);
  subscribedTo_ = nullptr;
}

void AdsController::subscribe(Ads& ads) {
  // Dropping the earlier subscription first keeps each handler registered once if this runs again;
  // a doubled one would handle the same event twice.
  if (subscribedTo_) unsubscribe(*subscribedTo_);
  ads.rewardedVideoClosed.subscribe(this, &AdsController::RewardedVideoAdClosedEvent);
  ads.rewardedVideoStarted.subscribe(this, &AdsController::RewardedVideoAdStartedEvent);
  ads.rewardedVideoEnded.subscribe(this, &AdsController::RewardedVideoAdEndedEvent);
  ads.rewardedVideoRewarded.subscribe(this, &AdsController::RewardedVideoAdRewardedEvent);
  ads.rewardedVideoShowFailed.subscribe(this, &AdsController::RewardedVideoAdShowFailedEvent);
  ads.rewardedVideoClicked.subscribe(this, &AdsController::RewardedVideoAdClickedEvent);
  subscribedTo_ = &ads;
}

void AdsController::unsubscribe(Ads& ads) {
  ads.rewardedVideoClosed.unsubscribe(this, &AdsController::RewardedVideoAdClosedEvent);
  ads.rewardedVideoStarted.unsubscribe(this, &AdsController::RewardedVideoAdStartedEvent);
  ads.rewardedVideoEnded.unsubscribe(this, &AdsController::RewardedVideoAdEndedEvent);
  ads.rewardedVideoRewarded.unsubscribe(this, &AdsController::RewardedVideoAdRewardedEvent);
  ads.rewardedVideoShowFailed.unsubscribe(this, &AdsController::RewardedVideoAdShowFailedEvent);
  ads.rewardedVideoClicked.unsubscribe(this, &AdsController::RewardedVideoAdClickedEvent);
}

void AdsController::LoadInterstitial() {
  sdk().loadInterstitial();
}

void AdsController::ShowInterstitial() {
  if (sdk().isInterstitialReady()) sdk().showInterstitial();
  // Runs in both cases: after a showing it fetches the next advert, and when none was ready it
  // asks again.
  LoadInterstitial();
}

// The request is stored before the video is shown, because the reward handler pays by these
// fields. Despite its name, isalreadyrewarded set to true means that a reward is still owed. The
// request survives when no video is available: ask for scenario 2 then, and the next video that
// earns a reward, even a forced one, counts towards that offer.
void AdsController::ShowDemandVideoAd(int32_t senario) {
  senarioforvideo = senario;
  isrewarded = false;
  isalreadyrewarded = true;
  videoAsker_ = {};
  ShowRewardedVideo();
}

// Only the registered controller answers, so a second one in a scene cannot pay twice.
void AdsController::answerVideoCheck(const Sender& sender, const EventArgs&) {
  if (instance.get() != this) return;
  const bool ready = isVideoReady();
  BrioEvents::isVideoAvailableToShow = ready;
  if (auto* asker = dynamic_cast<Brio*>(sender.component().get())) asker->IsVideoAdAvailable(ready);
}

void AdsController::answerShowVideo(const Sender& sender, const EventArgs&) {
  if (instance.get() != this) return;
  Ref<SceneObject> asker = askerOf(sender);
  // Leaving before the availability test means that a request without an asker does not bring up
  // the no-video object either.
  if (!asker) return;
  // Unlike a scenario request, one that cannot be shown now is not kept for a later reward.
  if (!isVideoReady()) {
    show(noadsavail, true);
    return;
  }
  senarioforvideo = kBusOfferScenario;
  isrewarded = false;
  isalreadyrewarded = true;
  videoAsker_ = asker;
  ShowRewardedVideo();
}

// The sender's own object comes first; its text is tried as an object name only when there is
// none. With neither, the empty result makes answerShowVideo give up.
Ref<SceneObject> AdsController::askerOf(const Sender& sender) const {
  if (Ref<SceneObject> o = sender.object()) return o;
  if (const std::string* name = sender.text(); name && !name->empty()) return Ref<SceneObject>(object().scene().find(*name));
  return {};
}

// Clearing the flag is what prevents a payment, as the reward handler tests it first. Scenario -1
// has no case there, and the asker is released with it.
void AdsController::dropRequest() {
  isalreadyrewarded = false;
  senarioforvideo = -1;
  videoAsker_ = {};
}

// Changes none of the request fields, so pace() can show a video without claiming a reward or
// replacing a pending request.
void AdsController::ShowRewardedVideo() {
  if (sdk().isRewardedVideoAvailable()) {
    sdk().showRewardedVideo();
  } else {
    show(noadsavail, true);
  }
}

bool AdsController::isVideoReady() const {
  return sdk().isRewardedVideoAvailable();
}

void AdsController::compattempt() { pace(SaveKeys::compvid); }

void AdsController::failedattempt() { pace(SaveKeys::failvid); }

// A forced video every seventh call while videos are available; a counter at 6 waits for one.
template <class Key>
void AdsController::pace(const Key& counter) {
  Settings& store = world().settings();
  if (!counter.exists(store)) {
    // The first call already counts, so it stores 1. Calls two to six bring the counter to 6, the
    // seventh shows the video and stores 0, and the next video is due on call fourteen.
    counter.write(store, 1);
    return;
  }
  int32_t n = counter.read(store);
  if (n == 6) {
    if (!isVideoReady()) return;
    ShowRewardedVideo();
    counter.write(store, 0);
    return;
  }
  counter.write(store, saturatingAdd(n, 1));
}

void AdsController::OnApplicationPause(bool paused) {
  sdk().onApplicationPause(paused);
}

// A revive is wanted now or not at all: a revive video closed before its reward drops the
// request, so that a later reward (a forced video's) cannot revive a run that has moved on. An
// offer asked for over the bus pays for its own video only. Coin requests stay pending as before.
void AdsController::RewardedVideoAdClosedEvent() {
  // A reward that came before the close has already cleared the flag, so nothing is dropped here;
  // one that comes after the close finds no request to pay.
  if (!isalreadyrewarded || (senarioforvideo != kReviveScenario && senarioforvideo != kBusOfferScenario)) return;
  dropRequest();
}

void AdsController::RewardedVideoAdShowFailedEvent(const AdError&) {
  // Only a bus offer is dropped; a coin request outlives a failed showing and waits for the next
  // reward.
  if (isalreadyrewarded && senarioforvideo == kBusOfferScenario) dropRequest();
}

// The label's text is itself the counter of videos still to watch, and the coins come with the
// last one. With videos = 3 and a label reading "3", two rewards leave "2" and then "1"; the third
// pays Rewards::forVideos(3) and puts "3" back. A missing label, or text that is not a number,
// pays nothing and stays as it is.
void AdsController::payCounterOffer(size_t label, int32_t videos) {
  const int32_t coins = Rewards::forVideos(videos);
  if (label >= vidtext.size() || !vidtext[label]) return;
  Text& counter = *vidtext[label];
  int32_t n = 0;
  if (!text::parseInt(counter.text, n)) return;
  if (n == 1) {
    counter.text = text::fromInt(videos);
    if (CoinManager::instance) CoinManager::instance->addcoins(coins);
  } else {
    counter.text = text::fromInt(n - 1);
  }
}

void AdsController::RewardedVideoAdRewardedEvent(const AdPlacement&) {
  if (!isalreadyrewarded) return;
  // Cleared before paying, so a second reward callback for the same request stops at the test
  // above.
  isalreadyrewarded = false;
  switch (senarioforvideo) {
    case 1:
      if (CoinManager::instance) CoinManager::instance->addcoins(Rewards::kVideoCoins);
      // The results screen's offer has been taken: it gives way to the plain panel.
      if (RunHud* hud = RunHud::current.get()) hud->giftsnothanks();
      break;
    // Every video pays the same wherever it is offered: a counter offer pays its videos' worth.
    case 2: payCounterOffer(0, 2); break;
    case 3: payCounterOffer(1, 3); break;
    case 4: payCounterOffer(2, 5); break;
    case 7: {
      // The key is built from the value car holds when the reward arrives, not when the video was
      // requested.
      auto key = SaveKeys::video(car);
      key.add(world().settings(), -1);
      break;
    }
    case kReviveScenario:
      if (RunHud* hud = RunHud::current.get()) hud->revive();
      break;
    case kBusOfferScenario: {
      Ref<SceneObject> asker = videoAsker_;
      videoAsker_ = {};
      // Both messages are sent because the offers listen for different ones: the coin offer for
      // the first, the level offer for the second. The asker is tested again since the first
      // message runs its code, which may have removed it.
      if (asker) asker->sendMessage("afterWatchedVideo");
      if (asker) asker->sendMessage("OnVideoWatched");
      break;
    }
    // A scenario without a case pays nothing but still uses up the request.
    default: break;
  }
  senarioforvideo = -1;
}

}  // namespace brio
