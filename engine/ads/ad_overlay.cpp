/*
 * Draws the advert service's state onto the screen's UI objects. Each frame it reads the banner
 * and the covering advert from Ads, then sets visibility, texts and the banner's edge to match; it
 * keeps no advert state of its own. Closing goes the other way, through the service, and a later
 * frame shows the result.
 */
#include <cmath>
#include <string>

#include "platform/ads.h"
#include "engine/ads/house_ads.h"
#include "engine/runtime/engine_world.h"
#include "platform/scenes.h"
#include "platform/ui.h"

namespace brio {

namespace {
// Acts only on a change, since this runs every frame; an unset object is skipped, so a layout may
// leave parts out.
void show(const Ref<SceneObject>& o, bool on) {
  if (o && o->activeSelf() != on) o->setActive(on);
}
void write(const Ref<Text>& label, const std::string& value) {
  if (label && label->text != value) label->text = value;
}
// Rounds up, so 4.2 s left reads 5 and 0 appears only once the time has run out.
std::string wholeSeconds(double s) { return std::to_string(static_cast<int>(std::ceil(s))); }
}  // namespace

void AdOverlay::describe(Describe<AdOverlay>& d) {
  d.field("banner", &AdOverlay::banner)
      .field("bannerText", &AdOverlay::bannerText)
      .field("cover", &AdOverlay::cover)
      .field("coverTitle", &AdOverlay::coverTitle)
      .field("coverText", &AdOverlay::coverText)
      .field("countdown", &AdOverlay::countdown)
      .field("closeButton", &AdOverlay::closeButton)
      .field("closeCaption", &AdOverlay::closeCaption)
      .method("Close", &AdOverlay::Close);
}

void AdOverlay::Close() {
  if (Ads* ads = EngineWorld::of(world()).service<Ads>()) ads->closeScreen();
}

void AdOverlay::onFrame() {
  Ads* ads = EngineWorld::of(world()).service<Ads>();
  // A screen laid out without room for the banner leaves `banner` unset.
  const bool bannerShown = ads && ads->banner().shown && banner;
  show(banner, bannerShown);
  if (bannerShown) {
    write(bannerText, "AD  " + houseAdFor(ads->banner().houseAd, world().scenes().activeName()));
    // The edge is the request's: the screens are laid out to keep it free.
    if (RectTransform* r = banner->get<RectTransform>()) {
      const float edge = ads->banner().position == BannerPosition::Top ? 1.0f : 0.0f;
      // Both anchors and the pivot take the same value, so the banner's offset runs from its
      // parent's top edge to its own at 1, and from bottom to bottom at 0.
      r->anchorMin.y = r->anchorMax.y = r->pivot.y = edge;
    }
  }

  const bool covering = ads && ads->coversScreen();
  show(cover, covering);
  if (!covering) return;
  const AdScreen& screen = ads->screen();
  write(coverText, houseAdFor(screen.houseAd, world().scenes().activeName()));
  if (screen.kind == AdScreen::Kind::RewardedVideo) {
    write(coverTitle, "Rewarded video");
    write(countdown, "Reward in " + wholeSeconds(screen.secondsLeft) + " s");
    write(closeCaption, "Skip (no reward)");
    show(closeButton, true);
  } else {
    write(coverTitle, "Advertisement");
    write(countdown, screen.closable ? "" : "Close in " + wholeSeconds(screen.secondsLeft) + " s");
    write(closeCaption, "Close");
    show(closeButton, screen.closable);
  }
}

}  // namespace brio
