// The order of lifecycle hooks: loading, activation, enabling, starting, destroying and scene
// switches, and hooks that change the scene while the engine walks it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "fixture/headless_world.h"
#include "platform/scenes.h"

namespace brio {
namespace {

using test::HeadlessWorld;
using test::Trace;
using test::trace;
using test::traceWith;
using Lines = std::vector<std::string>;

// Notes how many objects its scene holds when its onCreate runs.
class Census : public Behaviour {
 public:
  static inline size_t seen = 0;
  static void describe(Describe<Census>&) {}

 protected:
  void onCreate() override { seen = object().scene().objects().size(); }
};

// Runs the action it is given once, from its next onFrame.
class Meddler : public Behaviour {
 public:
  std::function<void(Meddler&)> action;
  static void describe(Describe<Meddler>&) {}
  void onFrame() override {
    if (auto a = std::exchange(action, nullptr)) a(*this);
  }
};

void registerTypes() {
  Registry::instance().add<Census>("Census");
  Registry::instance().add<Meddler>("Meddler");
}

// File order differs from depth-first order: P's children are Q (with child R) and S.
constexpr const char* kTree = R"({"objects": [
  {"id": 1, "name": "A", "components": [{"type": "Census"}, {"type": "Trace"}]},
  {"id": 2, "name": "B", "active": false, "components": [{"type": "Trace"}]},
  {"id": 3, "name": "C", "components": [{"type": "Trace", "enabled": false}]},
  {"id": 4, "name": "P", "components": [{"type": "Trace"}]},
  {"id": 5, "name": "Q", "parent": 4, "components": [{"type": "Trace"}]},
  {"id": 6, "name": "S", "parent": 4, "components": [{"type": "Trace"}, {"type": "Trace", "label": "Soff", "enabled": false}]},
  {"id": 7, "name": "R", "parent": 5, "components": [{"type": "Trace"}]},
  {"id": 8, "name": "E", "parent": 2, "components": [{"type": "Trace"}]},
  {"id": 9, "name": "D", "parent": 1, "components": [{"type": "Trace"}]}
]})";

class LifecycleTest : public ::testing::Test {
 protected:
  LifecycleTest() : w({"Tree", "Other"}) {
    registerTypes();
    w.writeScene("Tree", kTree);
    w.writeScene("Other", R"({"objects": [{"id": 1, "name": "X", "components": [{"type": "Trace"}]}]})");
  }
  Lines take() { return std::exchange(trace(), {}); }
  HeadlessWorld w;
};

TEST_F(LifecycleTest, LoadCreatesEveryObjectFirstThenRunsHooksInFileOrder) {
  ASSERT_TRUE(w.load("Tree"));
  EXPECT_EQ(Census::seen, 9u);
  EXPECT_EQ(take(), (Lines{"A.onCreate", "A.onActivate", "C.onCreate", "P.onCreate", "P.onActivate", "Q.onCreate",
                           "Q.onActivate", "S.onCreate", "S.onActivate", "Soff.onCreate", "R.onCreate",
                           "R.onActivate", "D.onCreate", "D.onActivate"}));
}

TEST_F(LifecycleTest, BehavioursOfAnInactiveObjectAreCreatedWhenItFirstBecomesActive) {
  ASSERT_TRUE(w.load("Tree"));
  take();
  SceneObject& b = w.object("B");
  b.setActive(true);
  EXPECT_EQ(take(), (Lines{"B.onCreate", "B.onActivate", "E.onCreate", "E.onActivate"}));
  b.setActive(false);
  b.setActive(true);
  EXPECT_EQ(take(), (Lines{"B.onDeactivate", "E.onDeactivate", "B.onActivate", "E.onActivate"}));
}

TEST_F(LifecycleTest, DeactivatingAParentReachesEveryEnabledBehaviourAtOnceDepthFirst) {
  ASSERT_TRUE(w.load("Tree"));
  take();
  SceneObject& p = w.object("P");
  p.setActive(false);
  EXPECT_EQ(take(), (Lines{"P.onDeactivate", "Q.onDeactivate", "R.onDeactivate", "S.onDeactivate"}));
  EXPECT_FALSE(w.object("R").activeInHierarchy());
  EXPECT_TRUE(w.object("R").activeSelf());
  EXPECT_FALSE(w.object("R").get<Trace>()->isActiveAndEnabled());

  // A child deactivated on its own stays out when its parent comes back.
  w.object("Q").setActive(false);
  p.setActive(true);
  EXPECT_EQ(take(), (Lines{"P.onActivate", "S.onActivate"}));
}

TEST_F(LifecycleTest, SetEnabledActivatesAndDeactivatesOneBehaviour) {
  ASSERT_TRUE(w.load("Tree"));
  take();
  Trace& c = *w.object("C").get<Trace>();
  c.setEnabled(true);
  c.setEnabled(true);
  EXPECT_TRUE(c.isActiveAndEnabled());
  c.setEnabled(false);
  EXPECT_FALSE(c.isActiveAndEnabled());
  // On an inactive object the flag changes but no hook runs until the object is active.
  Trace& b = *w.object("B").get<Trace>();
  b.setEnabled(false);
  w.object("B").setActive(true);
  EXPECT_EQ(take(), (Lines{"C.onActivate", "C.onDeactivate", "B.onCreate", "E.onCreate", "E.onActivate"}));
}

TEST(Lifecycle, StartRunsOnceJustBeforeTheFirstFrameOrPhysicsStep) {
  struct Case {
    int fps;
    const char* firstHook;
  };
  // At 100 fps the first frame holds no physics step; at 50 fps it holds one, which runs first.
  for (Case c : {Case{100, "A.onFrame"}, Case{50, "A.onPhysicsStep"}}) {
    SCOPED_TRACE(c.fps);
    HeadlessWorld fresh({"One"});
    fresh.writeScene("One", R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Trace", "frames": true}]}]})");
    ASSERT_TRUE(fresh.load("One"));
    trace().clear();
    fresh.frames(5, c.fps);
    Lines lines = trace();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "A.onStart");
    EXPECT_EQ(lines[1], c.firstHook);
    EXPECT_EQ(traceWith("onStart").size(), 1u);
  }
}

// The tick runs onStart for every behaviour not yet started, then the frame hooks: a behaviour's
// first onPhysicsStep or onFrame may rely on the onStart of one later in the scene.
TEST(Lifecycle, EveryNewBehaviourStartsBeforeAnyOfThemStepsOrFrames) {
  HeadlessWorld w({"Two"});
  w.writeScene("Two", R"({"objects": [
    {"id": 1, "name": "A", "components": [{"type": "Trace", "frames": true}]},
    {"id": 2, "name": "B", "components": [{"type": "Trace", "frames": true}]}]})");
  ASSERT_TRUE(w.load("Two"));
  trace().clear();
  w.frames(1, 50);
  EXPECT_EQ(trace(), (Lines{"A.onStart", "B.onStart", "A.onPhysicsStep", "B.onPhysicsStep", "A.onFrame", "B.onFrame"}));
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrameAndTakesTheChildren) {
  ASSERT_TRUE(w.load("Tree"));
  w.frames(1);
  take();
  Ref<SceneObject> a(&w.object("A"));
  Ref<Trace> d(w.object("D").get<Trace>());
  Ref<Trace> c(w.object("C").get<Trace>());  // created, never enabled
  Ref<SceneObject> e(&w.object("E"));       // never active
  w.scene().destroy(*a);
  w.scene().destroy(*c);
  w.scene().destroy(*e);
  EXPECT_TRUE(a && d && c && e);
  EXPECT_TRUE(take().empty());
  w.frames(1);
  EXPECT_EQ(take(), (Lines{"C.onDestroy", "A.onDeactivate", "A.onDestroy", "D.onDeactivate", "D.onDestroy"}));
  EXPECT_FALSE(a);
  EXPECT_FALSE(d);
  EXPECT_FALSE(c);
  EXPECT_FALSE(e);
  EXPECT_EQ(w.scene().find("A"), nullptr);
  EXPECT_EQ(w.scene().objects().size(), 6u);
  EXPECT_EQ(w.object("C").components().size(), 0u);
}

TEST_F(LifecycleTest, LoadingAnotherSceneRetiresEveryObjectOfTheOldOne) {
  ASSERT_TRUE(w.load("Tree"));
  w.frames(1);
  Ref<SceneObject> r(&w.object("R"));
  Ref<Trace> soff(w.object("S").getAll<Trace>()[1]);
  take();
  ASSERT_TRUE(w.load("Other"));
  EXPECT_EQ(take(), (Lines{"A.onDeactivate", "A.onDestroy", "D.onDeactivate", "D.onDestroy", "C.onDestroy",
                           "P.onDeactivate", "P.onDestroy", "Q.onDeactivate", "Q.onDestroy", "R.onDeactivate",
                           "R.onDestroy", "S.onDeactivate", "S.onDestroy", "Soff.onDestroy", "X.onCreate",
                           "X.onActivate"}));
  EXPECT_FALSE(r);
  EXPECT_FALSE(soff);
  EXPECT_EQ(w.scene().name(), "Other");
  EXPECT_EQ(w.scene().objects().size(), 1u);
}

// What a hook adds during the frame walk waits for the next frame; what it deactivates misses
// this one; what it destroys lives to the end of the frame.
TEST(Lifecycle, HooksMayChangeTheSceneWhileTheFrameWalksIt) {
  struct Case {
    const char* what;
    std::function<void(Meddler&)> action;
    Lines duringFrame;  // sorted entries of objects whose names start "Late" or "New"
    Lines nextFrame;
  };
  auto late = [](Meddler& m) -> SceneObject& { return *m.object().scene().find("Late"); };
  auto newTrace = [] {
    auto t = std::make_unique<Trace>();
    t->label = "New";
    t->frames = true;
    return t;
  };
  std::vector<Case> cases = {
      {"adds a behaviour to a later object",
       [&](Meddler& m) { late(m).add(newTrace()); },
       {"Late.onFrame", "New.onActivate", "New.onCreate"},
       {"Late.onFrame", "New.onFrame", "New.onStart"}},
      {"adds a behaviour to its own object",
       [&](Meddler& m) { m.object().add(newTrace()); },
       {"Late.onFrame", "New.onActivate", "New.onCreate"},
       {"Late.onFrame", "New.onFrame", "New.onStart"}},
      {"creates an object with a behaviour",
       [&](Meddler& m) { m.object().scene().create("Extra").add(newTrace()); },
       {"Late.onFrame", "New.onActivate", "New.onCreate"},
       {"Late.onFrame", "New.onFrame", "New.onStart"}},
      {"copies a later object",
       [&](Meddler& m) { m.object().scene().instantiate(late(m)); },
       {"Late(Clone).onActivate", "Late(Clone).onCreate", "Late.onFrame"},
       {"Late(Clone).onFrame", "Late(Clone).onStart", "Late.onFrame"}},
      {"deactivates a later object", [&](Meddler& m) { late(m).setActive(false); }, {"Late.onDeactivate"}, {}},
      {"destroys a later object",
       [&](Meddler& m) { m.object().scene().destroy(late(m)); },
       {"Late.onDeactivate", "Late.onDestroy", "Late.onFrame"},
       {}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    registerTypes();
    HeadlessWorld w({"Walk"});
    w.writeScene("Walk", R"({"objects": [
      {"id": 1, "name": "M", "components": [{"type": "Meddler"}]},
      {"id": 2, "name": "Late", "components": [{"type": "Trace", "frames": true}]}]})");
    ASSERT_TRUE(w.load("Walk"));
    w.time().setTimeScale(0);  // no physics steps: only frame hooks
    w.frames(1);
    w.object("M").get<Meddler>()->action = c.action;
    auto frame = [&] {
      trace().clear();
      w.frames(1);
      Lines out;
      for (const auto& l : trace()) {
        if (l.rfind("Late", 0) == 0 || l.rfind("New", 0) == 0) out.push_back(l);
      }
      std::sort(out.begin(), out.end());
      return out;
    };
    EXPECT_EQ(frame(), c.duringFrame);
    EXPECT_EQ(frame(), c.nextFrame);
  }
}

}  // namespace
}  // namespace brio
