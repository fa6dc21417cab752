/*
 * Checks a countdown timer in a headless game world: StartTimer shows the container, the label and
 * fill image follow the time left (or the time elapsed, when inverse), and a delayed call hides
 * the container again. TimerScene wires the timer to the objects it drives; the tests step
 * simulated frames and read those objects back. Display and hide both run on the game clock, so a
 * time scale of 0 holds them.
 */
#include "core/BrioTimer.h"

#include <gtest/gtest.h>

#include "core/BrioButton.h"
#include "fixture/game_world.h"
#include "fixture/headless_world.h"

namespace brio {
namespace {

// Frames of 1/64 s keep the clocks exact, so the half-second cases land on their halves.
constexpr int kFps = 64;

struct TimerScene {
  test::GameWorld w;
  SceneObject& container = w.scene().create("Container");
  SceneObject& label = w.scene().create("Count");
  SceneObject& fill = w.scene().create("Fill");
  BrioTimer* timer = nullptr;

  explicit TimerScene(bool inverse = false) {
    label.add<Text>()->text = std::string(1, '-');
    fill.add<Image>();
    SceneObject& holder = w.scene().create("Timer");
    // The holder is inactive while the timer is added, so activation, which hides the container,
    // comes after the references and the direction are set.
    holder.setActive(false);
    timer = holder.add<BrioTimer>();
    timer->Container = Ref<SceneObject>(&container);
    timer->Count = Ref<Text>(label.get<Text>());
    timer->fillImage = Ref<Image>(fill.get<Image>());
    timer->isInverse = inverse;
    holder.setActive(true);
    w.frames(3, kFps);
  }
  // Truncates to whole frames, so pass multiples of 1/64 s: 0.5 is 32 frames and 18.25 is 1168.
  void seconds(double s) { w.frames(static_cast<int>(s * kFps), kFps); }
  const std::string& text() { return label.get<Text>()->text; }
  float fillAmount() { return fill.get<Image>()->fillAmount; }
};

TEST(BrioTimer, ActivationHidesTheContainerAndSkipsButtonReleases) {
  // The event is static and outlives one test, so the count is compared with its earlier value,
  // not with zero.
  size_t listeners = BrioButton::buttonUp.subscriberCount();
  TimerScene s;
  EXPECT_FALSE(s.container.activeSelf());
  EXPECT_EQ(BrioButton::buttonUp.subscriberCount(), listeners);
}

TEST(BrioTimer, CountsDownWithHalvesToEven) {
  TimerScene s;
  s.timer->StartTimer(20);
  EXPECT_TRUE(s.container.activeSelf());
  s.seconds(0.5);
  EXPECT_EQ(s.text(), "20") << "19.5 rounds to the even 20";
  EXPECT_FLOAT_EQ(s.fillAmount(), 0.975f);
  s.seconds(1.0);
  EXPECT_EQ(s.text(), "18") << "18.5 rounds to the even 18";
  EXPECT_FLOAT_EQ(s.fillAmount(), 0.925f);
  // Brings the total to 19.75 s, just short of the hide at 20 s; the next half second passes it.
  s.seconds(18.25);
  EXPECT_TRUE(s.container.activeSelf());
  s.seconds(0.5);
  EXPECT_FALSE(s.container.activeSelf());
}

TEST(BrioTimer, InverseCountsUp) {
  TimerScene s(true);
  s.timer->StartTimer(20);
  s.seconds(5.5);
  EXPECT_EQ(s.text(), "6");
  EXPECT_FLOAT_EQ(s.fillAmount(), 0.275f);
}

TEST(BrioTimer, ARestartDoesNotCancelTheFirstHide) {
  TimerScene s;
  s.timer->StartTimer(10);
  s.seconds(4);
  s.timer->StartTimer(10);
  // Now 9.75 s after the first start and 5.75 s after the second, so neither hide is due.
  s.seconds(5.75);
  EXPECT_TRUE(s.container.activeSelf());
  s.seconds(0.5);  // 10.25 s after the first start
  EXPECT_FALSE(s.container.activeSelf()) << "the first delayed call hid it";
  EXPECT_EQ(s.text(), "4") << "the second span still runs: 3.75 s left";
  // Shown again by hand so that the second hide, due at 4 + 10 = 14 s, can be seen.
  s.container.setActive(true);
  s.seconds(3.5);  // 13.75 s
  EXPECT_TRUE(s.container.activeSelf());
  s.seconds(0.5);
  EXPECT_FALSE(s.container.activeSelf()) << "the second delayed call hides it again";
}

TEST(BrioTimer, PausedGameFreezesTheDisplay) {
  TimerScene s;
  s.timer->StartTimer(10);
  s.seconds(2);
  EXPECT_EQ(s.text(), "8");
  s.w.world().time().setTimeScale(0);
  s.seconds(20);
  EXPECT_EQ(s.text(), "8");
  EXPECT_FLOAT_EQ(s.fillAmount(), 0.8f);
  EXPECT_TRUE(s.container.activeSelf());
}

TEST(BrioTimer, ZeroLengthChangesNothingAndHidesNextFrame) {
  TimerScene s;
  s.fill.get<Image>()->fillAmount = 0.5f;
  s.timer->StartTimer(0);
  EXPECT_TRUE(s.container.activeSelf());
  // Even a zero span hides through the delayed call, so one frame has to pass after StartTimer.
  s.w.frames(1, kFps);
  EXPECT_FALSE(s.container.activeSelf());
  EXPECT_EQ(s.text(), "-");
  EXPECT_EQ(s.fillAmount(), 0.5f);
}

TEST(BrioTimer, LoadingWritesTheNotes) {
  test::ContentDir content;
  content.writeBuildList({"Timer"});
  content.writeScene("Timer", R"({"objects": [{"id": 1, "name": "T", "components": [{"type": "BrioTimer"}]}]})");
  test::GameWorld w(content.path());
  ASSERT_TRUE(w.load("Timer"));
  EXPECT_EQ(w.scene().find("T")->get<BrioTimer>()->Notes,
            " call BrioTimer XTimer.StartTimer( life time ) \n use isInverse ,for 0 to 1 ,instead 1 to 0 fill amount");
}

}  // namespace
}  // namespace brio
