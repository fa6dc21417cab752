// The store page of the menu's Store panel in the window, landscape and upright, saved for a look
// (build/release/tests/store_WxH.png, store_poor_WxH.png): the three upgrade rows with their bars
// drawn as far as the stored steps, a full item showing its caption instead of its buy button,
// the three coin packs side by side on screen, and the not-enough-coins pop-up over it all.
#include <gtest/gtest.h>

#include <string>

#include "app/register.h"
#include "core/BrioButton.h"
#include "core/SaveKeys.h"
#include "platform/ads.h"
#include "fixture/files.h"
#include "core/Menus.h"
#include "platform/describe.h"
#include "platform/ui.h"
#include "progress/StoreUpgradeHandler.h"
#include "progress/TotalCurrency.h"
#include "render/gl_world.h"

namespace brio {
namespace {

bool near(Color a, Color b) {
  return std::abs(a.r - b.r) < 0.08f && std::abs(a.g - b.g) < 0.08f && std::abs(a.b - b.b) < 0.08f;
}

class StoreRender : public ::testing::TestWithParam<std::pair<int, int>> {
 protected:
  void SetUp() override {
    registerAllTypes(Registry::instance());
    Menus::set(MenuStates::mainMenu, MenuStates::mainMenu);
    auto [width, height] = GetParam();
    gl = std::make_unique<test::GlWorld>(width, height, false, std::vector<std::string>{"MainMenu"});
    ASSERT_TRUE(gl->error().empty()) << gl->error();
    gl->copyGameContent();
    gl->h().writeScene("MainMenu", test::contentFile("scenes/MainMenu.json"));
    Settings& s = gl->world().settings();
    SaveKeys::TotalCurrency.write(s, 1234);
    SaveKeys::upgradeSteps("UpgradeEngine").write(s, 2);
    SaveKeys::upgradeSteps("UpgradeTyres").write(s, 4);
    ASSERT_TRUE(gl->h().load("MainMenu")) << gl->h().logText();
    gl->h().frames(40);
    for (const char* id : {"Store", "StoreUpgradesTab"}) {
      BrioButton::buttonUp.raise(Sender(id), {});
      gl->h().frames(40);
    }
    // Until the advert simulator has a video and the packs show their watch buttons.
    for (int i = 0; i < 300 && !gl->world().ads().isRewardedVideoAvailable(); ++i) gl->h().frames(1);
    gl->h().frames(30);
  }
  SceneObject* shown(const std::string& name) {
    for (const auto& o : gl->h().scene().objects()) {
      if (o->name() == name && o->activeInHierarchy()) return o.get();
    }
    return nullptr;
  }
  Rect onScreen(const std::string& name, const test::Picture& p) {
    SceneObject* o = shown(name);
    EXPECT_NE(o, nullptr) << name;
    if (!o) return {};
    Rect r = o->get<RectTransform>()->screenRect();
    EXPECT_GE(r.x, 0) << name;
    EXPECT_GE(r.y, 0) << name;
    EXPECT_LE(r.x + r.width, static_cast<float>(p.width)) << name;
    EXPECT_LE(r.y + r.height, static_cast<float>(p.height)) << name;
    return r;
  }
  std::unique_ptr<test::GlWorld> gl;
};

TEST_P(StoreRender, TheUpgradesAndTheCoinPacksAreDrawnOnScreenAsTheStoreHoldsThem) {
  auto [width, height] = GetParam();
  test::Picture p;
  ASSERT_TRUE(test::screenshot(gl->h(), "store_" + std::to_string(width) + "x" + std::to_string(height) + ".png", p));

  for (const char* item : {"UpgradeEngine", "UpgradeTyres", "UpgradeSuspension"}) onScreen(item, p);
  for (const char* b : {"BuyEngine", "BuySuspension", "StoreBikesTab", "StoreBack"}) onScreen(b, p);
  EXPECT_EQ(shown("BuyTyres"), nullptr) << "a full item hides its buy button";
  EXPECT_EQ(shown("UpgradeTyresDone")->get<Text>()->text, "MAX");

  // The engine's bar, two steps of four: green over its first half only.
  Image* bar = shown("UpgradeEngineBar")->get<Image>();
  Rect r = bar->rectTransform()->screenRect();
  const int y = static_cast<int>(r.center().y);
  EXPECT_TRUE(near(p.at(static_cast<int>(r.x + r.width * 0.3f), y), bar->drawColor()));
  EXPECT_FALSE(near(p.at(static_cast<int>(r.x + r.width * 0.7f), y), bar->drawColor()));

  // Three packs, each whole on screen, side by side without overlapping.
  Rect last;
  for (const char* pack : {"Pocket", "Pouch", "Chest"}) {
    SCOPED_TRACE(pack);
    Rect card = onScreen(pack, p);
    if (last.width > 0) {
      EXPECT_GE(card.x, last.x + last.width);
    }
    last = card;
  }
  EXPECT_EQ(shown("PackLayout"), nullptr) << "the template is put away";
  EXPECT_NE(shown("PackWatch"), nullptr) << "a video is there to watch";

  // Too few coins for the next step: the pop-up over the store, its OK button on top.
  TotalCurrency::Static->SubtractCurrency(TotalCurrency::Static->totalCurrency - 10);
  BrioButton::buttonDown.raise(Sender("BuySuspension"), {});
  gl->h().frames(40);
  test::Picture poor;
  ASSERT_TRUE(test::screenshot(gl->h(), "store_poor_" + std::to_string(width) + "x" + std::to_string(height) + ".png",
                               poor));
  onScreen("StorePoorBox", poor);
  Rect ok = onScreen("ok", poor);
  Graphic* top = gl->world().service<Ui>()->hitTest(ok.center());
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->object().name(), "ok");
}

INSTANTIATE_TEST_SUITE_P(Screens, StoreRender, ::testing::Values(std::pair{1280, 720}, std::pair{720, 1280}),
                         [](const auto& p) { return std::to_string(p.param.first) + "x" + std::to_string(p.param.second); });

}  // namespace
}  // namespace brio
