/*
 * Spawns level pieces as a tagged owner moves. Activation shuffles the easy templates and
 * schedules the switch to the hard list; the start callback finds the owner and may place a first
 * batch; after that each physics step measures the owner's travel and calls CreateObject when it
 * is large enough. CreateObject takes an object from the pool or makes a fresh copy, then
 * positions it by the chosen reference rule. Both sources share instantiationCount as their place
 * in the current template list.
 */
#include "hazards/ObjectCreatorOnScene.h"

#include <utility>

#include "core/BrioHelper.h"
#include "platform/log.h"
#include "platform/world.h"

namespace brio {

void ObjectCreatorOnScene::describe(Describe<ObjectCreatorOnScene>& d) {
  using T = ObjectCreatorOnScene;
  d.field("EasyObjects", &T::EasyObjects)
      .field("HardObjects", &T::HardObjects)
      .field("SwitchObjectTime", &T::SwitchObjectTime)
      .field("SelectedGenType", &T::SelectedGenType)
      .field("OwerTag", &T::OwerTag)
      .field("ObjectName", &T::ObjectName)
      .field("currentSelection", &T::currentSelection)
      .field("TargetPoint", &T::TargetPoint)
      .field("DistanceToCreate", &T::DistanceToCreate)
      .field("DistanceToStopCreating", &T::DistanceToStopCreating)
      .field("startAtCreationTime", &T::startAtCreationTime)
      .field("TimeDifferenceBetweenEachCreation", &T::TimeDifferenceBetweenEachCreation)
      .field("RandomizeOffsetAxis", &T::RandomizeOffsetAxis)
      .field("RandomizeLastValueForX_negative", &T::RandomizeLastValueForX_negative)
      .field("RandomizeLastValueForX_positive", &T::RandomizeLastValueForX_positive)
      .field("X_multipler", &T::X_multipler)
      .field("RandomizeLastValueForY_negative", &T::RandomizeLastValueForY_negative)
      .field("RandomizeLastValueForY_positive", &T::RandomizeLastValueForY_positive)
      .field("Y_multipler", &T::Y_multipler)
      .field("RandomizeLastValueForZ_negative", &T::RandomizeLastValueForZ_negative)
      .field("RandomizeLastValueForZ_positive", &T::RandomizeLastValueForZ_positive)
      .field("Z_multipler", &T::Z_multipler)
      .field("CanStartCreatingObjectsAtStart", &T::CanStartCreatingObjectsAtStart)
      .field("CreateObjectsOnStartCount", &T::CreateObjectsOnStartCount)
      .field("stopCreatingSortByWorld", &T::stopCreatingSortByWorld)
      .field("OffsetPosition_X", &T::OffsetPosition_X)
      .field("OffsetPosition_Y", &T::OffsetPosition_Y)
      .field("OffsetPosition_Z", &T::OffsetPosition_Z)
      .field("multiply_OffsetPosition_X", &T::multiply_OffsetPosition_X)
      .field("multiply_OffsetPosition_Y", &T::multiply_OffsetPosition_Y)
      .field("multiply_OffsetPosition_Z", &T::multiply_OffsetPosition_Z)
      .field("CreatedObjCount", &T::CreatedObjCount)
      .field("poolList", &T::poolList)
      .field("DestroyList", &T::DestroyList)
      .field("DestroyCountLimit", &T::DestroyCountLimit)
      .field("DestroyDelayTime", &T::DestroyDelayTime)
      .method("StartCreatingObjects", &T::StartCreatingObjects)
      .method("StopCreating", &T::StopCreating)
      .method("CreateObject", &T::CreateObject);
}

// The insert reports whether the text is new, so each distinct line is logged once per spawner.
// Without this, a faulty setup would log again at every placement.
void ObjectCreatorOnScene::complainOnce(const std::string& line) {
  if (complaints_.insert(line).second) log::error(line);
}

void ObjectCreatorOnScene::randomizeList(std::vector<Ref<SceneObject>>& list) {
  BrioHelper::randomizeList(list, world().random());
}

void ObjectCreatorOnScene::onActivate() {
  // This points at the member and copies nothing, so the shuffle below works on EasyObjects
  // itself.
  AllObjects_ = &EasyObjects;
  startRoutine(BrioHelper::waitThenCallback(static_cast<float>(SwitchObjectTime), [this] { switchToHard(); }));
  randomizeList(AllObjects());
}

void ObjectCreatorOnScene::switchToHard() {
  log::info("Switched to Hard objects");
  AllObjects_ = &HardObjects;
  // The easy templates join the hard ones before the shuffle, so the two kinds come out mixed.
  for (const Ref<SceneObject>& easy : EasyObjects) HardObjects.push_back(easy);
  randomizeList(AllObjects());
  // The index counted through the easy list and must restart for the merged one. In pool mode this
  // also lets new copies be made again: 5 easy and 6 hard templates allow 10 more, which join the
  // copies already in poolList.
  instantiationCount = 0;
  // Clearing comes last because the loop above reads this list; AllObjects_ already points at
  // HardObjects.
  EasyObjects.clear();
}

void ObjectCreatorOnScene::onStart() {
  CreatedObjCount = 0;
  if (AllObjects().size() < 5) {
    log::error("ObjectCreatorOnScene on " + object().name() + ": the object list must hold more than 5 entries, it holds " +
               std::to_string(AllObjects().size()));
  }
  SceneObject* owner = object().scene().findWithTag(OwerTag);
  Owner = owner ? Ref<Transform>(&owner->transform()) : Ref<Transform>();
  if (!Owner) log::error("UNABLE TO FIND PLAYER FOR OBJECT CREATOR" + ObjectName);
  // This must follow the owner lookup, since CreateObject returns at once without an owner and the
  // first batch would be lost.
  if (CanStartCreatingObjectsAtStart) StartCreatingObjects();
}

void ObjectCreatorOnScene::StartCreatingObjects() {
  // Under the chained rules each call moves the parent on, so the batch forms a row. With the
  // parent and owner at z 0, OffsetPosition_Z 20 and a count of 3, the objects land at z 20, 40
  // and 60, provided the stop distance is at least 40.
  for (int32_t i = 0; i < CreateObjectsOnStartCount; ++i) CreateObject();
}

void ObjectCreatorOnScene::StopCreating() { log::info("Stopped creating for " + object().name()); }

void ObjectCreatorOnScene::onPhysicsStep() {
  if (!Owner) return;
  const Vec3 at = Owner->position();
  // This is the straight-line distance from the position at the last trigger, not the length of
  // the path. One step triggers at most one call however far the owner moved, and lastPos advances
  // even if that call places nothing.
  if ((at - lastPos).length() > DistanceToCreate) {
    CreateObject();
    lastPos = at;
  }
}

// Each axis draws between its two bounds and scales the result: bounds -2 and 3 with multiplier 10
// give -20 to 30. The draws are separate statements so that x, y and z take numbers from the
// shared generator in a fixed order.
Vec3 ObjectCreatorOnScene::randomSpread() {
  Random& r = world().random();
  float x = r.range(RandomizeLastValueForX_negative, RandomizeLastValueForX_positive) * static_cast<float>(X_multipler);
  float y = r.range(RandomizeLastValueForY_negative, RandomizeLastValueForY_positive) * static_cast<float>(Y_multipler);
  float z = r.range(RandomizeLastValueForZ_negative, RandomizeLastValueForZ_positive) * static_cast<float>(Z_multipler);
  return {x, y, z};
}

// Fills the pool first and recycles afterwards. With 5 templates the first 4 calls copy templates
// 0 to 3, and later calls reuse the copy handed out longest ago.
SceneObject* ObjectCreatorOnScene::fromPool() {
  std::vector<Ref<SceneObject>>& all = AllObjects();
  SceneObject* taken = nullptr;
  // The last template of the list never goes into the pool.
  if (instantiationCount < static_cast<int32_t>(all.size()) - 1) {
    const Ref<SceneObject>& original = all[static_cast<size_t>(instantiationCount)];
    // The index advances before the check, so a missing template costs one placement and does not
    // block those after it.
    ++instantiationCount;
    if (!original) {
      complainOnce("ObjectCreatorOnScene on " + object().name() + ": a template of the list is missing; that placement is skipped");
      return nullptr;
    }
    taken = &object().scene().instantiate(*original);
    poolList.emplace_back(taken);
  } else {
    while (!poolList.empty() && !poolList.front()) poolList.erase(poolList.begin());
    if (poolList.empty()) {
      complainOnce("ObjectCreatorOnScene on " + object().name() +
                   ": the pool is empty (a pool needs at least 2 templates); nothing is placed");
      return nullptr;
    }
    // Moving the front entry to the back keeps the list in order of last use. The reference is
    // copied first because the erase removes the entry it came from.
    Ref<SceneObject> oldest = poolList.front();
    poolList.erase(poolList.begin());
    poolList.push_back(oldest);
    taken = oldest.get();
  }
  // New copies get this message as well as recycled ones, before CreateObject activates and moves
  // them.
  taken->broadcastMessage("REBUILD");
  return taken;
}

// Walks the whole template list in a circle, the last entry included. The list must not be empty;
// CreateObject checks that before calling.
SceneObject* ObjectCreatorOnScene::freshCopy() {
  std::vector<Ref<SceneObject>>& all = AllObjects();
  // The list is public and may have become shorter since the last call, so the index is checked
  // before use as well as after the increment.
  if (instantiationCount >= static_cast<int32_t>(all.size())) instantiationCount = 0;
  const Ref<SceneObject>& original = all[static_cast<size_t>(instantiationCount)];
  if (++instantiationCount >= static_cast<int32_t>(all.size())) instantiationCount = 0;
  if (!original) {
    complainOnce("ObjectCreatorOnScene on " + object().name() + ": a template of the list is missing; that placement is skipped");
    return nullptr;
  }
  SceneObject& copy = object().scene().instantiate(*original);
  DestroyList.emplace_back(&copy);
  // With a limit of 3, the fourth copy pushes the first out of the list. That one stays in the
  // scene for DestroyDelayTime before it is destroyed.
  if (static_cast<int32_t>(DestroyList.size()) > DestroyCountLimit) {
    Ref<SceneObject> oldest = DestroyList.front();
    DestroyList.erase(DestroyList.begin());
    startRoutine(BrioHelper::waitThenCallback(DestroyDelayTime, [oldest] {
      // The object may have been destroyed by other means during the wait, so the reference is
      // tested again.
      if (oldest) oldest->scene().destroy(*oldest);
    }));
  }
  return &copy;
}

void ObjectCreatorOnScene::CreateObject() {
  // The time scale must be exactly 1, so nothing is placed during a pause or in slow motion.
  if (world().time().timeScale() != 1 || stopCreatingSortByWorld || stopCreating) return;
  if (!Owner) return;
  const std::string where = "ObjectCreatorOnScene on " + object().name();
  if (AllObjects().empty()) {
    complainOnce(where + ": there are no templates to place; nothing is placed");
    return;
  }
  const bool chained =
      currentSelection == ReferencePoint::lastObjectPostion || currentSelection == ReferencePoint::EndObjectPosition;
  Transform* parent = transform().parent();
  if (chained) {
    if (!parent) {
      complainOnce(where + ": the object has no parent to use as the reference point; nothing is placed");
      return;
    }
    // The parent marks the front end of the chain. Once it is too far from the owner, the call
    // ends before an object is taken, so neither the template index nor the pool order changes.
    if ((parent->position() - Owner->position()).length() > DistanceToStopCreating) return;
  }
  SceneObject* placed = SelectedGenType == Generationtype::poolBased ? fromPool() : freshCopy();
  // The source has already logged the reason.
  if (!placed) return;
  // A recycled object can be inactive, for instance after the missing End case below.
  placed->setActive(true);
  switch (currentSelection) {
    case ReferencePoint::lastObjectPostion:
      TargetPoint = parent->position() + Vec3{OffsetPosition_X, OffsetPosition_Y, OffsetPosition_Z};
      ++lastObjectCount;
      placed->transform().setPosition(TargetPoint);
      // The parent moves to the new object, so the next offset is counted from there.
      parent->setPosition(TargetPoint);
      break;
    case ReferencePoint::EndObjectPosition: {
      Transform* end = placed->transform().find("End");
      if (!end) {
        complainOnce(where + ": the template " + placed->name() + " has no child named End; it is not placed");
        placed->setActive(false);
        return;
      }
      TargetPoint = parent->position() + randomSpread();
      placed->transform().setPosition(TargetPoint);
      // The End child is read after the piece has moved, so this is its final place, where the
      // next piece will begin. With the parent at z 100, no spread and End 30 further along z, the
      // piece stands at 100 and the parent goes to 130.
      parent->setPosition(end->position());
      break;
    }
    case ReferencePoint::FromPlayer: {
      Vec3 p = Owner->position() + Vec3{OffsetPosition_X, OffsetPosition_Y, OffsetPosition_Z} + randomSpread();
      TargetPoint = {p.x, 0, p.z};
      // Only z is compared. After a placement at z 200, a candidate at 205 is below 210 and moves
      // to 305, while one at 215 stays.
      if (p.z < lastCreatePos.z + kTooClose) TargetPoint.z += kPushAhead;
      lastCreatePos = TargetPoint;
      placed->transform().setPosition(TargetPoint);
      // Each side copy takes the next template and enters DestroyList, also when the centre object
      // came from the pool. The whole row counts as one creation below.
      for (float side : {kSideOffset, -kSideOffset}) {
        if (SceneObject* extra = freshCopy()) {
          extra->transform().setPosition(TargetPoint + Vec3{side, 0, 0});
          placed = extra;
        }
      }
      break;
    }
  }
  ++CreatedObjCount;
  placed->setName(object().name() + "_" + std::to_string(CreatedObjCount));
}

}  // namespace brio
