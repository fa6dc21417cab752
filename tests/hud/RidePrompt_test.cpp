// The ride's prompt on the real level and HUD: "In the air, hold LEAN BACK" shows before the
// first kicker and through its flight until the player has leant back in the air once, then
// never again; it names the pad on a touch screen and the keys on a keyboard.
#include <gtest/gtest.h>

#include "core/SaveKeys.h"
#include "fixture/queued_input.h"
#include "fixture/riding_world.h"
#include "hud/RidePrompt.h"

namespace brio {
namespace {

constexpr float kFirstKicker = 21, kLip = 21 + 6.4f;

class RidePromptRun : public ::testing::Test {
 protected:
  void SetUp() override { w.loop().setInputSource(&input); }
  void TearDown() override { w.loop().setInputSource(nullptr); }

  struct Seen {
    bool beforeTheLip = false, inTheAir = false;
    std::string text;
  };
  // Rides the first kicker at a cruise, leaning `lean` in the air; what the prompt showed.
  Seen rideTheFirstKicker(float lean) {
    Seen seen;
    EXPECT_TRUE(w.startRun());
    const RidePrompt* prompt = w.scene().findObjectOfType<RidePrompt>();
    EXPECT_TRUE(prompt && prompt->Panel && prompt->Label);
    if (!prompt) return seen;
    w.place({kFirstKicker - 14, 0, 0});
    w.body().setVelocity({16, 0, 0});
    for (int i = 0; i < 3 * 50 && w.bike()->canDetectFall; ++i) {
      const bool air = !w.bike()->wheelColliders[0]->isGrounded() && !w.bike()->wheelColliders[1]->isGrounded();
      w.throttle(w.body().velocity().x < 16 ? 1 : 0);
      w.lean(air ? lean : 0);
      w.frames(1);
      const bool shown = prompt->Panel->activeInHierarchy();
      if (shown) seen.text = prompt->Label->text;
      if (shown && w.position().x < kLip - 1) seen.beforeTheLip = true;
      if (shown && air && w.position().x > kLip + 2) seen.inTheAir = true;
    }
    w.lean(0);
    return seen;
  }

  test::QueuedInput input;
  test::RidingWorld w;
};

TEST_F(RidePromptRun, ItShowsBeforeTheFirstKickerUntilTheLeanBackIsDoneOnce) {
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE("run " + std::to_string(run + 1) + ", no lean");
    Seen seen = rideTheFirstKicker(0);
    EXPECT_TRUE(seen.beforeTheLip) << "before the kicker";
    EXPECT_TRUE(seen.inTheAir) << "and in the air";
  }
  Seen leant = rideTheFirstKicker(-1);
  EXPECT_TRUE(leant.beforeTheLip);
  EXPECT_EQ(SaveKeys::LeanBackLearned.read(w.world().settings()), 1) << "done once";
  Seen after = rideTheFirstKicker(0);
  EXPECT_FALSE(after.beforeTheLip || after.inTheAir) << "never again";
}

TEST_F(RidePromptRun, ItNamesThePadOnATouchScreenAndTheKeysOnAKeyboard) {
  w.world().input().setHasAccelerometer(true);  // a phone
  EXPECT_EQ(rideTheFirstKicker(0).text, "In the air, hold LEAN BACK");
  w.world().input().setHasAccelerometer(false);  // a desktop
  EXPECT_EQ(rideTheFirstKicker(0).text, "In the air, hold LEFT (or A) to lean back");
  // The phone's player who steers with a keyboard reads the keys.
  w.world().input().setHasAccelerometer(true);
  ASSERT_TRUE(w.startRun());
  input.frames.push_back([](Input& in) { in.pressKey(Key::UpArrow); });
  input.frames.push_back([](Input& in) { in.releaseKey(Key::UpArrow); });
  w.frames(3);
  EXPECT_EQ(w.scene().findObjectOfType<RidePrompt>()->Label->text, "In the air, hold LEFT (or A) to lean back");
}

}  // namespace
}  // namespace brio
