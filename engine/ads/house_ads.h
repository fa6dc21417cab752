#pragma once
// The advertising SDK behind Ads: a simulator that shows the game's own house adverts and never
// touches the network. It behaves like a mediation SDK: it must be initialised, loads take time and
// follow a fill rate, and callbacks come later, from the frame loop, in the real order.
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads.h"
#include "platform/random.h"
#include "engine/runtime/engine_world.h"

namespace brio {

// The house advert `ad` as a screen of the scene `scene` shows it: one that promotes the area
// this scene belongs to gives way to the next advert.
std::string houseAdFor(const std::string& ad, std::string_view scene);

struct HouseAdsConfig {
  double fill = 1;  // chance that a load finds an advert, 0..1
  uint32_t seed = 1;
  double interstitialLoadSeconds = 1.5;
  double videoLoadSeconds = 1.0;
  double retrySeconds = 3.0;  // after a load found nothing
  double videoSeconds = 5.0;
  double interstitialClosableAfter = 2.0;
};

class HouseAds final : public Ads, public WorldSystem {
 public:
  // While an advert covers the screen it hides `input` from the game once the UI, a system added
  // before this one, has had it.
  explicit HouseAds(HouseAdsConfig config = {}, Input* input = nullptr);

  void setClientSideCallbacks(bool on) override { clientSideCallbacks_ = on; }
  void validateIntegration() override;
  bool init(const std::string& appKey) override;
  bool init(const std::string& appKey, const std::vector<std::string>& adUnits) override;
  bool initialized() const override { return initialized_; }

  void loadBanner(BannerSize size, BannerPosition position, const std::string& placement) override;
  void loadInterstitial() override;
  bool isInterstitialReady() const override { return interstitial_.state == Load::Ready; }
  void showInterstitial() override;
  bool isRewardedVideoAvailable() const override { return video_.state == Load::Ready; }
  void showRewardedVideo() override;
  void onApplicationPause(bool paused) override { paused_ = paused; }

  void closeScreen() override;
  const AdScreen& screen() const override { return screen_; }
  const AdBanner& banner() const override { return banner_; }

  void deliverUiEvents() override;
  // Real time moves the loads and what is on screen; callbacks are raised from here.
  void animate(float unscaledSeconds) override;

  static bool validAppKey(const std::string& key);

 private:
  enum class Load { Idle, Loading, Ready };
  struct Slot {
    Load state = Load::Idle;
    double secondsLeft = 0;
  };
  enum class Pending { Started, Ended, Rewarded, Closed, ShowFailed };

  bool unitOn(const std::string& unit) const;
  void startLoad(Slot& slot, double seconds);
  void advanceLoad(Slot& slot, float seconds, double loadSeconds);
  void finishVideo(bool watched);
  std::string nextHouseAd();
  void deliver();

  HouseAdsConfig config_;
  Input* input_;
  Random random_;
  bool clientSideCallbacks_ = false;
  bool initialized_ = false;
  bool paused_ = false;
  std::vector<std::string> units_;
  Slot interstitial_;
  Slot video_;
  AdScreen screen_;
  AdBanner banner_;
  size_t houseAdIndex_ = 0;
  std::vector<Pending> pending_;
};

}  // namespace brio
