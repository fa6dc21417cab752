#pragma once
// The game's only link to the advertising SDK: starts it, keeps an interstitial loaded, shows
// adverts on request, routes the reward of a rewarded video by the scenario chosen when it was
// requested, and forces a video every few completions and lost runs.
//
// It also answers the offers that ask over the bus. `CheckIfVideoAvailable` leaves the SDK's
// availability in `BrioEvents::isVideoAvailableToShow` and, when the sender is a `Brio`, in its
// `IsVideoAdAvailable`. `showVideo` from a sender that names its asker (the asking component, or
// its object's name) shows a rewarded video; only that video's reward calls the asker back, by
// `afterWatchedVideo` and `OnVideoWatched` on its object. A skipped or failed video drops the
// request. A `showVideo` without a sender has nobody to pay and is left to direct requests.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ads.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace brio {

class AdsController : public Behaviour {
 public:
  static inline Ref<AdsController> instance;
  // The reward scenario that revives the crashed bike through the HUD.
  static constexpr int32_t kReviveScenario = 8;
  // The scenario of a video asked for over the bus: its reward calls the asker back.
  static constexpr int32_t kBusOfferScenario = 9;

  int32_t car = 0;
  Ref<SceneObject> noadsavail;
  std::vector<Ref<Text>> vidtext;

  void LoadInterstitial();
  void ShowInterstitial();
  void ShowDemandVideoAd(int32_t senario);
  void ShowRewardedVideo();
  bool isVideoReady() const;
  // A rewarded video is on the screen.
  bool showingVideo() const;
  void compattempt();
  void failedattempt();
  void OnApplicationPause(bool paused);

  void RewardedVideoAdRewardedEvent(const AdPlacement& placement);
  void RewardedVideoAdClosedEvent();
  void RewardedVideoAdStartedEvent() {}
  void RewardedVideoAdEndedEvent() {}
  void RewardedVideoAdShowFailedEvent(const AdError&);
  void RewardedVideoAdClickedEvent(const AdPlacement&) {}

  void answerVideoCheck(const Sender& sender, const EventArgs& args);
  void answerShowVideo(const Sender& sender, const EventArgs& args);

  static void describe(Describe<AdsController>& d);

 protected:
  void onCreate() override;
  void onActivate() override;
  void onDeactivate() override;
  void onStart() override;
  void onDestroy() override;

 private:
  Ads& sdk() const;
  void subscribe(Ads& ads);
  void unsubscribe(Ads& ads);
  template <class Key>
  void pace(const Key& counter);
  void payCounterOffer(size_t label, int32_t videos);
  void dropRequest();
  Ref<SceneObject> askerOf(const Sender& sender) const;

  // Account settings of the SDK. No operation passes the user id on.
  std::string uniqueUserId = "player@brio-trials.invalid";
  std::string appKey = "b41a7e53";
  int32_t senarioforvideo = 0;
  bool isrewarded = false;
  bool isalreadyrewarded = false;
  Ads* subscribedTo_ = nullptr;
  Ref<SceneObject> videoAsker_;
};

}  // namespace brio
