// Level unlocking: locks and stars on the area level buttons, the unlock gate, the all-levels
// switch, the attempt counts, and the stars a finished level stores.
#include <gtest/gtest.h>

#include "core/BrioButton.h"
#include "fixture/game_world.h"
#include "progress/AllLevelsUnlock.h"
#include "progress/LevelStars.h"
#include "progress/LevelTargets.h"
#include "progress/LevelUnLocker.h"
#include "core/SaveKeys.h"
#include "progress/UnlockLevel.h"
#include "progress/tryCountData.h"

namespace brio {
namespace {

// Fixture for the level buttons. A test writes progress into the settings, builds a button with
// make(), runs frames so that it settles, then reads the lock, stars, texts and touch flag back
// from the scene objects wired to it.
class LevelButton : public ::testing::Test {
 protected:
  // Builds in the fixture's own world; the static overload takes another one, for cases that need
  // separate settings or their own content folder.
  LevelUnLocker& make(const std::string& name) { return make(w, name); }
  static LevelUnLocker& make(test::GameWorld& in, const std::string& name) {
    Scene& s = in.scene();
    SceneObject& o = s.create(name);
    // Kept inactive until every reference below is set, so the component wakes with its lock,
    // texts, stars and notice already wired. Activating earlier would wake it half built.
    o.setActive(false);
    auto* u = o.add<LevelUnLocker>();
    u->lockButton = Ref<SceneObject>(&s.create("Lock"));
    u->levelCount = Ref<Text>(s.create("Number").add<Text>());
    u->buttonImage = Ref<Image>(s.create("Click").add<Image>());
    for (int i = 0; i < 3; ++i) {
      SceneObject& star = s.create("Star");
      // Stars start hidden, so whatever starsShown() counts was turned on by the component.
      star.setActive(false);
      u->Stars.push_back(Ref<SceneObject>(&star));
    }
    SceneObject& note = s.create("NotBuilt");
    note.setActive(false);
    u->notBuilt = Ref<SceneObject>(&note);
    o.setActive(true);
    return *u;
  }
  static int starsShown(const LevelUnLocker& u) {
    int n = 0;
    // Reads each star's own flag, which does not depend on whether the button above it is active.
    for (const auto& s : u.Stars) n += s->activeSelf() ? 1 : 0;
    return n;
  }
  Settings& store() { return w.world().settings(); }
  test::GameWorld w;
};

TEST_F(LevelButton, LocksAndStarsFollowThePreviousLevelsMarkAndTheButtonsOwnKey) {
  struct Case {
    int32_t previousMark;  // under "Level_" + n - 1; -1: absent
    int32_t stars;         // under the button's name; -1: absent
    bool lockShown, catches;
    int shown;
  };
  // AirportLevel_1 exists, and level 1 is open from the start.
  for (Case c : {Case{-1, -1, false, true, 0}, Case{0, -1, false, true, 0}, Case{3, 2, false, true, 2},
                 Case{-1, 5, false, true, 3}, Case{-1, -2, false, true, 0}}) {
    // A new world per case, because a mark or star count left by one case would decide the next
    // one's result.
    test::GameWorld fresh;
    Settings& s = fresh.world().settings();
    // Only -1 means "leave the key absent". The -2 of the last case is really stored, to show that
    // a negative count lights no star.
    if (c.stars != -1) SaveKeys::levelStars("AirportLevel_1").write(s, c.stars);
    // Level 1 looks at mark 0, one below its own number. The cases with mark 0 or with none expect
    // it open all the same.
    if (c.previousMark >= 0) SaveKeys::Level_(0).write(s, c.previousMark);
    LevelUnLocker& u = make(fresh, "AirportLevel_1");
    // Five frames end before the button settles, so the lock is still as make() left it; the ten
    // further frames carry it past 0.2 s.
    fresh.frames(5);
    EXPECT_EQ(u.lockButton->activeSelf(), true) << "nothing before 0.2 s";
    fresh.frames(10);
    EXPECT_EQ(u.levelCount->text, "1");
    // make() called this object "Click", so the component has renamed it after the button.
    EXPECT_EQ(u.buttonImage->object().name(), "AirportLevel_1") << "a press sends the level's name";
    EXPECT_EQ(u.lockButton->activeSelf(), c.lockShown) << c.stars;
    EXPECT_EQ(u.buttonImage->catchesTouches, c.catches);
    // The stored count is held to the three stars there are: 5 shows 3, and -2 shows 0.
    EXPECT_EQ(starsShown(u), c.shown) << c.stars;
    EXPECT_FALSE(u.notBuilt->activeSelf());
  }
}

TEST_F(LevelButton, ALevelWithoutAScenesStaysLockedAndSaysSoAndAMalformedNameIsLeftAlone) {
  // The build list names level 5, but neither its scene nor its description is written.
  test::ContentDir content;
  content.writeBuildList({"AirportLevel_4", "AirportLevel_5"});
  content.write("levels/AirportLevel_4.level", "area Airport\n");
  test::GameWorld listed(content.path());
  // Mark 4 is what opens level 5, so progress cannot be the reason level 5 stays locked below; its
  // missing level file is. Level 4 has no mark before it, yet its "not built" note must stay
  // hidden, as its file exists.
  SaveKeys::Level_(4).write(listed.world().settings(), 3);
  LevelUnLocker& written = make(listed, "AirportLevel_4");
  LevelUnLocker& missing = make(listed, "AirportLevel_5");
  // Capturing starts before the misnamed button exists, so its complaint is caught whether it
  // comes on waking or in a later frame.
  log::Capture lines;
  LevelUnLocker& odd = make(listed, "AirportLevel");
  // A marker text: a button with a readable number would replace it, as level 5's does with "5".
  odd.levelCount->text = "authored";
  listed.frames(15);
  EXPECT_FALSE(written.notBuilt->activeSelf());
  EXPECT_TRUE(missing.lockButton->activeSelf());
  EXPECT_FALSE(missing.buttonImage->catchesTouches);
  EXPECT_TRUE(missing.notBuilt->activeSelf());
  EXPECT_EQ(missing.levelCount->text, "5");
  EXPECT_EQ(odd.levelCount->text, "authored");
  EXPECT_TRUE(odd.lockButton->activeSelf());
  EXPECT_TRUE(lines.contains("level button \"AirportLevel\" is not named a prefix"));
}

// A tap on a lock says what opens the level on the panel's notice: the level before it, or that
// the level is still to come; an open level's button says nothing.
TEST_F(LevelButton, ATapOnALockSaysWhatOpensTheLevel) {
  test::ContentDir content;
  content.writeBuildList({"AirportLevel_1", "AirportLevel_4", "AirportLevel_5"});
  for (const char* level : {"AirportLevel_1", "AirportLevel_4"}) content.write(std::string("levels/") + level + ".level", "area Airport\n");
  test::GameWorld listed(content.path());
  SceneObject& notice = listed.scene().create("LockNote");
  notice.setActive(false);
  SceneObject& line = listed.scene().create("LockNoteText");
  // The button is handed the text alone, yet the notice that holds it is what must appear.
  line.transform().setParent(&notice.transform());
  struct Case {
    const char* level;
    const char* said;  // empty: the notice stays hidden
  };
  for (Case c : {Case{"AirportLevel_4", "Finish level 3 to open"}, Case{"AirportLevel_5", "This level is still to come"},
                 Case{"AirportLevel_1", ""}}) {
    SCOPED_TRACE(c.level);
    // The cases share one world, and the first two bring the notice up. Without this reset the
    // open level's case would find it already showing.
    notice.setActive(false);
    LevelUnLocker& u = make(listed, c.level);
    // The first case adds the Text and later ones reuse it, so the line has a single Text
    // component.
    u.lockNote = Ref<Text>(line.get<Text>() ? line.get<Text>() : line.add<Text>());
    u.lockNote->text.clear();
    // The button must settle first, since what TellLocked() says depends on its state. Level 4
    // lacks mark 3 and so names level 3; level 5 lacks mark 4 too, but its missing file takes
    // precedence over that.
    listed.frames(15);
    u.TellLocked();
    EXPECT_EQ(u.lockNote->text, c.said);
    EXPECT_EQ(notice.activeSelf(), *c.said != 0);
  }
}

TEST_F(LevelButton, AStarredLevelWhoseLevelBeforeIsOpenShowsNoLockStillIgnoresTouchesWhenLocked) {
  // Level 1 is not finished, so level 2 is locked, but its stars still show.
  SaveKeys::levelStars("AirportLevel_2").write(store(), 2);
  // The lock picture and the touch flag are decided separately: two stars under the level's own
  // key hide the lock, while the absent mark 1 keeps touches off.
  LevelUnLocker& u = make("AirportLevel_2");
  w.frames(15);
  EXPECT_FALSE(u.lockButton->activeSelf());
  EXPECT_EQ(starsShown(u), 2);
  EXPECT_FALSE(u.buttonImage->catchesTouches);
}

// A 3, which counts as a finished level elsewhere, does not open this gate; -1 stands for an
// absent key.
TEST(UnlockGate, OpensOnlyOnExactlyOne) {
  for (auto [value, open] : {std::pair{1, true}, std::pair{3, false}, std::pair{0, false}, std::pair{-1, false}}) {
    test::GameWorld w;
    if (value >= 0) SaveKeys::unlockGate("Gate").write(w.world().settings(), value);
    SceneObject& cover = w.scene().create("Cover");
    SceneObject& o = w.scene().create("Locked");
    o.setActive(false);
    auto* button = o.add<BrioButton>();
    auto* gate = o.add<UnlockLevel>();
    gate->BlackImage = Ref<SceneObject>(&cover);
    // The gate looks up its setting by this name, so it has to match the key written above.
    gate->PreLevelName = "Gate";
    o.setActive(true);
    EXPECT_TRUE(cover.activeSelf()) << "shut on waking";
    EXPECT_FALSE(button->enabled());
    // Waking shuts the gate whatever is stored; the first frame is when the stored value takes
    // effect.
    w.frames(1);
    EXPECT_EQ(cover.activeSelf(), !open) << value;
    EXPECT_EQ(button->enabled(), open) << value;
  }
}

TEST(AllLevels, TheProductNameSwitchOpensEightyLevelsAndNothingElseDoes) {
  for (auto [product, opens] : {std::pair{"Brio Trials allLevels", true}, std::pair{"Brio Trials", false},
                                std::pair{"alllevels", false}}) {
    test::GameWorld w;
    w.world().device().setProductName(product);
    // The product name is set beforehand because the marks are checked straight after adding the
    // component, with no frame run.
    w.scene().create("Unlock").add<AllLevelsUnlock>();
    Settings& s = w.world().settings();
    EXPECT_EQ(SaveKeys::Level_(0).read(s), opens ? 3 : 0) << product;
    EXPECT_EQ(SaveKeys::Level_(79).read(s), opens ? 3 : 0) << product;
    // Marks 0 to 79 open levels 1 to 80, since mark n - 1 opens level n, so mark 80 must not be
    // written.
    EXPECT_FALSE(SaveKeys::Level_(80).exists(s));
  }
}

TEST(TryCounts, EightyOneEntriesInLevelOrder) {
  test::GameWorld w;
  SaveKeys::TryCount_Level_(0).write(w.world().settings(), 4);
  SaveKeys::TryCount_Level_(80).write(w.world().settings(), 9);
  tryCountData data;
  // Old contents of the wrong length: OnValidate() has to replace them, giving 81 entries with 4
  // at the front instead of 1. A level without a stored count reads 0.
  data.tryCount = {1, 2, 3};
  data.OnValidate(w.world().settings());
  ASSERT_EQ(data.tryCount.size(), 81u);
  EXPECT_EQ(data.tryCount[0], 4);
  EXPECT_EQ(data.tryCount[40], 0);
  EXPECT_EQ(data.tryCount[80], 9);
}

TEST(Stars, RaceTimesEarnStarsAndAResultNeverLowersABetterOne) {
  LevelStars targets;
  targets.ThreeStars = 30;
  targets.TwoStars = 40;
  for (auto [time, stars] : {std::pair{12.0f, 3}, std::pair{30.0f, 3}, std::pair{30.01f, 2}, std::pair{40.0f, 2},
                             std::pair{95.0f, 1}}) {
    // Both limits are inclusive: 30 s still earns three stars, 30.01 s two, 40 s two. Slower than
    // that earns one, even at 95 s.
    EXPECT_EQ(targets.starsFor(time), stars) << time;
  }
  test::GameWorld w;
  Settings& s = w.world().settings();
  struct Step {
    int32_t stars, stored;
  };
  for (Step step : {Step{2, 2}, Step{1, 2}, Step{3, 3}, Step{2, 3}}) {
    // The steps share one store, so each meets the best result so far: 1 after 2 leaves 2, and 2
    // after 3 leaves 3. The call returns true even when nothing is raised; false is for a name it
    // cannot read.
    EXPECT_TRUE(LevelStars::recordAreaResult(s, "SkyLevel_4", step.stars));
    EXPECT_EQ(SaveKeys::levelStars("SkyLevel_4").read(s), step.stored);
    EXPECT_EQ(SaveKeys::Level_(4).read(s), step.stored) << "the completion mark that opens level 5";
  }
  log::Capture lines;
  EXPECT_FALSE(LevelStars::recordAreaResult(s, "Bonus", 3));
  EXPECT_TRUE(lines.contains("level \"Bonus\" is not named a prefix"));
  EXPECT_FALSE(SaveKeys::levelStars("Bonus").exists(s));
}

TEST(Stars, TheTargetsReadAsThePlayerSeesThemAndEachFinishNamesTheNext) {
  LevelStars targets;
  targets.ThreeStars = 38;
  targets.TwoStars = 45.2f;  // shown rounded up, as the times are set
  targets.OneStar = 57;
  EXPECT_EQ(targets.targets(), "3 stars 38 s \u00b7 2 stars 46 s \u00b7 1 star 57 s");
  // The argument is the number of stars just won, so 1 asks for the two-star time, 45.2 rounded up
  // to 46.
  EXPECT_EQ(targets.nextTarget(1), "Next: 2 stars in 46 s");
  EXPECT_EQ(targets.nextTarget(2), "Next: 3 stars in 38 s");
  EXPECT_EQ(targets.nextTarget(3), "All three stars!");
  // A level button's line: the time of the next star to win.
  for (auto [stars, shown] : {std::pair{0, "57 s"}, std::pair{1, "46 s"}, std::pair{2, "38 s"}, std::pair{3, "38 s"}}) {
    // With all three stars won there is no next one, and the three-star time stays on show.
    EXPECT_EQ(LevelStars::tileTarget(38, 45.2f, 57, stars), shown) << stars;
  }
}

// The menu's table of every level's times: a button shows its own next star's, a level the table
// lacks shows none, a locked one none (it would show through the lock), and a button with no
// table in the scene shows none.
TEST_F(LevelButton, ShowsItsLevelsNextTargetTimeFromTheMenusTable) {
  LevelTargets* table = w.scene().create("LevelTargets").add<LevelTargets>();
  table->Levels = {"AirportLevel_1", "AirportLevel_2", "AirportLevel_4"};
  // Three times per level, in the order of Levels: three, two, then one star. Level 2 is the
  // second entry, so its times are 15, 18 and 23, and with one star won it shows 18.
  table->Times = {38, 46, 57, 15, 18, 23, 30, 40, 50};
  struct Case {
    const char* level;
    const char* shown;
  };
  SaveKeys::levelStars("AirportLevel_1").write(w.world().settings(), 2);
  SaveKeys::levelStars("AirportLevel_2").write(w.world().settings(), 1);
  for (Case c : {Case{"AirportLevel_2", "18 s"}, Case{"AirportLevel_1", "38 s"}, Case{"AirportLevel_3", ""},
                 Case{"AirportLevel_4", ""}}) {
    LevelUnLocker& u = make(c.level);
    u.targets = Ref<Text>(w.scene().create("Targets").add<Text>());
    u.targets->text = "authored";
    // Called directly, so no frames are needed. Level 4 is in the table but has neither mark 3 nor
    // stars, so it counts as locked and its text is cleared; level 2 lacks mark 1 too, but its
    // star keeps the lock off and its time visible.
    u.ShowStars();
    EXPECT_EQ(u.targets->text, c.shown) << c.level;
  }
  test::GameWorld bare;
  LevelUnLocker& u = make(bare, "AirportLevel_1");
  u.targets = Ref<Text>(bare.scene().create("Targets").add<Text>());
  u.ShowStars();
  EXPECT_EQ(u.targets->text, "");
}

}  // namespace
}  // namespace brio
