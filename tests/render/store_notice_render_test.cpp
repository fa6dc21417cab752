// The sentence about a rolled-back store, drawn by the real renderer over the game's first
// scene: readable (light text on its dark shadow) across the top of the screen, gone later.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/register.h"
#include "engine/settings/open_settings.h"
#include "fixture/headless_world.h"
#include "platform/scenes.h"
#include "render/gl_world.h"

namespace brio {
namespace {

// Yellow pixels in the strip the notice takes at the top, left of the wallet's corner.
int noticePixels(const test::Picture& p) {
  int n = 0;
  for (int y = p.height - 45; y < p.height; ++y) {
    for (int x = 0; x < p.width * 5 / 6; ++x) {
      Color c = p.at(x, y);
      if (c.r > 0.8f && c.g > 0.7f && c.b < 0.45f) ++n;
    }
  }
  return n;
}

TEST(StoreNoticeRender, ARolledBackStoreIsToldAcrossTheTopOfTheFirstScene) {
  test::ContentDir data;
  { openSqliteSettings(data.path())->setInt("progress", 1); }
  {
    std::FILE* f = std::fopen((data.path() + "/settings.db").c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    std::string junk(4096, '\x5a');
    std::fwrite(junk.data(), 1, junk.size(), f);
    std::fclose(f);
  }
  registerAllTypes(Registry::instance());
  auto store = openSqliteSettings(data.path());
  ASSERT_NE(store->openNotice(), "");
  test::HeadlessWorld h(test::HeadlessWorld::OverContent{}, BRIO_CONTENT_DIR, test::windowProfile(960, 540, false),
                        std::move(store));
  ASSERT_TRUE(h.backends().error().empty()) << h.backends().error();
  ASSERT_TRUE(h.load(h.world().scenes().buildList().front()));
  auto shoot = [&](const std::string& name) {
    test::Picture p;
    EXPECT_TRUE(test::screenshot(h, name, p));
    return p;
  };
  EXPECT_GT(noticePixels(shoot("render_store_notice.png")), 200);
  h.run(13);
  EXPECT_LT(noticePixels(shoot("render_store_notice_later.png")), 20);
}

}  // namespace
}  // namespace brio
