/*
 * Drives a tweener through its life in a headless world: activation or a call by name starts it,
 * it waits out its delay, moves a position, UI anchor or scale along an easing curve, and then
 * repeats, loops or runs its completion list. TweenScene builds the tweener and a listener whose
 * Done method that list calls, so the tests can compare the clock of each callback with the
 * tweener's startTime. Starts are refused in the first 0.1 s of a scene and within 0.1 s of the
 * previous start, so most tests let some frames pass before activating. Two tests instead check
 * how the end points are derived on load and on reactivation.
 */
#include "core/BrioTweener.h"

#include <gtest/gtest.h>

#include <functional>

#include "fixture/game_world.h"
#include "fixture/headless_world.h"

namespace brio {
namespace {

constexpr int kFps = 64;

// Where completion callbacks land: the game clock of each call.
class TweenDone : public Behaviour {
 public:
  std::vector<double> calls;
  void Done() { calls.push_back(world().time().time()); }
  // The completion list names its target method as text, so Done has to be described under the
  // same name that TweenScene puts in the entry.
  static void describe(Describe<TweenDone>& d) { d.method("Done", &TweenDone::Done); }
};

struct TweenScene {
  test::GameWorld w;
  SceneObject& object = w.scene().create("Tweened");
  BrioTweener* tween = nullptr;
  TweenDone* done = nullptr;

  // The tweener is configured on an inactive object; `activate` runs it past the first 0.1 s of
  // the scene, in which starts are refused.
  explicit TweenScene(const std::function<void(BrioTweener&)>& configure, bool activate = true) {
    // Registration lets the "TweenDone" entry below be resolved to this type by name.
    Registry::instance().add<TweenDone>("TweenDone");
    done = w.scene().create("Listener").add<TweenDone>();
    object.setActive(false);
    tween = object.add<BrioTweener>();
    // These defaults come before configure runs, so a test can override them. Linear easing keeps
    // the expected midpoints simple.
    tween->ease = Ease::Linear;
    tween->UseSlidersForPosition = false;
    tween->SceneAction.entries.push_back({Ref<SceneObject>(&done->object()), "TweenDone", "Done", {}});
    configure(*tween);
    if (activate) {
      seconds(0.25);
      object.setActive(true);
    }
  }
  // Rounds to the nearest frame, so 0.6 s (38.4 frames) becomes 38 and 0.4 s (25.6 frames) becomes
  // 26. Tests therefore leave a margin around the moments they check.
  void seconds(double s) { w.frames(static_cast<int>(s * kFps + 0.5), kFps); }
  double now() { return w.world().time().time(); }
  Vec3 position() { return object.transform().position(); }
};

void expectNear(Vec3 got, Vec3 want, float tolerance = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
  EXPECT_NEAR(got.z, want.z, tolerance);
}

TEST(BrioTweener, StartsAreSpacedByTheRepeatDelay) {
  TweenScene s([](BrioTweener& t) { t.PlayTweenOnStart = false; });
  s.tween->beginTween();
  float first = s.tween->startTime;
  EXPECT_TRUE(s.tween->PlayTweenOnStart) << "an accepted start sets the running flag";
  s.w.frames(3, kFps);  // 0.047 s
  s.tween->beginTween();
  EXPECT_EQ(s.tween->startTime, first);
  // Seven frames in total, 7/64 = 0.109 s, is the first check beyond the 0.1 s spacing; three
  // frames, 0.047 s, were refused above.
  s.w.frames(4, kFps);  // 0.109 s after the first
  s.tween->beginTween();
  EXPECT_GT(s.tween->startTime, first);
}

TEST(BrioTweener, AStartInTheFirstTenthOfASceneIsIgnored) {
  // No accepted start would store -50, since the clock does not run below zero, so finding it
  // unchanged shows the refusal. Activation happens here at scene time 0 because the usual quarter
  // second is skipped.
  TweenScene s([](BrioTweener& t) { t.startTime = -50; }, false);
  s.object.setActive(true);
  EXPECT_EQ(s.tween->startTime, -50.0f);
  EXPECT_FALSE(s.tween->canSendMessageOnComplete);
}

TEST(BrioTweener, ReversingTwiceWithinTheSpacingRestoresTheOrderAndStartsOnce) {
  TweenScene s([](BrioTweener& t) {
    t.PlayTweenOnStart = false;
    t.tweenBegin = {1, 0, 0};
    t.tweenFinish = {2, 0, 0};
    t.delayTime = 3;
  });
  s.tween->RevereTween();
  float started = s.tween->startTime;
  EXPECT_EQ(s.tween->tweenBegin, Vec3(2, 0, 0));
  s.w.frames(2, kFps);
  s.tween->RevereTween();
  // The swap happens even when the start it asks for is refused. The end points can thus be back
  // in their first order while the run from the first call goes on.
  EXPECT_EQ(s.tween->tweenBegin, Vec3(1, 0, 0));
  EXPECT_EQ(s.tween->tweenFinish, Vec3(2, 0, 0));
  EXPECT_EQ(s.tween->startTime, started) << "the second start was refused";
  EXPECT_EQ(s.tween->delayTime, 0.0f);
}

// Runs until `until` seconds and notes the game clock of every accepted start.
std::vector<double> starts(TweenScene& s, double until) {
  std::vector<double> at;
  float last = s.tween->startTime;
  at.push_back(last);
  while (s.now() < until) {
    s.w.frames(1, kFps);
    if (s.tween->startTime != last) {
      last = s.tween->startTime;
      at.push_back(last);
    }
  }
  return at;
}

TEST(BrioTweener, RepeatsAndLoopsAndWhenCallbacksFire) {
  struct Case {
    bool loop;
    int repeats;
    size_t runs;       // accepted starts within 3.9 s of runs of 0.5 s
    size_t callbacks;  // completion callbacks then
    int callbackRun;   // the run at whose end the first callback fires (1-based), 0: none
  };
  // A loop of 0.5 s runs starts near 0, 0.5 and so on up to 3.5 s, which makes 8 starts with 7
  // runs ended by 3.9 s. The spare 0.4 s absorbs starts that land a frame late. Setting a repeat
  // count as well as the loop silences the callbacks altogether in this span.
  const Case cases[] = {
      {false, 0, 1, 1, 1},
      {false, 2, 3, 1, 2},  // fires as the third run starts, not at its end
      {true, 0, 8, 7, 1},
      {true, 2, 8, 0, 0},
  };
  for (const Case& c : cases) {
    TweenScene s([&](BrioTweener& t) {
      t.timetoFinishTween = 0.5f;
      t.loopTween = c.loop;
      t.tweenRepeatCount = c.repeats;
      t.tweenBegin = {0, 0, 0};
      t.tweenFinish = {1, 0, 0};
    });
    double begin = s.tween->startTime;
    std::vector<double> at = starts(s, begin + 3.9);
    SCOPED_TRACE(std::string(c.loop ? "loop" : "no loop") + ", repeats " + std::to_string(c.repeats));
    EXPECT_EQ(at.size(), c.runs);
    EXPECT_EQ(s.done->calls.size(), c.callbacks);
    // The count check above does not stop the test on failure, so an empty list must be ruled out
    // before its first element is read.
    if (c.callbackRun > 0 && !s.done->calls.empty()) {
      EXPECT_NEAR(s.done->calls[0], begin + 0.5 * c.callbackRun, 0.05);
    }
    if (!c.loop) {
      EXPECT_EQ(s.position(), Vec3(1, 0, 0)) << "a completed tween stays pinned at the finish";
    }
  }
}

TEST(BrioTweener, MovesAlongTheCurveAfterTheDelay) {
  TweenScene s([](BrioTweener& t) {
    t.delayTime = 0.5f;
    t.timetoFinishTween = 1;
    t.tweenBegin = {0, 0, 0};
    t.tweenFinish = {4, 8, 0};
    t.ease = Ease::EaseInQuad;
  });
  // Moved away after activation, so that any write by the tweener during the delay would show.
  s.object.transform().setPosition({-1, -1, -1});
  s.seconds(0.25);
  EXPECT_EQ(s.position(), Vec3(-1, -1, -1)) << "waiting moves nothing";
  // 1 s after the start, less the 0.5 s delay, is half of the run. EaseInQuad gives 0.5 * 0.5 =
  // 0.25 there, so the finish (4, 8, 0) yields (1, 2, 0).
  s.seconds(0.75);  // half the run
  expectNear(s.position(), {1, 2, 0});
  s.seconds(0.75);
  EXPECT_EQ(s.position(), Vec3(4, 8, 0));
}

TEST(BrioTweener, UiSlideInFromOutsideTheAnchor) {
  TweenScene s(
      [](BrioTweener& t) {
        t.OutX = 10;
        t.OutY = 1;
        t.timetoFinishTween = 1;
      },
      false);
  SceneObject& canvas = s.w.scene().create("Canvas");
  canvas.add<Canvas>();
  s.object.transform().setParent(&canvas.transform());
  RectTransform* rect = s.object.add<RectTransform>();
  rect->anchoredPosition = {0, 120};
  s.tween->rect = Ref<RectTransform>(rect);
  s.seconds(0.25);
  s.object.setActive(true);
  // The begin point is derived from the resting anchor: a nonzero coordinate is multiplied by its
  // Out factor, a zero one is replaced by 100 times the factor. So x becomes 10 * 100 = 1000 and y
  // stays 120 * 1. This happens although UseSlidersForPosition is false.
  EXPECT_EQ(rect->anchoredPosition, Vec2(1000, 120));
  s.seconds(0.5);
  EXPECT_NEAR(rect->anchoredPosition.x, 500, 1e-2f);
  EXPECT_EQ(rect->anchoredPosition.y, 120);
  EXPECT_EQ(s.position(), Vec3(0, 0, 0)) << "the world position is not the UI tween's";
  s.seconds(0.6);
  EXPECT_EQ(rect->anchoredPosition, Vec2(0, 120));
}

TEST(BrioTweener, WorldSlideInFromTheScaledPoint) {
  TweenScene s(
      [](BrioTweener& t) {
        // A world position needs this flag for its end points to come from the Out factors. The
        // object then starts at (4 * 2, 2 * 1, 7) and returns to where it stood.
        t.UseSlidersForPosition = true;
        t.OutX = 2;
        t.OutY = 1;
      },
      false);
  s.object.transform().setPosition({4, 2, 7});
  s.seconds(0.25);
  s.object.setActive(true);
  EXPECT_EQ(s.position(), Vec3(8, 2, 7));
  s.seconds(1.1);
  EXPECT_EQ(s.position(), Vec3(4, 2, 7));
}

TEST(BrioTweener, TweenCallsMatchTheWholeScriptName) {
  // A longer name, a prefix, a different case and the exact name; the running flag doubles as the
  // sign that the call was accepted.
  for (const char* name : {"SelectPoPUpLong", "SelectPoP", "selectpopup", "SelectPoPUp"}) {
    TweenScene s([&](BrioTweener& t) {
      t.PlayTweenOnStart = false;
      t.ScriptName = name;
    });
    BrioEvents::BrioTweenCall.raise(Sender("SelectPoPUp"), {});
    EXPECT_EQ(s.tween->PlayTweenOnStart, std::string(name) == "SelectPoPUp") << name;
  }
  TweenScene s([](BrioTweener& t) {
    t.PlayTweenOnStart = false;
    t.ScriptName = "Panel";
  });
  s.object.setActive(false);
  BrioEvents::BrioTweenCall.raise(Sender("Panel"), {});
  EXPECT_FALSE(s.tween->PlayTweenOnStart) << "an inactive tweener does not listen";
}

TEST(BrioTweener, UIPositionMovesNothingButCompletes) {
  TweenScene s(
      [](BrioTweener& t) {
        t.selectedType = TweenerType::UIPosition;
        t.OutX = 2;
        t.delayTime = 0.25f;
        t.timetoFinishTween = 0.5f;
      },
      false);
  RectTransform* rect = s.object.add<RectTransform>();
  rect->anchoredPosition = {7, 8};
  s.tween->rect = Ref<RectTransform>(rect);
  s.object.transform().setPosition({3, 3, 3});
  s.seconds(0.25);
  s.object.setActive(true);
  float started = s.tween->startTime;
  EXPECT_EQ(rect->anchoredPosition, Vec2(14, 8)) << "activation places it at the begin point once";
  // A marker value: if the tweener wrote to the anchor in a later frame, (9, 9) would be lost.
  rect->anchoredPosition = {9, 9};
  s.seconds(0.5);
  EXPECT_EQ(rect->anchoredPosition, Vec2(9, 9));
  EXPECT_TRUE(s.done->calls.empty());
  s.seconds(0.4);
  EXPECT_EQ(rect->anchoredPosition, Vec2(9, 9));
  EXPECT_EQ(s.position(), Vec3(3, 3, 3));
  ASSERT_EQ(s.done->calls.size(), 1u);
  // startTime does not include the delay, so completion is due 0.25 + 0.5 = 0.75 s after it.
  EXPECT_NEAR(s.done->calls[0], started + 0.75, 0.05);
}

TEST(BrioTweener, SelfDisablingStopsALoopAfterItsFirstRun) {
  TweenScene s([](BrioTweener& t) {
    t.loopTween = true;
    t.canDisableScript = true;
    t.timetoFinishTween = 0.5f;
    t.tweenBegin = {0, 0, 0};
    t.tweenFinish = {2, 0, 0};
  });
  s.seconds(0.6);
  EXPECT_FALSE(s.tween->enabled());
  EXPECT_EQ(s.done->calls.size(), 1u);
  EXPECT_EQ(s.position(), Vec3(2, 0, 0));
  // Long enough for two more runs of the loop, had the tweener stayed enabled.
  s.seconds(1);
  EXPECT_EQ(s.done->calls.size(), 1u);
  EXPECT_EQ(s.position(), Vec3(2, 0, 0));
  BrioEvents::BrioTweenCall.raise(Sender("ScriptName"), {});
  EXPECT_EQ(s.done->calls.size(), 1u) << "a disabled tweener no longer listens";
}

TEST(BrioTweener, ScalePunchIsDerivedOnTheSecondActivationOnly) {
  TweenScene s([](BrioTweener& t) {
    t.selectedType = TweenerType::Scale;
    t.ScaleAmount = 2;
    t.tweenBegin = {0, 0, 0};
    t.tweenFinish = {1, 1, 1};
    t.timetoFinishTween = 0.5f;
  });
  s.seconds(0.6);
  EXPECT_EQ(s.object.transform().localScale(), Vec3(1, 1, 1)) << "first run: the stored end points";

  s.object.transform().setLocalScale({3, 3, 3});
  s.object.setActive(false);
  s.object.setActive(true);
  // The second activation reads the current scale 3 as the finish and 3 * ScaleAmount = 6 as the
  // begin point, replacing the stored 0 and 1.
  EXPECT_EQ(s.tween->tweenBegin, Vec3(6, 6, 6));
  EXPECT_EQ(s.object.transform().localScale(), Vec3(6, 6, 6));
  s.seconds(0.6);
  EXPECT_EQ(s.object.transform().localScale(), Vec3(3, 3, 3));

  s.object.setActive(false);
  // Had the punch been derived again, the begin point would now be 5 * 2 = 10.
  s.object.transform().setLocalScale({5, 5, 5});
  s.object.setActive(true);
  EXPECT_EQ(s.tween->tweenBegin, Vec3(6, 6, 6)) << "third activation: no new punch";
  EXPECT_EQ(s.tween->enabledCount, 3);
}

TEST(BrioTweener, ZeroDurationPinsTheWorldPositionAndNeverCompletes) {
  TweenScene s([](BrioTweener& t) {
    t.selectedType = TweenerType::Scale;
    t.timetoFinishTween = 0;
    t.tweenFinish = {5, 6, 7};
  });
  s.seconds(0.5);
  // With no duration the finish is written to the world position even though the selected type is
  // Scale.
  EXPECT_EQ(s.position(), Vec3(5, 6, 7));
  EXPECT_TRUE(s.done->calls.empty());
}

TEST(BrioTweener, LoadingPreparesScaleAndUiEndPoints) {
  test::ContentDir content;
  content.writeBuildList({"Tweens"});
  content.writeScene("Tweens", R"({"objects": [
    {"id": 1, "name": "Canvas", "components": [{"type": "Canvas"}]},
    {"id": 2, "name": "Panel", "parent": 1, "active": false, "transform": {"position": [0, 0, 4]}, "components": [
      {"type": "RectTransform", "anchoredPosition": [30, 0]},
      {"type": "BrioTweener", "OutX": 2, "OutY": 3}]},
    {"id": 3, "name": "Coin", "active": false, "transform": {"scale": [2, 2, 2]}, "components": [
      {"type": "BrioTweener", "selectedType": "Scale", "ScaleAmount": 1.5, "tweenBegin": [9, 9, 9]}]}
  ]})");
  test::GameWorld w(content.path());
  ASSERT_TRUE(w.load("Tweens"));
  Scene& scene = w.scene();
  // Both tweeners sit on inactive objects, so the values seen here come from loading and not from
  // activation. Indices follow the order in the scene text.
  BrioTweener* panel = scene.objects()[1]->get<BrioTweener>();
  ASSERT_TRUE(panel->rect);
  EXPECT_EQ(panel->tweenFinish, Vec3(30, 0, 0));
  // x is 30 * 2 and y, being 0, becomes 3 * 100; z is taken from the transform's position.
  EXPECT_EQ(panel->tweenBegin, Vec3(60, 300, 4));
  BrioTweener* coin = scene.objects()[2]->get<BrioTweener>();
  // The stored begin point of 9 is overwritten by scale 2 times 1.5, and the finish becomes the
  // scale itself.
  EXPECT_EQ(coin->tweenBegin, Vec3(3, 3, 3));
  EXPECT_EQ(coin->tweenFinish, Vec3(2, 2, 2));
}

}  // namespace
}  // namespace brio
