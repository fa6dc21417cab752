// A tap on the main menu's Play button in the very first frame the button is shown opens the
// bike selection, as a later one does: from the splash (the game's start) and when a level's
// results lead back to the menu.
#include <gtest/gtest.h>

#include "fixture/content_copy.h"
#include "fixture/headless_world.h"
#include "fixture/riding_world.h"
#include "engine/settings/open_settings.h"
#include "fixture/queued_input.h"
#include "core/Menus.h"
#include "platform/ui.h"

namespace brio {
namespace {

class FirstTap : public ::testing::Test {
 protected:
  void SetUp() override {
    Menus::set(MenuStates::mainMenu, MenuStates::mainMenu);
    w = std::make_unique<test::RidingWorld>(content.dir.path(), openSqliteSettings(data.path()));
    w->loop().setInputSource(&input);
  }
  void TearDown() override {
    if (w) w->loop().setInputSource(nullptr);
  }
  // The Play button once it is shown: active and touchable where it is drawn.
  Graphic* shownPlay() {
    if (w->world().scenes().activeName() != "MainMenu") return nullptr;
    for (const auto& o : w->scene().objects()) {
      if (o->name() != "Play" || !o->activeInHierarchy()) continue;
      auto* g = o->get<Image>();
      if (!g || !g->catchesTouches) continue;
      const Rect r = g->rectTransform()->screenRect();
      const Device& d = w->world().device();
      if (r.max().x <= 0 || r.x >= static_cast<float>(d.screenWidth())) return nullptr;  // still sliding in off screen
      return g;
    }
    return nullptr;
  }
  // Runs frames until the Play button has been shown in one, then taps it in the next.
  // `quick`: pressed and released within the one frame, as a click during a long frame arrives.
  void tapPlayAtOnce(int frames, int fps, bool quick) {
    Graphic* play = nullptr;
    for (int i = 0; i < frames && !(play = shownPlay()); ++i) w->frames(1, fps);
    ASSERT_NE(play, nullptr) << "no Play button shown";
    const Vec2 at = play->rectTransform()->screenRect().center();
    if (quick) {
      input.frames.push_back([at](Input& in) {
        in.setPointer(at);
        in.pressPointer();
        in.releasePointer();
      });
    } else {
      input.tap(at);
    }
    w->frames(2 + 30, fps);
  }

  test::ContentWithLevels content{1};
  test::ContentDir data;
  test::QueuedInput input;
  std::unique_ptr<test::RidingWorld> w;
};

TEST_F(FirstTap, PlayTappedInTheFirstFrameItIsShownOpensTheBikes) {
  struct Case {
    const char* from;
    int fps;
    bool quick;
  } cases[] = {{"Splash", 60, false}, {"Splash", 30, false}, {"Splash", 144, false}, {"MainMenu", 60, false},
               {"Splash", 60, true}, {"MainMenu", 30, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " at " + std::to_string(c.fps) + " fps" + (c.quick ? ", within a frame" : ""));
    Menus::set(MenuStates::mainMenu, MenuStates::mainMenu);
    ASSERT_TRUE(w->load(c.from));
    tapPlayAtOnce(1000, c.fps, c.quick);
    EXPECT_EQ(Menus::currentMenu, MenuStates::PlaySelections);
  }
}

}  // namespace
}  // namespace brio
