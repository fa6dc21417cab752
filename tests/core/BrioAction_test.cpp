/*
 * Exercises a component that waits for one chosen moment, finds a target and then performs a task
 * or a list of callbacks. The moments are activation, deactivation, a contact beginning or ending,
 * and a call by name over the event bus. The tests call the contact handlers directly, so no
 * physics has to run. A contact leaves its object behind as the target for the contact-based find
 * methods, which is why several tests make one first. Results are read from bus recorders and from
 * the state of the objects.
 */
#include "core/BrioAction.h"

#include <gtest/gtest.h>

#include <functional>

#include "fixture/bus_recorder.h"
#include "fixture/game_world.h"
#include "fixture/headless_world.h"
#include "platform/log.h"

namespace brio {
namespace {

using test::BusRecorder;

// An action configured before its object becomes active, as a scene file would have it.
BrioAction& addAction(SceneObject& o, const std::function<void(BrioAction&)>& configure) {
  // The object is switched off while the component is added and configured, since an active one
  // would meet its activation moment with default fields. An object that was already inactive
  // stays so, which lets a test choose when activation happens.
  bool wasActive = o.activeSelf();
  o.setActive(false);
  BrioAction* a = o.add<BrioAction>();
  configure(*a);
  o.setActive(wasActive);
  return *a;
}

// Collider and reported object belong to the same party here. The wheel test builds its own
// Collision because it needs them to differ.
Collision collisionWith(SceneObject& other) {
  Collision c;
  c.collider = Ref<Collider>(other.get<Collider>());
  c.object = Ref<SceneObject>(&other);
  return c;
}

// Takes an action in each state through all seven moments and expects exactly one of them to fire.
TEST(BrioAction, FiresOnlyInItsState) {
  const ActionState states[] = {ActionState::Enabled,        ActionState::Disabled,      ActionState::TriggerEnter,
                                ActionState::TriggerExit,    ActionState::CollisionEnter, ActionState::CollisionExit,
                                ActionState::ScriptCall};
  const char* moments[] = {"activate", "trigger enter", "trigger exit", "collision begin", "collision end",
                           "called by name", "deactivate"};
  // Ordered like states, while moments is ordered by time. Disabled, for example, is the second
  // state, but its moment comes last.
  const char* expected[] = {"activate",        "deactivate",    "trigger enter", "trigger exit",
                            "collision begin", "collision end", "called by name"};
  for (size_t i = 0; i < std::size(states); ++i) {
    test::GameWorld w;
    SceneObject& other = w.scene().create("Other");
    Collider* collider = other.add<BoxCollider>();
    SceneObject& holder = w.scene().create("Holder");
    // Left inactive, so that the activation below is a moment of its own and not part of the
    // setup.
    holder.setActive(false);
    BrioAction& action = addAction(holder, [&](BrioAction& a) {
      a.SelectionState = states[i];
      a.ScriptName = "Door";
      a.selectedTask = TaskType::AddCoins;
      a.value = "1";
    });
    BusRecorder coins(BrioEvents::AddCoins);
    std::vector<std::string> fired;
    // Runs one step and notes its moment if the AddCoins recorder heard something during it.
    auto at = [&](const char* moment, const std::function<void()>& step) {
      size_t before = coins.heardTexts.size();
      step();
      if (coins.heardTexts.size() != before) fired.push_back(moment);
    };
    at(moments[0], [&] { holder.setActive(true); });
    at(moments[1], [&] { action.onTriggerEnter(*collider); });
    at(moments[2], [&] { action.onTriggerExit(*collider); });
    at(moments[3], [&] { action.onCollisionBegin(collisionWith(other)); });
    at(moments[4], [&] { action.onCollisionEnd(collisionWith(other)); });
    at(moments[5], [&] {
      BrioEvents::BrioActionCall.raise(Sender("Doo"), {});
      BrioEvents::BrioActionCall.raise(Sender("Door2"), {});
      BrioEvents::BrioActionCall.raise(Sender("Door"), {});
    });
    at(moments[6], [&] { holder.setActive(false); });
    EXPECT_EQ(fired, std::vector<std::string>{expected[i]}) << "state " << static_cast<int>(states[i]);
  }
}

TEST(BrioAction, AnswersToItsNameOnlyWhileActive) {
  test::GameWorld w;
  SceneObject& lamp = w.scene().create("Lamp");
  SceneObject& holder = w.scene().create("Holder");
  addAction(holder, [](BrioAction& a) {
    // The task switches off the lamp, so the lamp's state shows whether the call was answered.
    a.SelectionState = ActionState::ScriptCall;
    a.ScriptName = "StopLoopSound";
    a.findMethod = TargetFindMedhtod::byName;
    a.value = "Lamp";
    a.selectedTask = TaskType::Deactivate;
  });
  addAction(w.scene().create("Other"), [](BrioAction& a) {
    a.SelectionState = ActionState::ScriptCall;  // keeps the default name "Empty"
    a.selectedTask = TaskType::DestroyThisObject;
  });
  holder.setActive(false);
  BrioEvents::BrioActionCall.raise(Sender("StopLoopSound"), {});
  // The inactive holder did not hear the first call. The same call works once the holder is active
  // again.
  EXPECT_TRUE(lamp.activeSelf());
  holder.setActive(true);
  // What the level controller raises on completion.
  BrioEvents::BrioActionCall.raise(Sender("StopLoopSound"), {});
  EXPECT_FALSE(lamp.activeSelf());
  // Gives a pending destroy a frame to take effect before the object is looked up.
  w.frames(1);
  EXPECT_TRUE(w.scene().find("Other")) << "the action named Empty did not fire";
}

// Both filters match by containment and respect case: "PlayerBike" passes for "Player" but
// "player" does not, and the tag "Player" passes for "Play". The name filter ignores the tag, and
// the tag filter ignores the name.
TEST(BrioAction, ContactFiltersAndTheTargetTheyLeave) {
  struct Case {
    OtherObject filter;
    const char* wanted;
    const char* otherName;
    const char* otherTag;
    bool fires;
  };
  const Case cases[] = {
      {OtherObject::AnyOne, "Player", "Obstacle", "Untagged", true},
      {OtherObject::SpecifiedName, "Player", "PlayerBike", "Untagged", true},
      {OtherObject::SpecifiedName, "Player", "Obstacle", "Player", false},
      {OtherObject::SpecifiedName, "Player", "player", "Untagged", false},
      {OtherObject::SpecifiedTag, "Play", "Obstacle", "Player", true},
      {OtherObject::SpecifiedTag, "Player", "Player", "Untagged", false},
  };
  for (const Case& c : cases) {
    // Each case runs through both contact paths, with the matching state and find method, since
    // both must filter alike.
    for (bool trigger : {true, false}) {
      test::GameWorld w;
      SceneObject& other = w.scene().create(c.otherName);
      other.setTag(c.otherTag);
      Collider* collider = other.add<SphereCollider>();
      SceneObject& holder = w.scene().create("Holder");
      BrioAction& action = addAction(holder, [&](BrioAction& a) {
        a.SelectionState = trigger ? ActionState::TriggerEnter : ActionState::CollisionEnter;
        a.SelectedObject = c.filter;
        a.otherObjectName = c.wanted;
        a.findMethod = trigger ? TargetFindMedhtod::byTriggered : TargetFindMedhtod::byCollision;
        a.selectedTask = TaskType::Deactivate;
      });
      if (trigger) {
        action.onTriggerEnter(*collider);
      } else {
        action.onCollisionBegin(collisionWith(other));
      }
      SCOPED_TRACE(std::string(c.otherName) + "/" + c.otherTag + (trigger ? " trigger" : " collision"));
      // The task deactivates the touching object, so an inactive object means that the action
      // fired.
      EXPECT_EQ(!other.activeSelf(), c.fires);
      EXPECT_EQ(action.Target.get(), c.fires ? &other : nullptr) << "a filtered-out contact leaves no target";
    }
  }
}

// The collider sits on the child "PlayerWheel", while the collision reports the parent "Bike". The
// filter for "Player" passes because of the wheel, yet the object that gets deactivated is the
// bike.
TEST(BrioAction, CollisionTargetsTheReportedPartyAndFiltersByTheTouchingCollider) {
  test::GameWorld w;
  SceneObject& body = w.scene().create("Bike");
  SceneObject& wheel = w.scene().create("PlayerWheel");
  wheel.transform().setParent(&body.transform());
  wheel.add<SphereCollider>();
  SceneObject& holder = w.scene().create("Holder");
  BrioAction& action = addAction(holder, [](BrioAction& a) {
    a.SelectionState = ActionState::CollisionEnter;
    a.SelectedObject = OtherObject::SpecifiedName;
    a.otherObjectName = "Player";
    a.findMethod = TargetFindMedhtod::byCollision;
    a.selectedTask = TaskType::Deactivate;
  });
  Collision c;
  c.collider = Ref<Collider>(wheel.get<Collider>());
  c.object = Ref<SceneObject>(&body);
  action.onCollisionBegin(c);
  EXPECT_FALSE(body.activeSelf());
}

// Resolves the target alone, without performing a task. Unlike the contact filters, the search by
// tag needs the whole tag, so "Obstac" finds nothing.
TEST(BrioAction, TargetMethods) {
  test::GameWorld w;
  Scene& s = w.scene();
  SceneObject& named = s.create("Gate");
  SceneObject& hidden = s.create("Hidden");
  hidden.setActive(false);
  SceneObject& tagged = s.create("Crate");
  tagged.setTag("Obstacle");
  SceneObject& toucher = s.create("Rider");
  Collider* collider = toucher.add<BoxCollider>();
  SceneObject& holder = s.create("Holder");

  struct Case {
    TargetFindMedhtod method;
    const char* value;
    // Null where the search must come back empty.
    SceneObject* expected;
  };
  const Case cases[] = {
      {TargetFindMedhtod::thisObject, "", &holder},
      {TargetFindMedhtod::byName, "Gate", &named},
      {TargetFindMedhtod::byName, "Hidden", nullptr},  // only active objects are found
      {TargetFindMedhtod::byName, "Missing", nullptr},
      {TargetFindMedhtod::byTag, "Obstacle", &tagged},
      {TargetFindMedhtod::byTag, "Obstac", nullptr},
      {TargetFindMedhtod::byTriggered, "", &toucher},
      {TargetFindMedhtod::byCollision, "", &toucher},
  };
  for (const Case& c : cases) {
    // Each case adds one more action to the same holder. They don't disturb one another, since
    // their state is a call by name and none is raised here.
    BrioAction& a = addAction(holder, [&](BrioAction& a) {
      a.SelectionState = ActionState::ScriptCall;
      a.findMethod = c.method;
      a.value = c.value;
    });
    // The state is not a trigger state, yet the contact still records its target.
    a.onTriggerExit(*collider);
    // The by-name and by-tag cases must replace the contact recorded just before, even when they
    // find nothing: the expected target for "Missing" is null and not the rider.
    a.AssaginTarget();
    EXPECT_EQ(a.Target.get(), c.expected) << "method " << static_cast<int>(c.method) << " " << c.value;
  }
}

// Every contact overwrites the remembered target. After both entries it is the second object, and
// the first one leaving makes it the first again, so that is the one deactivated.
TEST(BrioAction, TriggerExitActsOnWhatLastEnteredOrLeft) {
  test::GameWorld w;
  SceneObject& first = w.scene().create("First");
  SceneObject& second = w.scene().create("Second");
  Collider* a = first.add<BoxCollider>();
  Collider* b = second.add<BoxCollider>();
  BrioAction& action = addAction(w.scene().create("Holder"), [](BrioAction& x) {
    x.SelectionState = ActionState::TriggerExit;
    x.findMethod = TargetFindMedhtod::byTriggered;
    x.selectedTask = TaskType::Deactivate;
  });
  action.onTriggerEnter(*a);
  action.onTriggerEnter(*b);
  EXPECT_TRUE(first.activeSelf());
  action.onTriggerExit(*a);
  EXPECT_FALSE(first.activeSelf());
  EXPECT_TRUE(second.activeSelf());
}

// Counts how often it is called. The tasks and callback lists reach Ring by its name, which works
// through the description given here.
class Receiver : public Behaviour {
 public:
  int calls = 0;
  void Ring() { ++calls; }
  static void describe(Describe<Receiver>& d) { d.method("Ring", &Receiver::Ring); }
};

TEST(BrioAction, EachTask) {
  // The test that uses a callback list registers the same type itself, so each of the two can run
  // alone.
  Registry::instance().add<Receiver>("ActionTestReceiver");
  struct Outcome {
    std::vector<std::string> actionCalls, oneShots, loops, stops, coins, scores;
  };
  struct Case {
    TaskType task;
    const char* value;
    // The checks take references because some tasks destroy an object. Such a reference then tests
    // as false where a plain pointer would dangle.
    std::function<void(const Ref<SceneObject>& holder, const Ref<SceneObject>& target, const Outcome&)> check;
  };
  const Case cases[] = {
      {TaskType::Activate, "", [](const Ref<SceneObject>&, const Ref<SceneObject>& t, const Outcome&) { EXPECT_TRUE(t->activeSelf()); }},
      {TaskType::Deactivate, "", [](const Ref<SceneObject>&, const Ref<SceneObject>& t, const Outcome&) { EXPECT_FALSE(t->activeSelf()); }},
      {TaskType::SendMessage, "",
       [](const Ref<SceneObject>&, const Ref<SceneObject>& t, const Outcome&) {
         EXPECT_EQ(t->get<Receiver>()->calls, 1);
         // The child has a receiver too, and its count of 0 shows that a plain message stops at
         // the target. The broadcast case expects 1 on both.
         EXPECT_EQ(t->transform().child(0).object().get<Receiver>()->calls, 0);
       }},
      {TaskType::BroadCastMessage, "",
       [](const Ref<SceneObject>&, const Ref<SceneObject>& t, const Outcome&) {
         EXPECT_EQ(t->get<Receiver>()->calls, 1);
         EXPECT_EQ(t->transform().child(0).object().get<Receiver>()->calls, 1);
       }},
      {TaskType::BrioActionScriptCall, "",
       [](const Ref<SceneObject>&, const Ref<SceneObject>&, const Outcome& o) { EXPECT_EQ(o.actionCalls, std::vector<std::string>{"Mine"}); }},
      {TaskType::DestroyThisObject, "", [](const Ref<SceneObject>& h, const Ref<SceneObject>& t, const Outcome&) {
         // Only the holder goes and the target stays. The DestroyTarget case expects the reverse.
         EXPECT_FALSE(h) << "destroyed";
         EXPECT_TRUE(t);
       }},
      {TaskType::DestroyTarget, "", [](const Ref<SceneObject>& h, const Ref<SceneObject>& t, const Outcome&) {
         EXPECT_FALSE(t) << "destroyed";
         EXPECT_TRUE(h);
       }},
      {TaskType::PlaySingleShotSound, "Crash",
       [](const Ref<SceneObject>&, const Ref<SceneObject>&, const Outcome& o) { EXPECT_EQ(o.oneShots, std::vector<std::string>{"Crash"}); }},
      {TaskType::PlayLoopSound, "Wind",
       [](const Ref<SceneObject>&, const Ref<SceneObject>&, const Outcome& o) { EXPECT_EQ(o.loops, std::vector<std::string>{"Wind"}); }},
      {TaskType::StopLoopSound, "Wind",
       [](const Ref<SceneObject>&, const Ref<SceneObject>&, const Outcome& o) { EXPECT_EQ(o.stops, std::vector<std::string>{"Wind"}); }},
      {TaskType::AddCoins, "25",
       [](const Ref<SceneObject>&, const Ref<SceneObject>&, const Outcome& o) { EXPECT_EQ(o.coins, std::vector<std::string>{"25"}); }},
      {TaskType::AddCoins, "25 coins",
       [](const Ref<SceneObject>&, const Ref<SceneObject>&, const Outcome& o) { EXPECT_TRUE(o.coins.empty()); }},
      {TaskType::AddScore, "-7",
       [](const Ref<SceneObject>&, const Ref<SceneObject>&, const Outcome& o) { EXPECT_EQ(o.scores, std::vector<std::string>{"-7"}); }},
      {TaskType::AddScore, "",
       [](const Ref<SceneObject>&, const Ref<SceneObject>&, const Outcome& o) { EXPECT_TRUE(o.scores.empty()); }},
      {TaskType::SetPosition, "",
       [](const Ref<SceneObject>&, const Ref<SceneObject>& t, const Outcome&) { EXPECT_EQ(t->transform().localPosition(), Vec3(1, 2, 3)); }},
      {TaskType::SetRotation, "",
       [](const Ref<SceneObject>&, const Ref<SceneObject>& t, const Outcome&) {
         // Compared with a tolerance, since reading the angles back from a rotation may round
         // them.
         EXPECT_NEAR(t->transform().localEuler().y, 90.0f, 1e-3f);
       }},
      {TaskType::SetScale, "",
       [](const Ref<SceneObject>&, const Ref<SceneObject>& t, const Outcome&) {
         EXPECT_EQ(t->transform().localScale(), Vec3(2, 2, 2));
         // The position is checked as well, because the action has position and rotation filled
         // in, and a scale task must leave them unused.
         EXPECT_EQ(t->transform().localPosition(), Vec3(0, 0, 0));
       }},
      {TaskType::SetTransfrom, "",
       [](const Ref<SceneObject>&, const Ref<SceneObject>& t, const Outcome&) {
         EXPECT_EQ(t->transform().localPosition(), Vec3(1, 2, 3));
         EXPECT_NEAR(t->transform().localEuler().y, 90.0f, 1e-3f);
         EXPECT_EQ(t->transform().localScale(), Vec3(2, 2, 2));
       }},
      {TaskType::Translate, "",
       [](const Ref<SceneObject>&, const Ref<SceneObject>& t, const Outcome&) { EXPECT_EQ(t->transform().localPosition(), Vec3(1, 2, 3)); }},
      {TaskType::Rotate, "",
       [](const Ref<SceneObject>&, const Ref<SceneObject>& t, const Outcome&) {
         EXPECT_NEAR(t->transform().localEuler().y, 90.0f, 1e-3f);
       }},
  };
  for (const Case& c : cases) {
    test::GameWorld w;
    SceneObject& target = w.scene().create("Target");
    target.add<Receiver>();
    SceneObject& child = w.scene().create("Child");
    child.add<Receiver>();
    child.transform().setParent(&target.transform());
    SceneObject& holder = w.scene().create("Holder");
    // Refs, since two of the tasks destroy one of the two.
    Ref<SceneObject> holderRef(&holder), targetRef(&target);
    Outcome o;
    // Connected before the task runs, with one recorder for each event a task may raise, so that
    // each check reads only its own list.
    BusRecorder calls(BrioEvents::BrioActionCall), shots(BrioEvents::PlaySingleShotSound),
        loops(BrioEvents::PlayLoopSound), stops(BrioEvents::StopLoopSound), coins(BrioEvents::AddCoins),
        scores(BrioEvents::AddScore);
    Collider* collider = target.add<BoxCollider>();
    BrioAction& action = addAction(holder, [&](BrioAction& a) {
      a.SelectionState = ActionState::ScriptCall;
      a.ScriptName = "Mine";
      a.selectedTask = c.task;
      // A find by name sees only active objects, so an object to activate is reached by contact.
      a.findMethod = c.task == TaskType::Activate ? TargetFindMedhtod::byTriggered : TargetFindMedhtod::byName;
      // The field serves both as the name to find and as the argument of the task. A case without
      // a value gets "Target", so the search succeeds. With "25" the search finds nothing, but the
      // tasks that raise events need no target.
      a.value = c.value[0] ? c.value : "Target";
      a.functionName = "Ring";
      a.position = {1, 2, 3};
      a.rotation = {0, 90, 0};
      a.Scale = {2, 2, 2};
    });
    // The contact has to come while the target is still active and be followed by the
    // deactivation. The task then has something to switch on, and the target is already known.
    if (c.task == TaskType::Activate) {
      action.onTriggerEnter(*collider);
      target.setActive(false);
    }
    // Performs the task directly, without waiting for the action's moment.
    action.BrioEvent();
    // Lets destroyed objects disappear before the references are checked.
    w.frames(1);
    o.actionCalls = calls.heardTexts;
    o.oneShots = shots.heardTexts;
    o.loops = loops.heardTexts;
    o.stops = stops.heardTexts;
    o.coins = coins.heardTexts;
    o.scores = scores.heardTexts;
    SCOPED_TRACE("task " + std::to_string(static_cast<int>(c.task)) + " value \"" + c.value + "\"");
    c.check(holderRef, targetRef, o);
    // The recorded text "25" would look the same for a string, so the type of the sender is
    // checked separately. The "25 coins" case raises nothing and skips this.
    if (c.task == TaskType::AddCoins && o.coins.size() == 1) {
      ASSERT_TRUE(coins.senders[0].isInt()) << "the sender is the boxed integer";
      EXPECT_EQ(*coins.senders[0].integer(), 25);
    }
  }
}

// The raise from the test fires the action, whose task raises the same name again. The recorder
// hears both, but the inner one must not fire the action a second time, or the raises would never
// end. The refusal is logged with the holder's name.
TEST(BrioAction, AnActionCallingItsOwnNameRunsOnce) {
  test::GameWorld w;
  BusRecorder calls(BrioEvents::BrioActionCall);
  addAction(w.scene().create("Holder"), [](BrioAction& a) {
    a.SelectionState = ActionState::ScriptCall;
    a.ScriptName = "Again";
    a.selectedTask = TaskType::BrioActionScriptCall;
  });
  log::Capture logged;
  BrioEvents::BrioActionCall.raise(Sender("Again"), {});
  EXPECT_EQ(calls.heardTexts, (std::vector<std::string>{"Again", "Again"})) << "the outer raise and its own";
  EXPECT_TRUE(logged.contains("Holder: Dual Script Call Wont Work"));
}

// With a contact-based method and no contact, the target is null. The tasks must then do nothing
// and must not fall back on the holder, which is why the holder's own state is checked.
TEST(BrioAction, TasksWithoutATargetDoNothing) {
  test::GameWorld w;
  SceneObject& holder = w.scene().create("Holder");
  for (TaskType task : {TaskType::Deactivate, TaskType::DestroyTarget, TaskType::SetPosition, TaskType::Rotate}) {
    BrioAction& a = addAction(holder, [&](BrioAction& x) {
      x.SelectionState = ActionState::ScriptCall;
      x.selectedTask = task;
      x.findMethod = TargetFindMedhtod::byCollision;  // no contact yet
      x.position = {5, 5, 5};
      x.rotation = {0, 45, 0};
    });
    a.BrioEvent();
  }
  w.frames(1);
  EXPECT_TRUE(holder.activeSelf());
  EXPECT_FALSE(holder.destroyed());
  // The task would have moved it to (5, 5, 5).
  EXPECT_EQ(holder.transform().position(), Vec3(0, 0, 0));
}

// Despite its name, isLocal set to true selects world space. With false, the position (1, 2, 3) is
// relative to the parent at x = 10. With true, the child ends at (1, 2, 3) in the world.
TEST(BrioAction, IsLocalSelectsWorldValuesAndWorldMoves) {
  // A child of a parent at (10, 0, 0) turned by 90 degrees; a twin of the child gets the
  // transform call the task should make, in the space it should use.
  struct Case {
    TaskType task;
    bool isLocal;
    // Applies the expected transform call to the twin, so the results are compared as poses and no
    // world coordinates have to be worked out by hand.
    std::function<void(Transform& twin)> expected;
  };
  const Vec3 p(1, 2, 3), r(90, 0, 0);
  const Case cases[] = {
      {TaskType::SetPosition, false, [&](Transform& t) { t.setLocalPosition(p); }},
      {TaskType::SetPosition, true, [&](Transform& t) { t.setPosition(p); }},
      {TaskType::SetRotation, false, [&](Transform& t) { t.setLocalEuler(r); }},
      {TaskType::SetRotation, true, [&](Transform& t) { t.setEuler(r); }},
      {TaskType::SetTransfrom, false, [&](Transform& t) { t.setLocalPosition(p), t.setLocalEuler(r), t.setLocalScale({2, 2, 2}); }},
      {TaskType::SetTransfrom, true, [&](Transform& t) { t.setPosition(p), t.setEuler(r), t.setLocalScale({2, 2, 2}); }},
      {TaskType::Translate, false, [&](Transform& t) { t.translate(p, Space::Self); }},
      {TaskType::Translate, true, [&](Transform& t) { t.translate(p, Space::World); }},
      {TaskType::Rotate, false, [&](Transform& t) { t.rotate(r, Space::Self); }},
      {TaskType::Rotate, true, [&](Transform& t) { t.rotate(r, Space::World); }},
  };
  for (const Case& c : cases) {
    test::GameWorld w;
    SceneObject& parent = w.scene().create("Parent");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setEuler({0, 90, 0});
    SceneObject& child = w.scene().create("Child");
    SceneObject& twin = w.scene().create("Twin");
    // Child and twin start from the same pose under the same parent, so any difference at the end
    // comes from the task.
    for (SceneObject* o : {&child, &twin}) {
      o->transform().setParent(&parent.transform(), false);
      o->transform().setLocalPosition({0, 1, 0});
      // The tilt turns the child's own axes away from those of the world, so a move or turn in the
      // wrong space gives a different result.
      o->transform().setLocalEuler({0, 0, 30});
    }
    BrioAction& a = addAction(child, [&](BrioAction& x) {
      x.SelectionState = ActionState::ScriptCall;
      x.selectedTask = c.task;
      x.isLocal = c.isLocal;
      x.position = p;
      x.rotation = r;
      x.Scale = {2, 2, 2};
    });
    a.BrioEvent();
    c.expected(twin.transform());
    SCOPED_TRACE("task " + std::to_string(static_cast<int>(c.task)) + (c.isLocal ? " isLocal" : ""));
    Vec3 got = child.transform().position(), want = twin.transform().position();
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
    // The angle between the rotations is compared, since different Euler angles can describe the
    // same rotation.
    EXPECT_LT(angleBetween(child.transform().rotation(), twin.transform().rotation()), 1e-2f);
    // The expected calls set the local scale in both modes. For tasks that leave scale alone, both
    // objects must still have the one they started with.
    EXPECT_EQ(child.transform().localScale(), twin.transform().localScale());
  }
}

// A delay of 0.0001 s is far shorter than a frame, yet it must still put the task off beyond the
// firing call. Code that runs after ProcessAction can rely on an immediate effect only with a
// delay of exactly 0.
TEST(BrioAction, ZeroDelayPerformsAtOnceAnyPositiveDelayLater) {
  for (float delay : {0.0f, 0.0001f, 0.5f}) {
    test::GameWorld w;
    SceneObject& target = w.scene().create("Target");
    SceneObject& holder = w.scene().create("Holder");
    BrioAction& a = addAction(holder, [&](BrioAction& x) {
      x.SelectionState = ActionState::ScriptCall;
      x.DelayInAction = delay;
      x.findMethod = TargetFindMedhtod::byName;
      x.value = "Target";
      x.selectedTask = TaskType::Deactivate;
    });
    a.ProcessAction();
    SCOPED_TRACE(delay);
    EXPECT_EQ(target.activeSelf(), delay > 0) << "within the firing call only for exactly 0";
    // With no delay the task is already done, and there is nothing left to wait for.
    if (delay == 0) continue;
    // The delay counts scaled time.
    w.world().time().setTimeScale(0);
    // With the time scale at 0 the delay makes no progress, however many frames run.
    w.frames(50);
    EXPECT_TRUE(target.activeSelf());
    w.world().time().setTimeScale(1);
    // Counts 50 frames to a second, plus two to spare: a delay of 0.5 gives 27 frames and 0.0001
    // gives 2.
    w.frames(static_cast<int>(delay * 50) + 2);
    EXPECT_FALSE(target.activeSelf());
  }
}

// The action type decides between the callback list and the selected task, and only one of them is
// carried out. The holder survives although its task would destroy it.
TEST(BrioAction, SceneEventsInvokeTheCallbackList) {
  Registry::instance().add<Receiver>("ActionTestReceiver");
  test::GameWorld w;
  SceneObject& bell = w.scene().create("Bell");
  Receiver* r = bell.add<Receiver>();
  BrioAction& a = addAction(w.scene().create("Holder"), [&](BrioAction& x) {
    x.SelectionState = ActionState::ScriptCall;
    x.SelectionActionType = ActionType::SceneEvents;
    x.selectedTask = TaskType::DestroyThisObject;  // not performed: the list is
    // The entry names the component type and the method as text, so the receiver must be
    // registered under exactly this name.
    x.SceneAction.entries.push_back({Ref<SceneObject>(&bell), "ActionTestReceiver", "Ring", {}});
  });
  a.ProcessAction();
  w.frames(1);
  EXPECT_EQ(r->calls, 1);
  EXPECT_FALSE(a.object().destroyed());
}

TEST(BrioAction, SceneFilesAreCheckedWhenLoaded) {
  test::ContentDir content;
  content.writeBuildList({"Actions", "BadEnum", "BadNumber"});
  // "Looper" answers to a name and its task calls that same name, which could go round without
  // end. "Fine" also waits for a call by name, but its task is harmless. It also shows that an
  // enum field accepts a number as well as a name.
  content.writeScene("Actions", R"({"objects": [
    {"id": 1, "name": "Looper", "components": [
      {"type": "BrioAction", "SelectionState": "ScriptCall", "selectedTask": "BrioActionScriptCall", "ScriptName": "Loop"}]},
    {"id": 2, "name": "Fine", "components": [
      {"type": "BrioAction", "SelectionState": 6, "selectedTask": "AddCoins", "ScriptName": "Pay"}]}
  ]})");
  content.writeScene("BadEnum", R"({"objects": [
    {"id": 1, "name": "Broken", "components": [{"type": "BrioAction", "selectedTask": "Explode"}]}]})");
  content.writeScene("BadNumber", R"({"objects": [
    {"id": 1, "name": "Broken", "components": [{"type": "BrioAction", "findMethod": 5}]}]})");
  test::GameWorld w(content.path());
  {
    log::Capture logged;
    ASSERT_TRUE(w.load("Actions"));
    // The load succeeds but replaces the script name, so a call to "Loop" no longer reaches this
    // action. "Fine" keeps its name and causes no message.
    EXPECT_EQ(w.scene().find("Looper")->get<BrioAction>()->ScriptName, "Dual Script Call Wont Work");
    EXPECT_EQ(w.scene().find("Fine")->get<BrioAction>()->ScriptName, "Pay");
    EXPECT_TRUE(logged.contains("Actions.json: object \"Looper\" (id 1): BrioAction: ScriptName set to \"Dual Script Call Wont Work\""));
    EXPECT_FALSE(logged.contains("\"Fine\""));
  }
  // A wrong enum value makes the whole load fail, whether it is given as text or as a number. The
  // scene loaded before stays active, so the name is still "Actions" after both attempts.
  for (const char* bad : {"BadEnum", "BadNumber"}) {
    log::Capture logged;
    EXPECT_FALSE(w.load(bad));
    EXPECT_EQ(w.scene().name(), "Actions") << "the running scene stays";
    // The message gives the file, the object, its id and the component, so that the faulty entry
    // can be found in the scene file.
    EXPECT_TRUE(logged.contains(std::string(bad) + ".json: object \"Broken\" (id 1): BrioAction.")) << logged.text();
  }
  // A new capture for the exact wording, which names the field and repeats the rejected value:
  // quoted for text, bare for a number.
  log::Capture logged;
  w.load("BadEnum");
  EXPECT_TRUE(logged.contains("BrioAction.selectedTask: \"Explode\" is not one of the values of this field"));
  w.load("BadNumber");
  EXPECT_TRUE(logged.contains("BrioAction.findMethod: 5 is not one of the values of this field"));
}

}  // namespace
}  // namespace brio
