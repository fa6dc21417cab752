// The pop-up coin counter's streaks and fades, and the blinking labels' rhythm, on the real
// tweener and UI fades at 50 frames per second.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "core/BrioTweener.h"
#include "fixture/game_world.h"
#include "hud/CoinsUiPunch.h"
#include "hud/blinkingText.h"

namespace brio {
namespace {

using test::GameWorld;

// Steps two label effects frame by frame in worlds built for the purpose. Punch sets up a coin
// counter with its label and, if wanted, a tweener; its tests raise the static tween event and
// follow the count, the text and the fade. Blink sets up two labels under one blinking component
// with a chosen random seed; its tests compare the labels' enabled state with the sine of the
// component's phase. Both constructors run one frame, so start-up is over before a test begins.
constexpr int kFps = 50;  // one frame is 0.02 s

struct Punch {
  GameWorld w;
  Text* label = nullptr;
  BrioTweener* kick = nullptr;
  CoinsUiPunch* punch = nullptr;

  explicit Punch(bool withTweener = true) {
    SceneObject& o = w.scene().create("CoinPunch");
    label = o.add<Text>();
    // Any text other than the blank one, so that the reset on the first frame can be seen.
    label->text = "authored";
    if (withTweener) {
      kick = o.add<BrioTweener>();
      kick->selectedType = TweenerType::Scale;
      kick->PlayTweenOnStart = false;
      kick->ScaleAmount = 1.3f;
      kick->timetoFinishTween = 0.2f;
    }
    punch = o.add<CoinsUiPunch>();
    punch->ui = Ref<Text>(label);
    // The tweener has to be on the object by now, as it is looked up in this frame.
    w.frames(1, kFps);  // the first frame looks the tweener up and resets the label
  }
  static void call(const char* sender) { BrioEvents::BrioTweenCall.raise(Sender(sender), {}); }
};

// Half a second is 25 frames. The label is read 24 frames (0.48 s) and 26 frames (0.52 s) after
// the last punch; frame 25 itself is left out, since summed float times may fall on either side of
// it.
TEST(CoinsUiPunch, PunchesBuildAStreakThatEndsHalfASecondAfterTheLast) {
  struct Case {
    const char* name;
    std::vector<int> punchAt;                   // frames after the start
    std::map<int, const char*> labelAt;         // what the label reads at a frame, after its punches
    int topStreak;
  };
  const Case cases[] = {
      {"three punches 0.2 s apart",
       {0, 10, 20},
       {{0, "+1"}, {9, "+1"}, {10, "+2"}, {20, "+3"}, {20 + 24, "+3"}, {20 + 26, " "}},
       3},
      {"a pause longer than half a second starts again",
       {0, 30},
       {{0, "+1"}, {26, " "}, {30, "+1"}, {30 + 26, " "}},
       1},
      {"a quick run keeps counting", {0, 2, 4, 6, 8, 10, 12}, {{12, "+7"}, {12 + 26, " "}}, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Punch p;
    EXPECT_EQ(p.label->text, " ") << "reset on the first frame";
    EXPECT_EQ(CoinsUiPunch::TopStreak, 0) << "each world starts the app afresh";
    // The map is sorted, so its last key is the latest check and sets the length of the run.
    const int last = c.labelAt.rbegin()->first;
    for (int f = 0; f <= last; ++f) {
      // Punches come before the check and the step, so a label read at frame 10 already includes
      // the punch of frame 10.
      for (int at : c.punchAt) {
        if (at == f) Punch::call("atomPunch");
      }
      if (auto e = c.labelAt.find(f); e != c.labelAt.end()) {
        EXPECT_EQ(p.label->text, e->second) << "frame " << f;
      }
      p.w.frames(1, kFps);
    }
    EXPECT_EQ(CoinsUiPunch::TopStreak, c.topStreak);
    // The streak's end clears the count but leaves the top streak; each case's last check lies 26
    // frames after its last punch.
    EXPECT_EQ(p.punch->count, 0);
  }
}

TEST(CoinsUiPunch, TheLabelStaysInSightThroughAStreakAndFadesAfterIt) {
  Punch p;
  Punch::call("atomPunch");
  EXPECT_FLOAT_EQ(p.label->fadeAlpha(), 1);
  p.w.frames(15, kFps);  // 0.3 s
  Punch::call("atomPunch");
  p.w.frames(10, kFps);  // 0.5 s: the first punch's fade would be under way
  // A lone punch is already fading after 0.44 s, as seen below, so full alpha at 0.5 s means the
  // second punch put the first one's fade off.
  EXPECT_FLOAT_EQ(p.label->fadeAlpha(), 1);
  EXPECT_EQ(p.label->text, "+2");
  p.w.frames(12, kFps);  // 0.44 s after the second punch
  EXPECT_LT(p.label->fadeAlpha(), 1);
  // Makes 26 frames, 0.52 s, since the second punch: both the fade and the reset are over.
  p.w.frames(4, kFps);
  EXPECT_FLOAT_EQ(p.label->fadeAlpha(), 0);
  EXPECT_EQ(p.label->text, " ");
  // A new streak fades back in.
  Punch::call("atomPunch");
  p.w.frames(1, kFps);
  EXPECT_FLOAT_EQ(p.label->fadeAlpha(), 1);
  EXPECT_EQ(p.label->text, "+1");
}

TEST(CoinsUiPunch, OnlyTweenCallsNamingAtomPunchCount) {
  struct Case {
    const char* sender;
    bool counts;
  };
  // The name may stand anywhere in the sender's, but case and spacing must match.
  for (Case c : {Case{"atomPunch", true}, Case{"coin_atomPunch_2", true}, Case{"atompunch", false},
                 Case{"atom Punch", false}, Case{"PricePopUp", false}, Case{"", false}}) {
    SCOPED_TRACE(c.sender);
    Punch p;
    Punch::call(c.sender);
    EXPECT_EQ(p.punch->count, c.counts ? 1 : 0);
    EXPECT_EQ(p.label->text, c.counts ? "+1" : " ");
  }
}

TEST(CoinsUiPunch, WithoutATweenerOrWhileInactiveNothingCounts) {
  Punch bare(false);
  Punch::call("atomPunch");
  EXPECT_EQ(bare.punch->count, 0);
  EXPECT_EQ(bare.label->text, " ");

  Punch p;
  Punch::call("atomPunch");
  p.punch->object().setActive(false);
  Punch::call("atomPunch");
  EXPECT_EQ(p.punch->count, 1);
  // 0.8 s, well past the half second after which an active counter would have gone blank.
  p.w.frames(40, kFps);
  EXPECT_EQ(p.label->text, "+1") << "its reset went with it";
}

struct Blink {
  GameWorld w;
  std::vector<Text*> labels;
  blinkingText* blink = nullptr;

  explicit Blink(uint64_t seed = 1) {
    // Must precede the component, which draws its starting phase from this generator.
    w.world().random().setSeed(seed);
    SceneObject& o = w.scene().create("Prompts");
    blink = o.add<blinkingText>();
    for (int i = 0; i < 2; ++i) {
      labels.push_back(w.scene().create("Prompt").add<Text>());
      blink->targettext.push_back(Ref<Text>(labels.back()));
    }
    w.frames(1, kFps);
  }
};

TEST(BlinkingText, StartsOnOneOfFourPhasesAndShowsTheLabelsWhileTheSineIsPositive) {
  std::set<int> starts;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    Blink b(seed);
    // The constructor's one frame has moved the phase on by 3 rad/s * 0.02 s = 0.06, which is
    // taken off again to find the start.
    const float start = b.blink->phase() - 3.0f / kFps;
    const int whole = static_cast<int>(std::lround(start));
    EXPECT_NEAR(start, static_cast<float>(whole), 1e-3f) << "seed " << seed;
    starts.insert(whole);
    // 60 frames advance the phase by 3.6, more than pi, so each seed sees the labels switch at
    // least once.
    for (int f = 0; f < 60; ++f) {
      for (Text* l : b.labels) ASSERT_EQ(l->enabled(), std::sin(b.blink->phase()) > 0) << "seed " << seed;
      b.w.frames(1, kFps);
    }
  }
  // Equality asks for both: no other start turns up, and each of the four does within 40 seeds.
  EXPECT_EQ(starts, (std::set<int>{100, 125, 150, 175}));
}

TEST(BlinkingText, ShowsAndHidesForAboutOneSecondEachAndStandsStillWhilePaused) {
  struct Case {
    float modulationMul;
    double halfPeriod;  // seconds
  };
  // The sine changes sign every pi / modulationMul seconds: about 52.4 frames at 3 and 26.2 at 6.
  for (Case c : {Case{3, M_PI / 3}, Case{6, M_PI / 6}}) {
    SCOPED_TRACE(c.modulationMul);
    Blink b;
    b.blink->modulationMul = c.modulationMul;
    std::vector<int> runs;
    bool was = b.labels[0]->enabled();
    int run = 0;
    for (int f = 0; f < 20 * kFps; ++f) {
      b.w.frames(1, kFps);
      if (b.labels[0]->enabled() == was) {
        ++run;
        continue;
      }
      // The frame that switched the label reset the counter without being counted, hence the 1: a
      // run of 52 frames arrives here as 51.
      runs.push_back(run + 1);
      was = !was;
      run = 0;
    }
    ASSERT_GE(runs.size(), 6u);
    const double frames = c.halfPeriod * kFps;
    for (size_t i = 1; i < runs.size(); ++i) {  // the first run starts part-way through
      // Runs are whole frames, so 52.4 comes out as 52 or 53.
      EXPECT_NEAR(runs[i], frames, 1.0) << "run " << i;
    }
  }

  Blink b;
  b.w.world().time().setTimeScale(0);
  const float phase = b.blink->phase();
  const bool shown = b.labels[0]->enabled();
  // Four seconds, enough for several switches if the phase still moved.
  b.w.frames(200, kFps);
  EXPECT_EQ(b.blink->phase(), phase);
  EXPECT_EQ(b.labels[0]->enabled(), shown);
}

}  // namespace
}  // namespace brio
