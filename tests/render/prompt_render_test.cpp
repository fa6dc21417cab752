// The ride's prompt before the first kicker of the real level, in the window: on screen above the
// thumb pads, clear of the bike.
#include <gtest/gtest.h>

#include "hud/RidePrompt.h"
#include "platform/rendering.h"
#include "platform/ui.h"
#include "render/gl_world.h"
#include "riding/InputController.h"
#include "riding/bikeController.h"

namespace brio {
namespace {

// Puts the bike on the level's run-up, presses the upward key through the input controller and
// steps frames until the prompt's panel becomes active. The panel's screen rectangle is then
// compared with the projected position of the bike's frame. Both are in the window's 640-wide
// coordinates, although the picture is captured at twice that size.
TEST(PromptRender, TheLeanBackPromptShowsBeforeTheFirstKickerClearOfTheBike) {
  test::GlWorld gl(640, 360, true);
  ASSERT_TRUE(gl.error().empty()) << gl.error();
  InputController* input = gl.startRide("AirportLevel_1");
  ASSERT_TRUE(input) << gl.h().logText();
  gl.h().object("Instructions").setActive(false);
  bikeController& bike = *bikeController::instance;
  bike.transform().setPositionAndRotation({8, 0, 0}, Quat::fromEuler({0, 90, 0}));
  input->OnUpwardKeyPress();
  const RidePrompt* prompt = gl.h().scene().findObjectOfType<RidePrompt>();
  ASSERT_TRUE(prompt && prompt->Panel);
  // Stopping at the first active frame makes the x check below read where the bike was when the
  // prompt appeared.
  for (int i = 0; i < 100 && !prompt->Panel->activeInHierarchy(); ++i) gl.h().frames(1);
  ASSERT_TRUE(prompt->Panel->activeInHierarchy());
  EXPECT_LT(bike.transform().position().x, 21.0f) << "before the kicker's foot";
  test::Picture p;
  ASSERT_TRUE(test::screenshot(gl.h(), "first_kicker_prompt.png", p, 2));
  const Rect box = prompt->Panel->get<RectTransform>()->screenRect();
  const Vec3 at = Camera::main(gl.world())->worldToScreenPoint(bike.transform().find("Frame")->position());
  EXPECT_GT(box.x, 0);
  EXPECT_LT(box.x + box.width, 640);
  EXPECT_FALSE(box.contains({at.x, at.y})) << "the bike is not hidden under it";
}

}  // namespace
}  // namespace brio
