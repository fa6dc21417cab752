#pragma once
// Places copies of templates (track pieces, obstacles, scenery) ahead of a moving owner, one each
// time the owner has travelled DistanceToCreate: easy templates first, in shuffled order, then
// after SwitchObjectTime the hard ones mixed with the easy ones. Copies come from a pool that is
// filled once and recycled, or fresh, of which only the newest DestroyCountLimit stay.
//
// The spawner's own object needs a parent: the rules lastObjectPostion and EndObjectPosition use
// the parent as the moving reference point and move it forward.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/scene.h"

namespace brio {

enum class Generationtype : int32_t { poolBased = 0, NewObjectEveryTime = 1 };
enum class ReferencePoint : int32_t { lastObjectPostion = 0, FromPlayer = 1, EndObjectPosition = 2 };

class ObjectCreatorOnScene : public Behaviour {
 public:
  std::vector<Ref<SceneObject>> EasyObjects;
  std::vector<Ref<SceneObject>> HardObjects;
  int32_t SwitchObjectTime = 50;
  Generationtype SelectedGenType = Generationtype::poolBased;
  std::string OwerTag = "Player";
  std::string ObjectName;
  ReferencePoint currentSelection = ReferencePoint::lastObjectPostion;
  Vec3 TargetPoint;
  float DistanceToCreate = 0;
  float DistanceToStopCreating = 0;
  float startAtCreationTime = 0;
  float TimeDifferenceBetweenEachCreation = 1;
  std::vector<bool> RandomizeOffsetAxis = std::vector<bool>(3, false);
  float RandomizeLastValueForX_negative = 0, RandomizeLastValueForX_positive = 0;
  int32_t X_multipler = 1;
  float RandomizeLastValueForY_negative = 0, RandomizeLastValueForY_positive = 0;
  int32_t Y_multipler = 1;
  float RandomizeLastValueForZ_negative = 0, RandomizeLastValueForZ_positive = 0;
  int32_t Z_multipler = 1;
  bool CanStartCreatingObjectsAtStart = true;
  int32_t CreateObjectsOnStartCount = 0;
  bool stopCreatingSortByWorld = false;
  float OffsetPosition_X = 0, OffsetPosition_Y = 0, OffsetPosition_Z = 0;
  float multiply_OffsetPosition_X = 1, multiply_OffsetPosition_Y = 1, multiply_OffsetPosition_Z = 1;
  int32_t CreatedObjCount = 0;
  std::vector<Ref<SceneObject>> poolList;
  std::vector<Ref<SceneObject>> DestroyList;
  int32_t DestroyCountLimit = 3;
  float DestroyDelayTime = 4;

  // Under FromPlayer, a placement less than this far beyond the last one along z is pushed on
  // by kPushAhead; the two side copies stand kSideOffset to either side along x.
  static constexpr float kTooClose = 10;
  static constexpr float kPushAhead = 100;
  static constexpr float kSideOffset = 90;

  // The current template list: the easy list itself until the switch, then the hard list with
  // the easy templates appended.
  std::vector<Ref<SceneObject>>& AllObjects() { return *AllObjects_; }
  Ref<Transform> owner() const { return Owner; }
  Vec3 lastCheckedPosition() const { return lastPos; }

  void StartCreatingObjects();
  void StopCreating();
  void CreateObject();
  void randomizeList(std::vector<Ref<SceneObject>>& list);

  static void describe(Describe<ObjectCreatorOnScene>& d);

 protected:
  void onActivate() override;
  void onStart() override;
  void onPhysicsStep() override;

 private:
  void switchToHard();
  // The object for one placement, or null (logged) when there is none to take.
  SceneObject* fromPool();
  SceneObject* freshCopy();
  Vec3 randomSpread();
  void complainOnce(const std::string& line);

  std::vector<Ref<SceneObject>>* AllObjects_ = &EasyObjects;
  Ref<Transform> Owner;
  bool stopCreating = false;
  Vec3 lastPos;
  int32_t lastObjectCount = 0;
  Vec3 lastCreatePos;
  int32_t instantiationCount = 0;
  std::set<std::string> complaints_;
};

}  // namespace brio

BRIO_ENUM_NAMES(brio::Generationtype, {"poolBased", brio::Generationtype::poolBased},
                {"NewObjectEveryTime", brio::Generationtype::NewObjectEveryTime});
BRIO_ENUM_NAMES(brio::ReferencePoint, {"lastObjectPostion", brio::ReferencePoint::lastObjectPostion},
                {"FromPlayer", brio::ReferencePoint::FromPlayer},
                {"EndObjectPosition", brio::ReferencePoint::EndObjectPosition});
