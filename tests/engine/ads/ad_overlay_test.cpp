// The advert overlay puts the banner on the edge of the screen that the request named.
#include <gtest/gtest.h>

#include <set>

#include "engine/ads/house_ads.h"
#include "fixture/headless_world.h"

namespace brio {
namespace {

TEST(AdOverlayBanner, TheBannerTakesTheRequestedEdgeCentredAtItsStandardSize) {
  test::HeadlessWorld w({"Ads"});
  HouseAds& ads = w.backends().ads();
  w.world().device().setScreenSize(720, 1280);
  // The banner starts inactive and anchored to the middle, so being shown and touching an edge
  // must both come from the request.
  w.writeScene("Ads", R"({"objects": [
    {"id": 1, "name": "Overlay", "components": [{"type": "Canvas", "referenceResolution": [1280, 720]},
      {"type": "AdOverlay", "banner": {"object": 2}, "bannerText": {"component": [3, "Text"]}}]},
    {"id": 2, "name": "Banner", "active": false, "parent": 1, "components": [{"type": "RectTransform",
      "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "sizeDelta": [320, 50]}, {"type": "Image"}]},
    {"id": 3, "name": "BannerText", "parent": 2, "components": [{"type": "Text"}]}]})");
  ASSERT_TRUE(w.load("Ads"));
  ads.setClientSideCallbacks(true);
  ASSERT_TRUE(ads.init("c0ffee42", {Ads::kBanner}));
  // Bottom comes round again after Top, so an edge kept from an earlier request would fail the
  // third pass.
  for (BannerPosition edge : {BannerPosition::Bottom, BannerPosition::Top, BannerPosition::Bottom}) {
    ads.loadBanner(BannerSize::Standard, edge, "DefaultBanner");
    w.frames(1);
    ASSERT_TRUE(w.object("Banner").activeSelf());
    Rect r = w.object("Banner").get<RectTransform>()->screenRect();
    // Screen y grows upwards: at the top the rect's upper side must meet the height, 1280, and at
    // the bottom its lower side must meet 0.
    EXPECT_FLOAT_EQ(edge == BannerPosition::Top ? r.max().y : r.y, edge == BannerPosition::Top ? 1280 : 0);
    EXPECT_FLOAT_EQ(r.center().x, 360);
    // The width is in screen pixels; scaled with the canvas by width it would be 320 * 720 / 1280
    // = 180.
    EXPECT_FLOAT_EQ(r.width, 320);
  }
}


// Riding a level, the banner never sends the player to the area they are in; in the menu every
// advert comes round.
TEST(AdOverlayBanner, TheBannerPromotesNoAreaToALevelOfThatArea) {
  struct Place {
    const char* scene;
    // Text the banner must not contain in this scene; null where no advert is ruled out.
    const char* never;
  };
  for (Place place : {Place{"ForestLevel_21", "Jungle levels"}, Place{"AirportLevel_3", "Airport levels"},
                      Place{"SkyLevel_61", "Sky levels"}, Place{"MainMenu", nullptr}}) {
    SCOPED_TRACE(place.scene);
    test::HeadlessWorld w({place.scene});
    HouseAds& ads = w.backends().ads();
    w.writeScene(place.scene, R"({"objects": [
      {"id": 1, "name": "Overlay", "components": [{"type": "Canvas", "referenceResolution": [1280, 720]},
        {"type": "AdOverlay", "banner": {"object": 2}, "bannerText": {"component": [3, "Text"]}}]},
      {"id": 2, "name": "Banner", "active": false, "parent": 1, "components": [{"type": "RectTransform"}, {"type": "Image"}]},
      {"id": 3, "name": "BannerText", "parent": 2, "components": [{"type": "Text"}]}]})");
    ASSERT_TRUE(w.load(place.scene));
    ASSERT_TRUE(ads.init("c0ffee42", {Ads::kBanner}));
    std::set<std::string> seen;
    // Ten requests leave room for two full rounds of the five adverts.
    for (int i = 0; i < 10; ++i) {
      ads.loadBanner(BannerSize::Standard, BannerPosition::Top, "DefaultBanner");
      w.frames(1);
      const std::string shown = w.object("BannerText").get<Text>()->text;
      // Searching backwards from position 0 matches only a prefix, so an empty label fails here
      // instead of slipping through the check below.
      ASSERT_EQ(shown.rfind("AD  ", 0), 0u) << shown;
      if (place.never) {
        EXPECT_EQ(shown.find(place.never), std::string::npos) << shown;
      }
      seen.insert(shown);
    }
    // The set drops repeats, so the exact count fails both when a second advert is held back in a
    // level and when one is missing from the menu.
    EXPECT_EQ(seen.size(), place.never ? 4u : 5u) << "every other advert still shows";
  }
}

}  // namespace
}  // namespace brio
