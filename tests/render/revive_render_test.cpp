// The revive offer of the real HUD over the real level in the window: the crash's offer with
// its continue countdown, for a look at how they fit together.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "fixture/files.h"
#include "app/register.h"
#include "render/gl_world.h"
#include "hud/INGameUI.h"
#include "platform/ui.h"
#include "replay/CrashReplay.h"
#include "riding/InputController.h"
#include "riding/bikeController.h"

namespace brio {
namespace {

using test::contentFile;

// A point inside a button, clear of its centred caption.
Vec2 nearLeftEdge(const Rect& r) { return {r.x + 6, r.y + r.height / 2}; }

TEST(ReviveRender, TheCrashOfferShowsItsCountdownAndButtons) {
  registerAllTypes(Registry::instance());
  bikeController::instance = {};
  InputController::Static = {};
  INGameUI::Static = {};
  Brio::RetryCountLeft = 0;
  test::GlWorld gl(640, 360, true);
  ASSERT_TRUE(gl.error().empty()) << gl.error();
  ASSERT_TRUE(gl.loadGameLevel("AirportLevel_1")) << gl.h().logText();
  gl.h().frames(50);
  InputController* input = gl.h().scene().findObjectOfType<InputController>();
  ASSERT_TRUE(input);
  BrioEvents::OnGameStart.raise(Sender(), {});
  bikeController& bike = *bikeController::instance;
  bike.transform().setPositionAndRotation({37.5f, 0, 0}, Quat::fromEuler({0, 90, 0}));
  input->OnUpwardKeyPress();
  for (int i = 0; i < 200 && bike.canDetectFall; ++i) gl.h().frames(1);
  ASSERT_FALSE(bike.canDetectFall) << "crashed";
  input->OnUpwardAndDownwardKeyRelease();
  gl.h().frames(110);
  ASSERT_TRUE(CrashReplay::instance && CrashReplay::instance->playing()) << "the crash replay comes before the offer";
  CrashReplay::instance->skip();
  ASSERT_TRUE(INGameUI::Static->revivepanel->activeSelf());

  test::Picture p;
  ASSERT_TRUE(test::screenshot(gl.h(), "revive_offer.png", p, 2));
  auto at = [&](const char* name) {
    Vec2 c = nearLeftEdge(gl.h().object(name).get<RectTransform>()->screenRect());
    return p.at(static_cast<int>(c.x * 2), static_cast<int>(c.y * 2));
  };
  Color watch = at("WatchVideo");
  EXPECT_GT(watch.r, 0.8f) << "the orange watch button";
  EXPECT_GT(watch.g, 0.4f);
  EXPECT_LT(watch.b, 0.3f);
  Color giveUp = at("GiveUp");
  EXPECT_LT(std::abs(giveUp.r - giveUp.b), 0.15f) << "the grey give-up button";
}

}  // namespace
}  // namespace brio
