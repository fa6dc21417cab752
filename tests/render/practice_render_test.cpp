// The crash replay and "show me how" in the window, as a player sees them: the replay's banner
// over the bike seen from closer, and the practice bar with the riding controls lit by the
// demonstration run. The screenshots are kept in the test build folder.
#include <gtest/gtest.h>

#include <string>

#include "core/PracticeRun.h"
#include "fixture/auto_rider.h"
#include "hud/INGameUI.h"
#include "platform/rendering.h"
#include "platform/ui.h"
#include "render/gl_world.h"
#include "replay/CrashReplay.h"
#include "replay/ShowMeHow.h"

namespace brio {
namespace {

constexpr int kFps = 60;

class PracticeRender : public ::testing::Test {
 protected:
  void SetUp() override {
    PracticeRun::on = practice();
    ASSERT_TRUE(w.backends().error().empty()) << w.backends().error();
    ASSERT_TRUE(w.startRun());
  }
  virtual bool practice() const { return false; }

  test::Picture shoot(const std::string& name) {
    test::Picture p;
    EXPECT_TRUE(test::screenshot(w, name, p, 1, kFps));
    return p;
  }
  // The colour just inside the left edge of a widget, clear of its centred caption or icon.
  Color edgeOf(const test::Picture& p, const char* name) {
    const Rect r = w.object(name).get<RectTransform>()->screenRect();
    // In from the pad's dark rim, left of its icon: the face that a lit pad colours.
    return p.at(static_cast<int>(r.x + r.width * 0.15f), static_cast<int>(r.y + r.height / 2));
  }
  int count(const test::Picture& p, Rect area, bool (*match)(Color)) {
    int n = 0;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); ++y) {
      for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); ++x) {
        if (x >= 0 && y >= 0 && x < p.width && y < p.height && match(p.at(x, y))) ++n;
      }
    }
    return n;
  }
  static bool orange(Color c) { return c.r > 0.8f && c.g > 0.4f && c.g < 0.8f && c.b < 0.35f; }
  static bool red(Color c) { return c.r > 0.5f && c.g < 0.25f && c.b < 0.25f; }
  Rect around(Vec3 world, float half) {
    const Vec3 s = Camera::main(w.world())->worldToScreenPoint(world);
    return {s.x - half, s.y - half, 2 * half, 2 * half};
  }

  test::RidingWorld w{test::windowProfile(960, 540, true)};
};

class PracticeModeRender : public PracticeRender {
 protected:
  bool practice() const override { return true; }
};

TEST_F(PracticeRender, TheCrashReplayShowsItsBannerOverTheBikeFromCloser) {
  const Vec3 before = Camera::main(w.world())->transform().localPosition();
  w.place({37.5f, 0, 0});
  w.throttle(1);
  for (int i = 0; i < 4 * kFps && w.bike()->canDetectFall; ++i) w.frames(1, kFps);
  ASSERT_FALSE(w.bike()->canDetectFall) << "crashed";
  w.throttle(0);
  for (int i = 0; i < 3 * kFps && !CrashReplay::instance->playing(); ++i) w.frames(1, kFps);
  ASSERT_TRUE(CrashReplay::instance->playing());
  // Half way through, as the rider meets the crate.
  for (int i = 0; i < 3 * kFps; ++i) w.frames(1, kFps);
  ASSERT_TRUE(CrashReplay::instance->playing());
  EXPECT_LT(Camera::main(w.world())->transform().localPosition().length(), before.length() * 0.6f);
  test::Picture p = shoot("crash_replay.png");
  const Rect banner = w.object("CrashReplayBanner").get<RectTransform>()->screenRect();
  EXPECT_GT(count(p, banner, orange), 200) << "the orange REPLAY title";
  EXPECT_GT(count(p, around(w.bike()->transform().find("Frame")->position(), 40), red), 40)
      << "the bike's red frame, large in the closer view";
  EXPECT_FALSE(INGameUI::Static->revivepanel->activeSelf());
  CrashReplay::instance->skip();
  EXPECT_TRUE(INGameUI::Static->revivepanel->activeSelf());
}

TEST_F(PracticeModeRender, ShowMeHowLightsTheControlsTheDemonstrationUses) {
  test::AutoRider rider;
  for (int i = 0; i < 10 * kFps && w.position().x < 14; ++i) rider.ride(w, kFps);
  ASSERT_TRUE(w.click("DropMarker"));
  for (int i = 0; i < 10 * kFps && w.position().x < 40; ++i) rider.ride(w, kFps);
  w.throttle(0);
  w.lean(0);
  ASSERT_TRUE(w.click("ShowMeHow"));
  ShowMeHow& how = *ShowMeHow::instance;
  ASSERT_TRUE(how.playing());
  // On into the section until the demonstration is on the throttle and leaning.
  for (int i = 0; i < 6 * kFps && !(how.litVertical() > 0 && how.litHorizontal() != 0); ++i) w.frames(1, kFps);
  if (how.litHorizontal() == 0) {
    for (int i = 0; i < kFps && how.litVertical() <= 0; ++i) w.frames(1, kFps);
  }
  ASSERT_GT(how.litVertical(), 0);
  test::Picture p = shoot("practice_show_me_how.png");
  const Color go = edgeOf(p, "Accelerate");
  EXPECT_TRUE(orange(go)) << "GO lit: " << go.r << " " << go.g << " " << go.b;
  EXPECT_FALSE(orange(edgeOf(p, "Brake"))) << "BRAKE not lit";
  EXPECT_EQ(orange(edgeOf(p, "LeanForward")), how.litHorizontal() > 0);
  EXPECT_EQ(orange(edgeOf(p, "LeanBack")), how.litHorizontal() < 0);
  const Color marker = edgeOf(p, "DropMarker");
  EXPECT_GT(marker.g, 0.5f) << "the practice bar's green marker button";
  const Rect banner = w.object("ShowMeHowBanner").get<RectTransform>()->screenRect();
  EXPECT_GT(count(p, banner, [](Color c) { return c.r > 0.9f && c.g > 0.75f && c.b < 0.45f; }), 150) << "the gold title";
  how.Stop();
}

}  // namespace
}  // namespace brio
