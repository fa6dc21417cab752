// The tutorial panel: counting level starts, when the instructions show, how often the run is
// started, and the tap-to-start bar; on the real level, the instructions over the ride and what
// takes them away.
#include <gtest/gtest.h>

#include <functional>

#include "fixture/bus_recorder.h"
#include "fixture/game_world.h"
#include "fixture/queued_input.h"
#include "core/SaveKeys.h"
#include "fixture/riding_world.h"
#include "hud/INGameUI.h"
#include "riding/Tutorial.h"
#include "riding/TutorialOverlay.h"

namespace brio {
namespace {

using test::BusRecorder;
using test::GameWorld;

class TutorialTest : public ::testing::Test {
 protected:
  Tutorial& makeTutorial() {
    hud = &w.scene().create("HUD");
    hud->setActive(false);
    container = &w.scene().create("TutorialContainer");
    container->setActive(false);
    bar = w.scene().create("Bar").add<Image>();
    Tutorial* t = w.scene().create("Tutorial").add<Tutorial>();
    t->HudMenu = Ref<SceneObject>(hud);
    t->TutorialContainer = Ref<SceneObject>(container);
    t->progressFill = Ref<Image>(bar);
    return *t;
  }
  Settings& store() { return w.world().settings(); }

  GameWorld w;
  BusRecorder counter{BrioEvents::OnGameStart};
  SceneObject* hud = nullptr;
  SceneObject* container = nullptr;
  Image* bar = nullptr;
};

TEST_F(TutorialTest, LevelStartsShowTheInstructionsFiveTimesThenStartTwice) {
  struct Case {
    int32_t stored;  // -1: absent
    bool instructions;
    int starts;
  };
  for (Case c : {Case{-1, true, 1}, Case{0, true, 1}, Case{4, true, 1}, Case{5, false, 2}, Case{40, false, 2},
                 Case{INT32_MAX, false, 2}}) {
    SCOPED_TRACE(testing::Message() << "stored count " << c.stored);
    GameWorld fresh;
    BusRecorder heard{BrioEvents::OnGameStart};
    if (c.stored >= 0) SaveKeys::AlreadyShownCount.write(fresh.world().settings(), c.stored);
    SceneObject& box = fresh.scene().create("TutorialContainer");
    box.setActive(false);
    SceneObject& hudMenu = fresh.scene().create("HUD");
    hudMenu.setActive(false);
    Tutorial* t = fresh.scene().create("Tutorial").add<Tutorial>();
    t->TutorialContainer = Ref<SceneObject>(&box);
    t->HudMenu = Ref<SceneObject>(&hudMenu);
    fresh.frames(1);
    EXPECT_EQ(box.activeSelf(), c.instructions);
    EXPECT_EQ(heard.count(), c.starts);
    // The count stops at the top of its range.
    EXPECT_EQ(SaveKeys::AlreadyShownCount.read(fresh.world().settings()),
              static_cast<int32_t>(std::min<int64_t>(int64_t{std::max(c.stored, 0)} + 1, INT32_MAX)));
    EXPECT_TRUE(hudMenu.activeSelf());
    EXPECT_FALSE(t->object().activeSelf());  // its own start hid it at once
  }
}

TEST_F(TutorialTest, ARestartIsLikeAnyOtherStart) {
  Brio::GameRestart = true;
  makeTutorial();
  EXPECT_FALSE(Brio::GameRestart);
  w.frames(1);
  EXPECT_EQ(counter.count(), 1);
  EXPECT_EQ(SaveKeys::AlreadyShownCount.read(store()), 1);
}

TEST_F(TutorialTest, TheTapBarFillsAndTheSeventhTapStartsTheRun) {
  Tutorial& t = makeTutorial();
  w.frames(1);
  t.object().setActive(true);  // brought back after its start: the tap path runs
  counter.clear();
  test::QueuedInput taps;  // a tap every other frame, from the second frame on
  taps.frames.push_back([](Input&) {});
  for (int i = 0; i < 7; ++i) taps.tap({640, 360});
  w.loop().setInputSource(&taps);
  w.frames(7);  // three presses
  EXPECT_EQ(t.tapCount, 3);
  EXPECT_FLOAT_EQ(bar->fillAmount, 0.5f);
  EXPECT_EQ(counter.count(), 0);
  w.frames(8);  // the seventh press
  EXPECT_EQ(counter.count(), 1);
  EXPECT_FALSE(t.object().activeSelf());
  w.loop().setInputSource(nullptr);
}

// On the real level and HUD: the run starts at once, as ever, and the instructions stay over the
// ride during the first five starts.
TEST(TutorialOnTheLevel, TheInstructionsShowOverTheRideDuringTheFirstFiveStarts) {
  struct Case {
    int32_t stored;  // -1: absent
    bool shown;
  };
  for (Case c : {Case{-1, true}, Case{4, true}, Case{5, false}}) {
    SCOPED_TRACE(testing::Message() << "stored count " << c.stored);
    test::RidingWorld w;
    if (c.stored >= 0) SaveKeys::AlreadyShownCount.write(w.world().settings(), c.stored);
    BusRecorder starts{BrioEvents::OnGameStart};
    ASSERT_TRUE(w.load("AirportLevel_1"));
    w.frames(1);
    EXPECT_GE(starts.count(), 1) << "the run started with the level";
    EXPECT_TRUE(INGameUI::Static->HUD->activeInHierarchy());
    EXPECT_FALSE(w.object("TutorialMenu").activeSelf()) << "the tutorial hid itself";
    EXPECT_FALSE(w.object("TapBar").activeInHierarchy()) << "the tap bar stays with the tutorial";
    EXPECT_EQ(w.object("Instructions").activeInHierarchy(), c.shown);
    w.seconds(2);
    EXPECT_EQ(w.object("Instructions").activeInHierarchy(), c.shown) << "still up two seconds into the ride";
  }
}

TEST(TutorialOnTheLevel, TheFirstKeyOrTouchOrSixSecondsTakeTheInstructionsAway) {
  struct Case {
    const char* what;
    std::function<void(Input&)> input;  // none: nothing is pressed
  };
  const Case cases[] = {
      {"a key", [](Input& in) { in.pressKey(Key::UpArrow); }},
      {"a click", [](Input& in) { in.setPointer({640, 360}), in.pressPointer(); }},
      {"a finger on a control", [](Input& in) { in.fingerDown(7, {100, 60}); }},
      {"nothing", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::RidingWorld w;
    ASSERT_TRUE(w.load("AirportLevel_1"));
    w.seconds(1);
    SceneObject& instructions = w.object("Instructions");
    ASSERT_TRUE(instructions.activeInHierarchy());
    test::QueuedInput input;
    if (c.input) input.frames.push_back(c.input);
    w.loop().setInputSource(&input);
    w.frames(2);
    EXPECT_EQ(instructions.activeInHierarchy(), c.input == nullptr);
    if (!c.input) {
      w.seconds(4.7f);
      EXPECT_TRUE(instructions.activeInHierarchy()) << "shown for almost six seconds";
      w.seconds(0.4f);
      EXPECT_FALSE(instructions.activeInHierarchy()) << "and gone after six";
    }
    w.loop().setInputSource(nullptr);
  }
}

TEST_F(TutorialTest, TheInstructionsTimeRunsOnGameTimeOnly) {
  SceneObject& box = w.scene().create("Instructions");
  box.add<TutorialOverlay>()->showSeconds = 2;
  w.frames(50);
  w.world().time().setTimeScale(0);
  w.frames(200);  // paused: no time spent
  EXPECT_TRUE(box.activeSelf());
  w.world().time().setTimeScale(1);
  box.setActive(false);  // hidden with the HUD for a while (a crash) and shown again
  box.setActive(true);
  w.frames(45);
  EXPECT_TRUE(box.activeSelf());
  w.frames(10);
  EXPECT_FALSE(box.activeSelf()) << "the second before the pause counted";
}

}  // namespace
}  // namespace brio
