// The object spawner and the simple pool.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hazards/ObjectCreatorOnScene.h"
#include "hazards/PoolManager.h"
#include "platform/log.h"
#include "tests/hazards/hazard_scene.h"

namespace brio {
namespace {

// Answers "REBUILD" so a test can see which copies were taken from the pool again.
class RebuildCounter : public Behaviour {
 public:
  // Goes up once for each REBUILD call. Each pooled copy carries its own counter, so a copy placed
  // once and then reused reads 2.
  int rebuilds = 0;
  void REBUILD() { ++rebuilds; }
  // Makes the method reachable by its text name. The tests never call REBUILD themselves, so a
  // count above zero shows that the call came through that name.
  static void describe(Describe<RebuildCounter>& d) { d.method("REBUILD", &RebuildCounter::REBUILD); }
};

// The rig shared by the spawner tests: an owner whose travel triggers placements, a reference
// point that moves on with them, and the holder of the creator. Tests change the creator's
// settings after construction and before start(), because the holder stays inactive until then.
struct Spawner {
  test::HazardWorld h;
  SceneObject& owner;
  SceneObject& reference;
  SceneObject& holder;
  ObjectCreatorOnScene* creator;

  // Builds a creator with `easy` templates, each with an End child. `ownerAt` places the owner
  // before anything is measured, and `withOwner` false leaves it without the Player tag, so that
  // the creator's search for it fails.
  explicit Spawner(int easy, Vec3 ownerAt = {}, bool withOwner = true)
      : owner(h.object("Rider", ownerAt)), reference(h.object("Reference")), holder(h.object("Spawner")) {
    Registry::instance().add<RebuildCounter>("RebuildCounter");
    if (withOwner) owner.setTag("Player");
    owner.setActive(true);
    // The holder hangs below the reference point, and both stand at the origin, so the first
    // offset of 10 gives a world x of 10.
    holder.transform().setParent(&reference.transform());
    creator = holder.add<ObjectCreatorOnScene>();
    for (int i = 0; i < easy; ++i) creator->EasyObjects.emplace_back(&piece("Easy_" + std::to_string(i)));
    creator->DistanceToCreate = 20;
    // Far beyond any distance used in these tests, so the stop rule never interferes with the
    // counts.
    creator->DistanceToStopCreating = 1e6f;
    creator->OffsetPosition_X = 10;
    // Off by default so that a test counts only the placements it causes itself; tests of the
    // start batch turn it on again before start().
    creator->CanStartCreatingObjectsAtStart = false;
    reference.setActive(true);
  }
  // A template with an "End" child 8 m along.
  SceneObject& piece(const std::string& name, bool withEnd = true) {
    // Created in the template store and not in the scene, so placed(), which walks the scene's
    // objects, does not meet the templates themselves.
    SceneObject& t = h.templateObject(name);
    t.add<RebuildCounter>();
    // `withEnd` false gives a template that cannot be chained, which the EndObjectPosition failure
    // case needs.
    if (withEnd) {
      SceneObject& end = h.w.world().templates().store().create("End");
      end.transform().setParent(&t.transform());
      end.transform().setLocalPosition({8, 0, 0});
    }
    return t;
  }
  // Activation comes last, once all settings are in, and one frame then lets the start-up work run
  // before the test looks at the result.
  void start() {
    holder.setActive(true);
    h.frames(1);
  }
  // Placed copies, oldest first by the number in their names.
  std::vector<SceneObject*> placed() {
    std::vector<SceneObject*> out;
    // Walks the scene in its own order, without sorting. Destroyed objects can still be in the
    // list, so they are skipped by their flag. The prefix test includes the underscore, which
    // keeps out the holder, named plain "Spawner".
    for (const auto& o : h.w.scene().objects()) {
      if (!o->destroyed() && o->name().rfind("Spawner_", 0) == 0) out.push_back(o.get());
    }
    return out;
  }
};

// Eight templates give a pool of 8 − 1 = 7 copies. The start batch of 7 uses each copy once, so
// the eighth placement has to take the oldest one again.
TEST(ObjectCreatorOnScene, EightEasyTemplatesMakeSevenPoolCopiesThenReuseTheFirst) {
  Spawner s(8);
  s.creator->CreateObjectsOnStartCount = 7;
  s.creator->CanStartCreatingObjectsAtStart = true;
  s.start();
  ASSERT_EQ(s.creator->poolList.size(), 7u);
  // Taken before the next placement, because reuse moves this copy from the front of the list to
  // the back.
  Ref<SceneObject> first = s.creator->poolList.front();
  EXPECT_EQ(first->name(), "Spawner_1");
  EXPECT_EQ(first->transform().position().x, 10);
  s.creator->CreateObject();
  EXPECT_EQ(s.creator->poolList.size(), 7u) << "no eighth copy: the last template stays out of the pool";
  EXPECT_EQ(s.creator->poolList.back().get(), first.get()) << "the oldest goes to the back";
  EXPECT_EQ(first->name(), "Spawner_8");
  // Each placement goes 10 further than the one before: the first at 10, the eighth at 8 × 10 =
  // 80. The reference point has moved to the same place.
  EXPECT_EQ(first->transform().position().x, 80) << "moved on by the offset";
  EXPECT_EQ(s.reference.transform().position().x, 80);
  EXPECT_EQ(first->get<RebuildCounter>()->rebuilds, 2) << "told to rebuild when made and when reused";
  EXPECT_EQ(s.creator->CreatedObjCount, 8);
}

// The owner travels 25, more than the trigger distance of 20, so one placement is due in each
// case. It happens at scale 1 but not at 0.5 or 0.
TEST(ObjectCreatorOnScene, NothingIsPlacedUnlessTimeRunsAtNormalSpeed) {
  struct Case {
    float scale;
    int placed;
  };
  for (const Case& c : {Case{1, 1}, Case{0.5f, 0}, Case{0, 0}}) {
    Spawner s(6);
    s.start();
    s.h.w.world().time().setTimeScale(c.scale);
    // Moved only after start(), so that the 25 counts as travel from the origin.
    s.owner.transform().setPosition({25, 0, 0});
    // Four frames of 0.02 s still give 0.04 s of game time at half speed, enough for a physics
    // step to measure the travel.
    s.h.frames(4);
    EXPECT_EQ(s.creator->CreatedObjCount, c.placed) << "time scale " << c.scale;
    if (c.scale > 0) {
      EXPECT_EQ(s.creator->lastCheckedPosition().x, 25) << "the travel is measured all the same, scale " << c.scale;
    } else {
      s.creator->CreateObject();  // no physics step runs while paused; a direct call places nothing either
      EXPECT_EQ(s.creator->CreatedObjCount, 0);
    }
  }
}

// The checked position starts at the origin, so an owner that merely stands at x 21 already counts
// as having travelled 21 > 20, while one at 19 does not.
TEST(ObjectCreatorOnScene, AnOwnerFartherThanTheTriggerDistanceFromTheOriginPlacesAtOnce) {
  struct Case {
    float ownerX;
    int placed;
  };
  for (const Case& c : {Case{50, 1}, Case{19, 0}, Case{21, 1}}) {
    Spawner s(6, {c.ownerX, 0, 0});
    s.start();
    s.h.frames(1);
    EXPECT_EQ(s.creator->CreatedObjCount, c.placed) << "owner at x " << c.ownerX;
    // The checked position jumps to the owner when a placement is made and otherwise stays at 0.
    // The jump is why x 50 gives one placement and not two, although 50 is more than twice the
    // distance of 20.
    EXPECT_EQ(s.creator->lastCheckedPosition().x, c.placed ? c.ownerX : 0);
  }
}

// The target z is the owner's z plus the offset of 5, and 100 more if that lies below the previous
// placement's z + 10.
TEST(ObjectCreatorOnScene, FromPlayerPushesAClosePlacementAHundredFurther) {
  Spawner s(6);
  s.creator->currentSelection = ReferencePoint::FromPlayer;
  s.creator->SelectedGenType = Generationtype::NewObjectEveryTime;
  // High enough to keep all 12 copies in the list, so they can be looked up by index below.
  s.creator->DestroyCountLimit = 100;
  s.creator->OffsetPosition_X = 0;
  // Not zero on purpose: the check that the target's y is 0 shows that this offset is not applied
  // in FromPlayer mode.
  s.creator->OffsetPosition_Y = 3;
  s.creator->OffsetPosition_Z = 5;
  s.start();
  struct Step {
    float ownerZ, placedZ;
  };
  // Previous placement z + 10 is the limit: below it, 100 more.
  for (const Step& step : {Step{0, 105}, Step{200, 205}, Step{210, 215}, Step{219, 324}}) {
    // The four steps: 0 + 5 = 5 is below 10, so 105. 200 + 5 = 205 is past 115 and stays. 210 + 5
    // = 215 equals the limit of 215 and stays. 219 + 5 = 224 is below 225, so 324.
    s.owner.transform().setPosition({0, 0, step.ownerZ});
    s.creator->CreateObject();
    EXPECT_EQ(s.creator->TargetPoint.z, step.placedZ) << "owner at z " << step.ownerZ;
    EXPECT_EQ(s.creator->TargetPoint.y, 0) << "always on the ground";
  }
  // Each placement is three fresh copies: at the point, then 90 to either side; the last is named.
  ASSERT_EQ(s.creator->DestroyList.size(), 12u);
  // The fourth placement fills indexes 9 to 11: the centre, then the right and the left copy. The
  // name ends in 4 because it counts placements, not copies.
  SceneObject& right = *s.creator->DestroyList[10];
  SceneObject& left = *s.creator->DestroyList[11];
  EXPECT_EQ(right.transform().position().x, 90);
  EXPECT_EQ(left.transform().position().x, -90);
  EXPECT_EQ(left.name(), "Spawner_4");
}

// With the limit left at its default, three copies are kept. The fourth placement takes the oldest
// off the list at once, but the object itself is destroyed only 4 s later.
TEST(ObjectCreatorOnScene, FreshCopiesBeyondTheLimitGoAfterTheDelay) {
  Spawner s(6);
  s.creator->SelectedGenType = Generationtype::NewObjectEveryTime;
  s.start();
  for (int i = 0; i < 3; ++i) s.creator->CreateObject();
  // The reference turns false once its object is destroyed, so it can be tested later without
  // touching a dead object.
  Ref<SceneObject> first = s.creator->DestroyList.front();
  s.creator->CreateObject();
  EXPECT_EQ(s.creator->DestroyList.size(), 3u);
  EXPECT_NE(s.creator->DestroyList.front().get(), first.get());
  // 3.9 s and then 0.2 s put the two checks on either side of the 4 s delay, at 3.9 s and 4.1 s.
  s.h.seconds(3.9);
  EXPECT_TRUE(first) << "still there before the 4 s delay";
  s.h.seconds(0.2);
  EXPECT_FALSE(first);
  EXPECT_EQ(s.placed().size(), 3u);
}

// Each piece starts where the End of the one before it lies, 8 m along: from 2 the pieces stand at
// 2, 10 and 18, and the reference point finishes at 26.
TEST(ObjectCreatorOnScene, EndObjectPositionChainsPiecesEndToStart) {
  Spawner s(6);
  s.creator->currentSelection = ReferencePoint::EndObjectPosition;
  s.creator->RandomizeLastValueForY_negative = -1;
  s.creator->RandomizeLastValueForY_positive = 1;
  // The factor of 0 cancels the random spread of −1 to 1, so the positions can be compared exactly
  // with y 0.
  s.creator->Y_multipler = 0;  // a spread, multiplied away
  s.reference.transform().setPosition({2, 0, 0});
  s.start();
  for (int i = 0; i < 3; ++i) s.creator->CreateObject();
  std::vector<SceneObject*> pieces = s.placed();
  ASSERT_EQ(pieces.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(pieces[i]->transform().position(), Vec3(2 + 8.0f * i, 0, 0));
  EXPECT_EQ(s.reference.transform().position().x, 26);
}

// At the switch time the five easy templates move into the hard list, which then holds 3 + 5 = 8
// and is the list in use.
TEST(ObjectCreatorOnScene, AfterTheSwitchTimeTheHardTemplatesJoinTheEasyOnes) {
  log::Capture log;
  Spawner s(5);
  for (int i = 0; i < 3; ++i) s.creator->HardObjects.emplace_back(&s.piece("Hard_" + std::to_string(i)));
  s.creator->SwitchObjectTime = 2;
  s.start();
  // start() has already run one frame, so this check falls at about 1.92 s, and the next at about
  // 2.12 s, past the switch time of 2 s.
  s.h.seconds(1.9);
  EXPECT_FALSE(log.contains("Switched to Hard objects"));
  // Compares addresses, not contents: AllObjects() must give back the list itself, so a change to
  // the list is seen through it.
  EXPECT_EQ(&s.creator->AllObjects(), &s.creator->EasyObjects) << "the easy list itself, not a copy";
  s.h.seconds(0.2);
  EXPECT_TRUE(log.contains("Switched to Hard objects"));
  EXPECT_TRUE(s.creator->EasyObjects.empty());
  EXPECT_EQ(&s.creator->AllObjects(), &s.creator->HardObjects);
  ASSERT_EQ(s.creator->AllObjects().size(), 8u);
  int easy = 0;
  // Each comparison adds 1 or 0, so the sum counts the easy templates that arrived in the combined
  // list.
  for (const auto& t : s.creator->AllObjects()) easy += t->name().rfind("Easy_", 0) == 0;
  EXPECT_EQ(easy, 5);
}

TEST(ObjectCreatorOnScene, FewTemplatesAndAMissingOwnerAreReported) {
  {
    log::Capture log;
    // Four is below the required "more than 5", which is only reported: the creator goes on and
    // the direct call still places an object.
    Spawner s(4);
    s.start();
    EXPECT_TRUE(log.contains("the object list must hold more than 5 entries, it holds 4"));
    s.creator->CreateObject();
    EXPECT_EQ(s.creator->CreatedObjCount, 1) << "it works with what it has";
  }
  {
    log::Capture log;
    // The owner stands at x 50, past the trigger distance, and a start batch of 3 is requested, so
    // both routes would place something if the missing tag did not prevent it.
    Spawner s(6, {50, 0, 0}, false);
    s.creator->ObjectName = "TrackPieces";
    s.creator->CanStartCreatingObjectsAtStart = true;
    s.creator->CreateObjectsOnStartCount = 3;
    s.start();
    s.h.frames(5);
    // The creator's name follows the message directly, with no space between; the expected text
    // depends on that.
    EXPECT_TRUE(log.contains("UNABLE TO FIND PLAYER FOR OBJECT CREATORTrackPieces"));
    EXPECT_EQ(s.creator->CreatedObjCount, 0);
    EXPECT_TRUE(s.placed().empty());
  }
}

TEST(ObjectCreatorOnScene, BadTemplatesAreLoggedAndNothingIsPlaced) {
  {
    log::Capture log;
    // With no templates, both routes are tried: the start batch of 2, and then a travel of 100 by
    // the owner.
    Spawner s(0);
    s.creator->CanStartCreatingObjectsAtStart = true;
    s.creator->CreateObjectsOnStartCount = 2;
    s.start();
    s.owner.transform().setPosition({100, 0, 0});
    s.h.frames(3);
    EXPECT_TRUE(log.contains("ObjectCreatorOnScene on Spawner: there are no templates to place; nothing is placed"));
    EXPECT_EQ(s.creator->CreatedObjCount, 0);
    EXPECT_TRUE(s.placed().empty());
  }
  {
    log::Capture log;
    Spawner s(0);
    // Six templates pass the size check, so the missing End child is the only reason left for
    // refusing a placement.
    for (int i = 0; i < 6; ++i) s.creator->EasyObjects.emplace_back(&s.piece("NoEnd_" + std::to_string(i), false));
    s.creator->currentSelection = ReferencePoint::EndObjectPosition;
    s.reference.transform().setPosition({3, 0, 0});
    s.start();
    s.creator->CreateObject();
    s.creator->CreateObject();
    EXPECT_TRUE(log.contains("has no child named End; it is not placed"));
    EXPECT_EQ(s.creator->CreatedObjCount, 0);
    EXPECT_EQ(s.reference.transform().position().x, 3) << "the reference point stays";
    // The refused copies stay in the pool but inactive, so a piece that could not be placed does
    // not show in the scene.
    for (const auto& copy : s.creator->poolList) EXPECT_FALSE(copy->activeSelf());
  }
  {
    log::Capture log;
    // One template makes a pool of 1 − 1 = 0 copies, so even a direct call has nothing to take.
    Spawner s(1);
    s.start();
    s.creator->CreateObject();
    EXPECT_TRUE(log.contains("the pool is empty (a pool needs at least 2 templates); nothing is placed"));
    EXPECT_EQ(s.creator->CreatedObjCount, 0);
  }
}

// A count of 4 makes 3 copies: requests 0, 1 and 2 hand out different places in the round, request
// 3 gives the first copy again and request 4 the second.
TEST(PoolManager, HoldsOneCopyFewerThanItsCountAndHandsThemOutInTurn) {
  for (int count : {4, 30}) {
    test::HazardWorld h;
    SceneObject& prefab = h.templateObject("Bullet");
    SceneObject& poolObject = h.object("Pool");
    auto* pool = poolObject.add<PoolManager>();
    pool->Prefab = Ref<SceneObject>(&prefab);
    pool->NameToAppend = "Shot";
    pool->NoOfObjectsToBeCreated = count;
    poolObject.setActive(true);
    std::vector<SceneObject*> handed;
    // Two requests more than there are copies, which shows that the round goes on in the same
    // order after it wraps.
    for (int i = 0; i < count + 1; ++i) handed.push_back(pool->GetBulletObject());
    ASSERT_EQ(pool->AllObjects.size(), static_cast<size_t>(count - 1));
    EXPECT_EQ(handed[count - 1], handed[0]) << "after " << count - 1 << " copies the first comes round again";
    EXPECT_EQ(handed[count], handed[1]);
    EXPECT_EQ(handed[0]->name(), "Shot");
    EXPECT_EQ(handed[0]->transform().parent(), &poolObject.transform());
    EXPECT_TRUE(handed[0]->activeSelf());
  }
}

// The missing prefab is reported first. With a prefab set, a count of 1 leaves 1 − 1 = 0 copies,
// which has its own message. Both cases return null, so a caller has to check the result.
TEST(PoolManager, WithoutAPrefabOrRoomItSaysSoAndHandsOutNothing) {
  test::HazardWorld h;
  log::Capture log;
  SceneObject& poolObject = h.object("Pool");
  auto* pool = poolObject.add<PoolManager>();
  poolObject.setActive(true);
  EXPECT_EQ(pool->GetBulletObject(), nullptr);
  EXPECT_TRUE(log.contains("PoolManager on Pool: no Prefab is set; nothing to hand out"));
  pool->NoOfObjectsToBeCreated = 1;
  pool->Prefab = Ref<SceneObject>(&h.templateObject("Bullet"));
  EXPECT_EQ(pool->GetBulletObject(), nullptr);
  EXPECT_TRUE(log.contains("the pool holds no objects (NoOfObjectsToBeCreated is 1)"));
}

}  // namespace
}  // namespace brio
