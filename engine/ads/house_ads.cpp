/*
 * Simulates an advert network with the game's own adverts and timers. After init accepts a key and
 * switches units on, a load counts down to ready, a show moves the advert to the one covering
 * screen, and closing or running out ends it. Rewarded video events are not raised where they
 * happen but queued, and animate delivers them at the start of its next call. A video reloads by
 * itself; an interstitial has to be requested again.
 */
#include "engine/ads/house_ads.h"

#include <algorithm>
#include <cctype>

#include "platform/log.h"

namespace brio {

namespace {
// What the house adverts promote: the game's own levels and bikes; an area's advert names the
// scene prefix of its levels, so a level of that area shows another one.
struct HouseAd {
  const char* text;
  const char* levels;
};
const HouseAd kHouseAds[] = {
    {"Ride the Jungle levels: roots and river jumps", "ForestLevel"},
    {"Take on the Water levels: piers and boats", "WaterLevel"},
    {"New bikes in the Garage: more power, more grip", nullptr},
    {"Beat your best time on the Airport levels", "AirportLevel"},
    {"Ride the Sky levels: stone above the clouds", "SkyLevel"},
};
constexpr size_t kHouseAdCount = sizeof(kHouseAds) / sizeof(kHouseAds[0]);

// A prefix match: "AirportLevel_1" falls under "AirportLevel". Scene names shorter than the prefix
// simply fail to match, and an advert with null levels matches no scene.
bool promotes(const HouseAd& ad, std::string_view scene) {
  return ad.levels && scene.substr(0, std::string_view(ad.levels).size()) == ad.levels;
}

std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out.append(out.empty() ? "" : " ").append(n);
  return out.empty() ? "none" : out;
}
}  // namespace

HouseAds::HouseAds(HouseAdsConfig config, Input* input) : config_(config), input_(input), random_(config.seed) {
  config_.fill = std::clamp(config_.fill, 0.0, 1.0);
}

bool HouseAds::validAppKey(const std::string& key) {
  // The cast matters because isxdigit is undefined for negative values, which a plain char can
  // hold.
  return key.size() == 8 && std::all_of(key.begin(), key.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

void HouseAds::validateIntegration() {
  // The added 0.5 rounds to the nearest percent: 0.29 * 100 comes out just under 29 in a double
  // and would be cut to 28.
  log::info(std::string("ads: integration check: house-ads simulator, no network; ") +
            (initialized_ ? "initialised" : "not initialised") + "; ad units: " + joined(units_) +
            "; client-side reward callbacks " + (clientSideCallbacks_ ? "on" : "off") +
            "; fill " + std::to_string(static_cast<int>(config_.fill * 100 + 0.5)) + " %");
}

bool HouseAds::init(const std::string& appKey) { return init(appKey, {}); }

bool HouseAds::init(const std::string& appKey, const std::vector<std::string>& adUnits) {
  // The key is an account secret of sorts: its length is logged, never its text.
  if (!validAppKey(appKey)) {
    log::error("ads: application key refused (" + std::to_string(appKey.size()) +
               " characters): it must be 8 hexadecimal characters; adverts stay off");
    return false;
  }
  initialized_ = true;
  for (const std::string& unit : adUnits) {
    if (unit != kRewardedVideo && unit != kInterstitial && unit != kBanner) {
      log::error("ads: unknown ad unit \"" + unit + "\" ignored");
      continue;
    }
    // Units add up over repeated calls, each kept once; a later init switches none off.
    if (!unitOn(unit)) units_.push_back(unit);
  }
  // Only an idle slot starts, so a second init neither restarts a running load nor drops a ready
  // video.
  if (unitOn(kRewardedVideo) && video_.state == Load::Idle) startLoad(video_, config_.videoLoadSeconds);
  return true;
}

bool HouseAds::unitOn(const std::string& unit) const {
  return std::find(units_.begin(), units_.end(), unit) != units_.end();
}

void HouseAds::loadBanner(BannerSize size, BannerPosition position, const std::string& placement) {
  if (!initialized_ || !unitOn(kBanner)) return;
  // Replaces the current banner at once, with no load time, and moves on to the next advert in the
  // rotation.
  banner_ = AdBanner{true, size, position, placement, nextHouseAd()};
}

void HouseAds::loadInterstitial() {
  if (!initialized_ || !unitOn(kInterstitial) || interstitial_.state != Load::Idle) return;
  startLoad(interstitial_, config_.interstitialLoadSeconds);
}

void HouseAds::showInterstitial() {
  if (!isInterstitialReady() || coversScreen()) return;
  // Showing uses up the load, so the next interstitial needs a new loadInterstitial call.
  interstitial_.state = Load::Idle;
  screen_ = AdScreen{AdScreen::Kind::Interstitial, nextHouseAd(), config_.interstitialClosableAfter, false};
}

void HouseAds::showRewardedVideo() {
  if (!isRewardedVideoAvailable() || coversScreen()) {
    pending_.push_back(Pending::ShowFailed);
    return;
  }
  video_.state = Load::Idle;
  screen_ = AdScreen{AdScreen::Kind::RewardedVideo, nextHouseAd(), config_.videoSeconds, true};
  pending_.push_back(Pending::Started);
}

// An interstitial ignores this until its wait is over. A video can be left at any time, at the
// cost of its reward.
void HouseAds::closeScreen() {
  if (screen_.kind == AdScreen::Kind::Interstitial && screen_.closable) {
    screen_ = {};
  } else if (screen_.kind == AdScreen::Kind::RewardedVideo) {
    finishVideo(false);
  }
}

// The queue order is the order handlers see: Ended, Rewarded, Closed for a video watched through,
// Closed alone for one skipped. The next video starts loading in both cases.
void HouseAds::finishVideo(bool watched) {
  screen_ = {};
  if (watched) {
    pending_.push_back(Pending::Ended);
    pending_.push_back(Pending::Rewarded);
  }
  pending_.push_back(Pending::Closed);
  startLoad(video_, config_.videoLoadSeconds);
}

void HouseAds::startLoad(Slot& slot, double seconds) {
  slot.state = Load::Loading;
  slot.secondsLeft = seconds;
}

void HouseAds::advanceLoad(Slot& slot, float seconds, double loadSeconds) {
  if (slot.state != Load::Loading) return;
  slot.secondsLeft -= seconds;
  if (slot.secondsLeft > 0) return;
  // A fill of 1 or 0 is settled without drawing a random number; in between, a draw below the fill
  // finds an advert.
  bool found = config_.fill >= 1 || (config_.fill > 0 && random_.value() < config_.fill);
  if (found) {
    slot.state = Load::Ready;
  } else {
    // The slot stays in Loading and the next attempt includes both waits: with a retry of 5 s and
    // a load of 2 s, it is decided 7 s later.
    slot.secondsLeft = config_.retrySeconds + loadSeconds;
  }
}

std::string HouseAds::nextHouseAd() { return kHouseAds[houseAdIndex_++ % kHouseAdCount].text; }

// Swaps the advert at display time, so a banner kept across a scene change still avoids promoting
// the level being played. In a Sky level the Sky advert, index 4, gives (4 + 1) % 5 = 0, the
// Jungle one. Text that matches no entry comes back unchanged.
std::string houseAdFor(const std::string& ad, std::string_view scene) {
  for (size_t i = 0; i < kHouseAdCount; ++i) {
    if (ad != kHouseAds[i].text || !promotes(kHouseAds[i], scene)) continue;
    return kHouseAds[(i + 1) % kHouseAdCount].text;  // never two areas in a row: the next is the garage's or another area's
  }
  return ad;
}

// Keeps input from reaching the game under a covering advert; without an Input there is nothing to
// block.
void HouseAds::deliverUiEvents() {
  if (input_ && coversScreen()) input_->blockRestOfFrame();
}

void HouseAds::animate(float unscaledSeconds) {
  // Callbacks of the last frame's requests first, so a show is answered on a later frame.
  deliver();
  // A pause freezes loads and the advert's countdown, but events already queued have gone out
  // above.
  if (paused_) return;
  advanceLoad(interstitial_, unscaledSeconds, config_.interstitialLoadSeconds);
  advanceLoad(video_, unscaledSeconds, config_.videoLoadSeconds);
  if (screen_.kind == AdScreen::Kind::None) return;
  // Held at zero, so the countdown shown never goes negative while a closable interstitial waits
  // for the player.
  screen_.secondsLeft = std::max(0.0, screen_.secondsLeft - unscaledSeconds);
  if (screen_.secondsLeft > 0) return;
  if (screen_.kind == AdScreen::Kind::Interstitial) {
    screen_.closable = true;
  } else {
    // Runs after the loads have advanced, so the reload it starts loses no time to this frame; its
    // events go out on the next call.
    finishVideo(true);
  }
}

void HouseAds::deliver() {
  // Handlers may request more adverts; those wait for the next frame.
  std::vector<Pending> now;
  // Emptying the queue first also keeps the loop valid: a handler that pushes onto pending_ could
  // otherwise reallocate the vector being walked.
  now.swap(pending_);
  const AdPlacement placement{"DefaultRewardedVideo", "Coins", 1};
  for (Pending p : now) {
    switch (p) {
      case Pending::Started: rewardedVideoStarted.raise(); break;
      case Pending::Ended: rewardedVideoEnded.raise(); break;
      case Pending::Rewarded:
        // Without client-side callbacks the reward would go to the publisher's server.
        if (clientSideCallbacks_) rewardedVideoRewarded.raise(placement);
        break;
      case Pending::Closed: rewardedVideoClosed.raise(); break;
      case Pending::ShowFailed: rewardedVideoShowFailed.raise(AdError{509, "no rewarded video available"}); break;
    }
  }
}

}  // namespace brio
