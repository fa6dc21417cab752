/*
 * Counts rewarded videos towards one coin pack and pays the pack out when the count is full. setUp
 * fixes the terms and restores the saved count, Watch raises the request for a video, and
 * afterWatchedVideo advances the count, saves it and pays into TotalCurrency on the last one. The
 * count is saved under the object's name, so the object must carry its final name before setUp
 * runs. refresh only redraws from the current state, so it can be called at any time.
 */
#include "progress/CoinPackOffer.h"

#include <algorithm>

#include "audio/SingleShotSounds.h"
#include "core/Show.h"
#include "platform/log.h"
#include "platform/text.h"
#include "core/SaveKeys.h"
#include "platform/world.h"
#include "progress/TotalCurrency.h"

namespace brio {

void CoinPackOffer::describe(Describe<CoinPackOffer>& d) {
  d.base<Brio>()
      .field("coins", &CoinPackOffer::coins)
      .field("videos", &CoinPackOffer::videos)
      .field("VideoAvailable", &CoinPackOffer::VideoAvailable)
      .field("NoAvailable", &CoinPackOffer::NoAvailable)
      .field("progressText", &CoinPackOffer::progressText)
      .method("Watch", &CoinPackOffer::Watch)
      .method("afterWatchedVideo", &CoinPackOffer::afterWatchedVideo)
      .method("refresh", &CoinPackOffer::refresh);
}

void CoinPackOffer::setUp(int32_t coinsPaid, int32_t videosNeeded) {
  if (coinsPaid < 0 || videosNeeded < 1) {
    log::error("coin pack " + object().name() + ": " + text::fromInt(coinsPaid) + " coins for " +
               text::fromInt(videosNeeded) + " videos; read as 0 coins for 1 video");
    coinsPaid = std::max(coinsPaid, 0);
    // Keeping videos at 1 or more also keeps the upper bound videos - 1 of the clamp below from
    // dropping under 0, which std::clamp does not allow.
    videosNeeded = std::max(videosNeeded, 1);
  }
  coins = coinsPaid;
  videos = videosNeeded;
  // Videos already watched towards this pack count on after the menu was left.
  watched = std::clamp(SaveKeys::CoinPackWatched(object().name()).read(world().settings()), 0, videos - 1);
  refresh();
}

void CoinPackOffer::onActivate() {
  Brio::onActivate();
  refresh();
}

// Videos load while the page is open: the watch button appears once one is there.
void CoinPackOffer::onFrame() { refresh(); }

void CoinPackOffer::refresh() {
  const bool available = CheckAd();
  show(VideoAvailable, available);
  show(NoAvailable, !available);
  write(progressText, videos > 1 ? text::fromInt(watched) + " of " + text::fromInt(videos) + " watched" : "");
}

void CoinPackOffer::Watch() {
  PlayerSingleShotSound(SingleShotSounds::Click);
  // Named by itself rather than by its object's name, which is only the pack's heading.
  if (CheckAd() && BrioEvents::showVideo.hasSubscribers()) BrioEvents::showVideo.raise(Sender(Ref<Component>(this)), {});
  refresh();
}

void CoinPackOffer::afterWatchedVideo() {
  const auto progress = SaveKeys::CoinPackWatched(object().name());
  // With videos = 3, the first two calls save 1 and 2 and return; the third reaches 3, sets the
  // count back to 0 and pays.
  if (++watched < videos) {
    progress.write(world().settings(), watched);
    refresh();
    return;
  }
  watched = 0;
  progress.write(world().settings(), 0);
  if (TotalCurrency::Static) {
    TotalCurrency::Static->AddCurrency(coins);
  } else {
    log::error("coin pack " + object().name() + ": no TotalCurrency wallet has started; " + text::fromInt(coins) +
               " coins not paid");
  }
  refresh();
}

}  // namespace brio
