/*
 * Checks a fader that drives the alpha of the graphics on its object and on active children.
 * FadeScene builds a panel with an image, an active label and an inactive child, and activates the
 * panel after configuring the fader, which starts the fade. The fade runs on unscaled time,
 * whereas the stay of the in-and-out mode counts game time.
 */
#include "core/BrioUIFadeOutNIn.h"

#include <gtest/gtest.h>

#include <functional>

#include "fixture/game_world.h"
#include "platform/ui.h"

namespace brio {
namespace {

struct FadeScene {
  test::GameWorld w;
  SceneObject& root = w.scene().create("Panel");
  SceneObject& label = w.scene().create("Label");
  SceneObject& hidden = w.scene().create("Hidden");
  Image* image = nullptr;
  Text* text = nullptr;
  Image* hiddenImage = nullptr;
  BrioUIFadeOutNIn* fade = nullptr;

  explicit FadeScene(const std::function<void(BrioUIFadeOutNIn&)>& configure) {
    label.transform().setParent(&root.transform());
    hidden.transform().setParent(&root.transform());
    image = root.add<Image>();
    text = label.add<Text>();
    hiddenImage = hidden.add<Image>();
    hidden.setActive(false);
    root.setActive(false);
    fade = root.add<BrioUIFadeOutNIn>();
    configure(*fade);
    w.frames(5);
    root.setActive(true);
  }
  // Counts 50 frames to the second, so 0.52 s is 26 frames.
  void seconds(double s) { w.frames(static_cast<int>(s * 50 + 0.5)); }
};

TEST(BrioUIFadeOutNIn, FadesInAfterItsDelayEverythingActiveBelow) {
  FadeScene s([](BrioUIFadeOutNIn& f) {
    f.TimeDuration = 2;
    f.Delay = 1;
  });
  s.seconds(0.1);
  EXPECT_NEAR(s.image->fadeAlpha(), 0.01f, 1e-4f) << "set nearly transparent on activation";
  EXPECT_NEAR(s.text->fadeAlpha(), 0.01f, 1e-4f);
  EXPECT_EQ(s.hiddenImage->fadeAlpha(), 1.0f) << "an inactive descendant is left alone";
  // Halfway from 0.01 to 1 is 0.01 + 0.99 * 0.5 = 0.505; the tolerance of 0.02 allows for about
  // two frames of lag.
  s.seconds(1.9);  // one second into the two-second fade
  EXPECT_NEAR(s.image->fadeAlpha(), 0.505f, 0.02f);
  EXPECT_NEAR(s.text->fadeAlpha(), 0.505f, 0.02f);
  s.seconds(1.1);
  EXPECT_FLOAT_EQ(s.image->fadeAlpha(), 1.0f);
}

TEST(BrioUIFadeOutNIn, FadesOutFromWhereItIs) {
  FadeScene s([](BrioUIFadeOutNIn& f) {
    f.fadeType = FadeType::FadeOut;
    f.SetAlphaToZeroOnEnable = false;
    f.TimeDuration = 1;
  });
  s.seconds(0.52);
  EXPECT_NEAR(s.image->fadeAlpha(), 0.5f, 0.03f);
  s.seconds(0.6);
  EXPECT_EQ(s.text->fadeAlpha(), 0.0f);
}

TEST(BrioUIFadeOutNIn, InAndOutDropsBackWhileTheFadeInStillRuns) {
  FadeScene s([](BrioUIFadeOutNIn& f) {
    f.fadeType = FadeType::Fade0To1to0;
    f.TimeDuration = 4;
    // The stay is counted from activation, alongside the fade, so a stay of 2 s cuts a 4 s fade
    // off near its middle. Alpha then falls to 0.01 at once.
    f.TimeStayAt1 = 2;
  });
  s.seconds(1.02);
  EXPECT_NEAR(s.image->fadeAlpha(), 0.2575f, 0.02f);
  s.seconds(0.9);
  EXPECT_GT(s.image->fadeAlpha(), 0.45f);
  s.seconds(0.2);  // past the two seconds of staying
  EXPECT_NEAR(s.image->fadeAlpha(), 0.01f, 1e-4f);
  EXPECT_NEAR(s.text->fadeAlpha(), 0.01f, 1e-4f);
}

TEST(BrioUIFadeOutNIn, FadesRunWhilePausedButTheStayWaitsForGameTime) {
  FadeScene s([](BrioUIFadeOutNIn& f) {
    f.fadeType = FadeType::Fade0To1to0;
    f.TimeDuration = 4;
    f.TimeStayAt1 = 2;
  });
  s.seconds(0.1);
  s.w.world().time().setTimeScale(0);
  s.seconds(4);
  EXPECT_FLOAT_EQ(s.image->fadeAlpha(), 1.0f) << "the fade ran on unscaled time";
  s.w.world().time().setTimeScale(1);
  // Only 0.1 s of game time passed before the pause, so the stay stands at 1.9 s here and runs out
  // during the next 0.2 s.
  s.seconds(1.8);
  EXPECT_FLOAT_EQ(s.image->fadeAlpha(), 1.0f);
  s.seconds(0.2);
  EXPECT_NEAR(s.image->fadeAlpha(), 0.01f, 1e-4f);
}

}  // namespace
}  // namespace brio
