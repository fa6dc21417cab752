/*
 * On activation and on each frame this raises the availability check, reads the shared flag that
 * the answer leaves behind, and shows one of two objects to match. A "Watch" click sends a request
 * carrying this component, and the coins are added in a separate, later call to afterWatchedVideo.
 * No request is remembered here, so that method pays on each call it gets.
 */
#include "ads/WatchVideoToGetCoins.h"

#include "audio/SingleShotSounds.h"
#include "core/Show.h"
#include "platform/log.h"
#include "platform/text.h"
#include "progress/TotalCurrency.h"

namespace brio {

void WatchVideoToGetCoins::describe(Describe<WatchVideoToGetCoins>& d) {
  d.base<Brio>()
      .field("FreeCoinAmount", &WatchVideoToGetCoins::FreeCoinAmount)
      .field("VideoAvailable", &WatchVideoToGetCoins::VideoAvailable)
      .field("NoAvailable", &WatchVideoToGetCoins::NoAvailable)
      .method("ShowVideo", &WatchVideoToGetCoins::ShowVideo)
      .method("afterWatchedVideo", &WatchVideoToGetCoins::afterWatchedVideo);
}

void WatchVideoToGetCoins::onActivate() {
  Brio::onActivate();
  showAvailability();
}

void WatchVideoToGetCoins::onFrame() { showAvailability(); }

void WatchVideoToGetCoins::showAvailability() {
  // The raise must come before the read, as the handler's answer is the flag read next. The empty
  // sender means no component is answered directly. With no subscriber the flag keeps its last
  // value.
  if (BrioEvents::CheckIfVideoAvailable.hasSubscribers()) BrioEvents::CheckIfVideoAvailable.raise(Sender(), EventArgs{});
  const bool available = BrioEvents::isVideoAvailableToShow;
  show(VideoAvailable, available);
  show(NoAvailable, !available);
}

void WatchVideoToGetCoins::OnButtonClick(const Sender& obj, const EventArgs&) {
  if (obj.toText() == "Watch") ShowVideo();
}

void WatchVideoToGetCoins::ShowVideo() {
  if (BrioEvents::PlaySingleShotSound.hasSubscribers()) {
    BrioEvents::PlaySingleShotSound.raise(Sender(SingleShotSounds::Click), EventArgs{});
  }
  // The offer names itself, so that the reward of this video comes back to it.
  if (BrioEvents::showVideo.hasSubscribers()) BrioEvents::showVideo.raise(Sender(Ref<Component>(this)), EventArgs{});
  // Refreshed at once, since this request may have used up the loaded video.
  showAvailability();
}

void WatchVideoToGetCoins::afterWatchedVideo() {
  // A scene that authors a negative amount would take coins for a watched video.
  if (FreeCoinAmount < 0) {
    log::error("WatchVideoToGetCoins on \"" + object().name() + "\": FreeCoinAmount " + text::fromInt(FreeCoinAmount) +
               " is negative; the video pays nothing");
    return;
  }
  if (TotalCurrency::Static) TotalCurrency::Static->AddCurrency(FreeCoinAmount);
}

}  // namespace brio
