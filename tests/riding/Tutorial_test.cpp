// The tutorial panel: counting level starts, when the instructions show, how often the run is
// started, and the tap-to-start bar.
#include <gtest/gtest.h>

#include "fixture/bus_recorder.h"
#include "fixture/game_world.h"
#include "fixture/queued_input.h"
#include "progress/SaveKeys.h"
#include "riding/Tutorial.h"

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

}  // namespace
}  // namespace brio
