/*
 * Covers the shared helpers and the Brio base class. The helper tests pin down range remapping,
 * hierarchy search, random picking, shuffling and a delayed callback. The Brio tests raise or
 * record the static events through which components talk: button releases reach OnButtonClick
 * while the object is active, sound calls send out a clip name, and an ad check asks listeners to
 * write their answer back into the component. Those events outlive each test, so local listeners
 * unsubscribe before they go away.
 */
#include "core/Brio.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/BrioButton.h"
#include "core/BrioHelper.h"
#include "core/Extensions.h"
#include "fixture/game_world.h"

namespace brio {
namespace {

TEST(Extensions, RemapClampsFrom1FirstAndTo1Second) {
  struct Case {
    float value, from1, to1, from2, to2;
    bool clamped;
    float expected;
  };
  // Clamping tests the lower bound first and skips the upper test if it applied. With from1 =
  // 0.557 and to1 = 0.357, an input of 0.4 is below from1 and becomes from1, giving -2. An input
  // equal to from1 passes that test, exceeds to1 and becomes to1, giving -8.39.
  const Case cases[] = {
      {3, 0, 6, 0, 1, false, 0.5f},
      {9, 0, 6, 0, 1, false, 1.5f},
      {9, 0, 6, 0, 1, true, 1.0f},
      {-3, 0, 6, 0, 1, true, 0.0f},
      // from1 > to1: every input collapses to one end.
      {0.4f, 0.5570266f, 0.3569999f, -2, -8.39f, true, -2.0f},
      {0.5f, 0.5570266f, 0.3569999f, -2, -8.39f, true, -2.0f},
      {0.5570266f, 0.5570266f, 0.3569999f, -2, -8.39f, true, -8.39f},
      {0.6f, 0.5570266f, 0.3569999f, -2, -8.39f, true, -8.39f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(Extensions::Remap(c.value, c.from1, c.to1, c.from2, c.to2, c.clamped), c.expected)
        << "value " << c.value;
  }
}

TEST(Extensions, SearchIsDepthFirstPreOrder) {
  test::GameWorld w;
  Scene& s = w.scene();
  SceneObject& root = s.create("root");
  SceneObject& a = s.create("a");
  // Two objects share the name "x": this one lies two levels down under the first child, the other
  // directly under the root. A breadth-first search would return the shallower one, so the pair
  // tells the two orders apart.
  SceneObject& deep = s.create("x");
  SceneObject& b = s.create("x");
  a.transform().setParent(&root.transform());
  deep.transform().setParent(&a.transform());
  b.transform().setParent(&root.transform());
  EXPECT_EQ(Extensions::Search(&root.transform(), "x"), &deep.transform());
  // The starting transform is itself a candidate.
  EXPECT_EQ(Extensions::Search(&root.transform(), "root"), &root.transform());
  EXPECT_EQ(Extensions::Search(&root.transform(), "missing"), nullptr);
}

TEST(BrioHelper, GetOneFromArrayNeverPicksTheLast) {
  test::GameWorld w;
  std::vector<Ref<SceneObject>> objects;
  for (const char* n : {"a", "b", "c", "d"}) objects.emplace_back(&w.scene().create(n));
  Random& random = w.world().random();
  std::vector<int> seen(4, 0);
  // With 400 draws among three reachable elements, missing one of them by chance is practically
  // impossible.
  for (int i = 0; i < 400; ++i) {
    Ref<SceneObject> picked = BrioHelper::GetOneFromArray(objects, random);
    for (size_t k = 0; k < objects.size(); ++k) seen[k] += picked == objects[k] ? 1 : 0;
  }
  EXPECT_GT(seen[0], 0);
  EXPECT_GT(seen[1], 0);
  EXPECT_GT(seen[2], 0);
  EXPECT_EQ(seen[3], 0);

  std::vector<Ref<SceneObject>> two(objects.begin(), objects.begin() + 2);
  std::vector<Ref<SceneObject>> one(objects.begin(), objects.begin() + 1);
  for (int i = 0; i < 50; ++i) {
    // Leaving out the last of two elements leaves a single choice, so the first is returned each
    // time. A list of one is the exception to the rule: its sole element, though last, is still
    // returned.
    EXPECT_EQ(BrioHelper::GetOneFromArray(two, random), objects[0]);
    EXPECT_EQ(BrioHelper::GetOneFromArray(one, random), objects[0]);
  }
}

// The texture overload (a scenery randomiser's) follows the same rule.
TEST(BrioHelper, GetOneFromArrayOfTexturesNeverPicksTheLast) {
  test::GameWorld w;
  Random& random = w.world().random();
  const std::vector<AssetRef> textures{{"texture", "Grass"}, {"texture", "Sand"}, {"texture", "Rock"}};
  std::vector<int> seen(3, 0);
  for (int i = 0; i < 300; ++i) {
    AssetRef picked = BrioHelper::GetOneFromArray(textures, random);
    for (size_t k = 0; k < textures.size(); ++k) seen[k] += picked == textures[k] ? 1 : 0;
  }
  EXPECT_GT(seen[0], 0);
  EXPECT_GT(seen[1], 0);
  EXPECT_EQ(seen[2], 0);
  const std::vector<AssetRef> one{textures[1]};
  for (int i = 0; i < 20; ++i) EXPECT_EQ(BrioHelper::GetOneFromArray(one, random), textures[1]);
}

TEST(BrioHelper, RandomizeListKeepsEveryElement) {
  test::GameWorld w;
  std::vector<Ref<SceneObject>> objects;
  // Eight elements have 40320 orders, so a shuffle is very unlikely to give back the starting one,
  // which the inequality below relies on.
  for (const char* name : {"a", "b", "c", "d", "e", "f", "g", "h"}) objects.emplace_back(&w.scene().create(name));
  std::vector<Ref<SceneObject>> shuffled = objects;
  BrioHelper::randomizeList(shuffled, w.world().random());
  EXPECT_NE(shuffled, objects);
  for (const auto& o : objects) EXPECT_EQ(std::count(shuffled.begin(), shuffled.end(), o), 1);
}

struct Waiter : Behaviour {
  int fired = 0;
  // The callback captures this, so the routine must not outlive the component; starting it on the
  // component ties the two together.
  void begin(float seconds) { startRoutine(BrioHelper::waitThenCallback(seconds, [this] { ++fired; })); }
};

TEST(BrioHelper, WaitThenCallbackCountsScaledTimeAndStallsWhilePaused) {
  test::GameWorld w;
  auto* waiter = w.scene().create("waiter").add<Waiter>();
  w.world().time().setTimeScale(0);
  waiter->begin(1);
  w.frames(200);
  EXPECT_EQ(waiter->fired, 0);
  w.world().time().setTimeScale(1);
  // At 50 frames a second, 49 frames make 0.98 s; the fiftieth completes the second. The 200
  // paused frames added nothing to the wait.
  w.frames(49);
  EXPECT_EQ(waiter->fired, 0);
  w.frames(1);
  EXPECT_EQ(waiter->fired, 1);
  w.frames(100);
  EXPECT_EQ(waiter->fired, 1);
}

TEST(BrioHelper, WaitThenCallbackEndsWithItsObject) {
  test::GameWorld w;
  SceneObject& o = w.scene().create("waiter");
  auto* waiter = o.add<Waiter>();
  waiter->begin(0.5f);
  w.frames(10);
  // Deactivation drops the routine, and reactivation does not resume it. The 50 frames that follow
  // last 1 s, well beyond the 0.5 s wait.
  o.setActive(false);
  o.setActive(true);
  w.frames(50);
  EXPECT_EQ(waiter->fired, 0);
}

// Does not subscribe to anything itself, so a recorded click shows that the base class did.
struct Listener : Brio {
  std::vector<std::string> clicks;
  void OnButtonClick(const Sender& obj, const EventArgs&) override { clicks.push_back(obj.toText()); }
};

TEST(Brio, HearsEachButtonReleaseOnceAcrossReactivation) {
  test::GameWorld w;
  SceneObject& o = w.scene().create("screen");
  auto* listener = o.add<Listener>();
  o.setActive(false);
  // Raised while the object is inactive and so not heard. The same text is raised again below, and
  // a single entry shows both this silence and that reactivation did not subscribe twice.
  BrioButton::buttonUp.raise(Sender("Play"), {});
  o.setActive(true);
  BrioButton::buttonUp.raise(Sender("Play"), {});
  BrioButton::buttonDown.raise(Sender("Pause"), {});
  EXPECT_EQ(listener->clicks, std::vector<std::string>{"Play"});
}

struct SoundRequests {
  using Request = std::pair<std::string, std::string>;
  // The three handlers share one list, so the order of requests across the different events is
  // checked too.
  std::vector<Request> seen;
  void single(const Sender& s, const EventArgs&) { seen.emplace_back("one-shot", s.toText()); }
  void loop(const Sender& s, const EventArgs&) { seen.emplace_back("loop", s.toText()); }
  void stop(const Sender& s, const EventArgs&) { seen.emplace_back("stop", s.toText()); }
};

TEST(Brio, SoundRequestsTravelTheBusWithTheClipName) {
  test::GameWorld w;
  auto* b = w.scene().create("bike").add<Listener>();
  SoundRequests r;
  BrioEvents::PlaySingleShotSound.subscribe(&r, &SoundRequests::single);
  BrioEvents::PlayLoopSound.subscribe(&r, &SoundRequests::loop);
  BrioEvents::StopLoopSound.subscribe(&r, &SoundRequests::stop);
  b->PlayerSingleShotSound("ObstacleHit");
  b->PlayLoopSpound("EngineSound");
  b->StopLoopSpound("EngineSound");
  BrioEvents::PlaySingleShotSound.unsubscribe(&r, &SoundRequests::single);
  BrioEvents::PlayLoopSound.unsubscribe(&r, &SoundRequests::loop);
  BrioEvents::StopLoopSound.unsubscribe(&r, &SoundRequests::stop);
  EXPECT_EQ(r.seen, (std::vector<SoundRequests::Request>{
                        {"one-shot", "ObstacleHit"}, {"loop", "EngineSound"}, {"stop", "EngineSound"}}));
}

struct VideoAnswer {
  bool answer = true;
  void check(const Sender& s, const EventArgs&) {
    // The answer goes back through the component that sent the request; a sender that is not a
    // Brio is ignored.
    if (auto* b = dynamic_cast<Brio*>(s.component().get())) b->IsVideoAdAvailable(answer);
  }
};

TEST(Brio, CheckAdKeepsTheStoredAnswerWithoutListeners) {
  test::GameWorld w;
  auto* b = w.scene().create("offer").add<Listener>();
  // Without listeners CheckAd returns the stored flag, false at first and then whatever the setter
  // was last given.
  EXPECT_FALSE(b->CheckAd());
  b->IsVideoAdAvailable(true);
  EXPECT_TRUE(b->CheckAd());
  EXPECT_TRUE(b->IsVideoAdAvailable());

  VideoAnswer no{false};
  BrioEvents::CheckIfVideoAvailable.subscribe(&no, &VideoAnswer::check);
  // The listener writes its answer while CheckAd is raising the event, so the result is already
  // the new one and replaces the true stored above.
  EXPECT_FALSE(b->CheckAd());
  no.answer = true;
  EXPECT_TRUE(b->CheckAd());
  BrioEvents::CheckIfVideoAvailable.unsubscribe(&no, &VideoAnswer::check);
}

}  // namespace
}  // namespace brio
