// The advert overlay puts the banner on the edge of the screen that the request named.
#include <gtest/gtest.h>

#include "engine/ads/house_ads.h"
#include "fixture/headless_world.h"

namespace brio {
namespace {

// The banner starts in the middle of its canvas, so only the overlay can bring it to an edge.
// Going back to Bottom in the third round shows that a later request moves a banner already
// placed.
TEST(AdOverlayBanner, TheBannerTakesTheRequestedEdgeCentredAtItsStandardSize) {
  test::HeadlessWorld w({"Ads"});
  HouseAds& ads = w.backends().ads();
  w.world().device().setScreenSize(720, 1280);
  w.writeScene("Ads", R"({"objects": [
    {"id": 1, "name": "Overlay", "components": [{"type": "Canvas", "referenceResolution": [1280, 720]},
      {"type": "AdOverlay", "banner": {"object": 2}, "bannerText": {"component": [3, "Text"]}}]},
    {"id": 2, "name": "Banner", "active": false, "parent": 1, "components": [{"type": "RectTransform",
      "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [320, 50]}, {"type": "Image"}]},
    {"id": 3, "name": "BannerText", "parent": 2, "components": [{"type": "Text"}]}]})");
  ASSERT_TRUE(w.load("Ads"));
  ads.setClientSideCallbacks(true);
  // Initialisation has to come before loadBanner, which shows nothing until a key has been
  // accepted.
  ASSERT_TRUE(ads.init("c0ffee42", {Ads::kBanner}));
  for (BannerPosition edge : {BannerPosition::Bottom, BannerPosition::Top, BannerPosition::Bottom}) {
    ads.loadBanner(BannerSize::Standard, edge, "DefaultBanner");
    w.frames(1);
    ASSERT_TRUE(w.object("Banner").activeSelf());
    Rect r = w.object("Banner").get<RectTransform>()->screenRect();
    // Screen y grows upwards, so the bottom banner starts at 0 and the top one ends at 1280.
    // Centred on a 720 wide screen, its middle is at 360.
    EXPECT_FLOAT_EQ(edge == BannerPosition::Top ? r.max().y : r.y, edge == BannerPosition::Top ? 1280 : 0);
    EXPECT_FLOAT_EQ(r.center().x, 360);
    EXPECT_FLOAT_EQ(r.width, 320);
  }
}

}  // namespace
}  // namespace brio
