#pragma once
// Adverts through a mediation SDK: initialisation with an application key and ad units, a banner,
// interstitials and rewarded videos. Loads take time and can fail; callbacks arrive later, on the
// main thread, during a frame. The world's Ads service (World::service<Ads>()) is the game's only
// way to them.
#include <string>
#include <vector>

#include "platform/event.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace brio {

struct AdPlacement {
  std::string name;
  std::string rewardName;
  int32_t rewardAmount = 0;
};

struct AdError {
  int32_t code = 0;
  std::string description;
};

enum class BannerSize { Standard };  // 320 x 50
enum class BannerPosition { Top, Bottom };

// What an advert shows over the game; the UI draws it and, while it covers the screen, the advert
// takes all input.
struct AdScreen {
  enum class Kind { None, Interstitial, RewardedVideo } kind = Kind::None;
  std::string houseAd;        // the game's own level or bike the advert shows
  double secondsLeft = 0;     // of the video, or until an interstitial may be closed
  bool closable = false;      // interstitial: its close button; video: its skip button
};

struct AdBanner {
  bool shown = false;
  BannerSize size = BannerSize::Standard;
  BannerPosition position = BannerPosition::Top;
  std::string placement;
  std::string houseAd;
};

class Ads {
 public:
  static constexpr const char* kRewardedVideo = "rewardedvideo";
  static constexpr const char* kInterstitial = "interstitial";
  static constexpr const char* kBanner = "banner";

  virtual ~Ads() = default;

  // Rewards then arrive as rewardedVideoRewarded, not through a server.
  virtual void setClientSideCallbacks(bool on) = 0;
  // Logs what the SDK finds about its own set-up.
  virtual void validateIntegration() = 0;
  // An application key is 8 hexadecimal characters; anything else is refused with a log line and
  // the SDK stays uninitialised. False when refused.
  virtual bool init(const std::string& appKey) = 0;
  virtual bool init(const std::string& appKey, const std::vector<std::string>& adUnits) = 0;
  virtual bool initialized() const = 0;

  virtual void loadBanner(BannerSize size, BannerPosition position, const std::string& placement) = 0;
  virtual void loadInterstitial() = 0;
  virtual bool isInterstitialReady() const = 0;
  virtual void showInterstitial() = 0;
  virtual bool isRewardedVideoAvailable() const = 0;
  virtual void showRewardedVideo() = 0;
  virtual void onApplicationPause(bool paused) = 0;

  // The player's answers to what covers the screen: close an interstitial, skip a video (the
  // reward is forfeit).
  virtual void closeScreen() = 0;
  virtual const AdScreen& screen() const = 0;
  virtual const AdBanner& banner() const = 0;
  bool coversScreen() const { return screen().kind != AdScreen::Kind::None; }

  Event<> rewardedVideoClosed;
  Event<> rewardedVideoStarted;
  Event<> rewardedVideoEnded;
  Event<const AdPlacement&> rewardedVideoRewarded;
  Event<const AdError&> rewardedVideoShowFailed;
  Event<const AdPlacement&> rewardedVideoClicked;
};

// Shows the world's adverts in the UI: the banner, and the full-screen interstitial or video with
// its countdown and its close (or skip) button, whose click list calls Close. Give its canvas
// the highest sort order, so that a covering advert is what touches hit.
class AdOverlay : public Behaviour {
 public:
  Ref<SceneObject> banner;
  Ref<Text> bannerText;
  Ref<SceneObject> cover;
  Ref<Text> coverTitle;
  Ref<Text> coverText;
  Ref<Text> countdown;
  Ref<SceneObject> closeButton;
  Ref<Text> closeCaption;

  void Close();

  static void describe(Describe<AdOverlay>& d);

 protected:
  void onFrame() override;
};

}  // namespace brio
