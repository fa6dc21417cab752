/*
 * Holds the authored settings of one trigger-to-task rule and the enums they choose from.
 * SelectionState picks the trigger, SelectionActionType the kind of work and findMethod the object
 * worked on. The string and vector fields matter only for certain choices. The contact and bus
 * handlers lead to ProcessAction, and the tables at the end pair the enumerators with their text.
 */
#pragma once
// A designer's small behaviour without code: when it fires (activation, deactivation, a contact,
// or a call by name over the bus), what it acts on, and one task or a callback list, optionally
// after a delay.
#include <cstdint>
#include <string>

#include "core/BrioEvents.h"
#include "platform/physics.h"
#include "platform/scene.h"

namespace brio {

// An action holds one state, so reacting to both enter and exit takes two actions.
enum class ActionState : int32_t { Enabled, Disabled, TriggerEnter, TriggerExit, CollisionEnter, CollisionExit, ScriptCall };
enum class ActionType : int32_t { GameEvents, SceneEvents };
// Filters contacts only; activation, deactivation and calls by name ignore it.
enum class OtherObject : int32_t { AnyOne, SpecifiedName, SpecifiedTag };
// byCollision and byTriggered behave alike: both keep the Target stored by the last contact that
// passed the filter.
enum class TargetFindMedhtod : int32_t { thisObject, byCollision, byTriggered, byTag, byName };
// BrioActionScriptCall, DestroyThisObject and the sound, coin and score tasks work without a
// target; the rest are skipped when there is none.
enum class TaskType : int32_t {
  Activate,
  Deactivate,
  SendMessage,
  BroadCastMessage,
  BrioActionScriptCall,
  DestroyThisObject,
  DestroyTarget,
  PlaySingleShotSound,
  PlayLoopSound,
  StopLoopSound,
  AddCoins,
  AddScore,
  SetPosition,
  SetRotation,
  SetScale,
  SetTransfrom,
  Translate,
  Rotate,
};

class BrioAction : public Behaviour {
 public:
  // Overwritten by each contact that passes the filter and, for thisObject, byName and byTag, by
  // each lookup.
  Ref<SceneObject> Target;
  ActionState SelectionState = ActionState::Enabled;
  ActionType SelectionActionType = ActionType::GameEvents;
  OtherObject SelectedObject = OtherObject::AnyOne;
  // The name answered to under ScriptCall, and also the name sent by the BrioActionScriptCall
  // task.
  std::string ScriptName = "Empty";
  TaskType selectedTask = TaskType::Activate;
  float DelayInAction = 0;
  TargetFindMedhtod findMethod = TargetFindMedhtod::thisObject;
  // A sound name, a whole number as text, or the object name or tag to find, depending on
  // selectedTask and findMethod.
  std::string value;
  std::string functionName;
  // Matched as a part of the contact's name or tag, not as the whole.
  std::string otherObjectName;
  CallbackList SceneAction;
  // Set: position and rotation are world values and moves happen in world space; cleared: local
  // values and moves in the object's own space.
  bool isLocal = false;
  // A destination for SetPosition and SetTransfrom, but an offset for Translate.
  Vec3 position;
  // Angles to take on for SetRotation and SetTransfrom, but an amount to turn by for Rotate.
  Vec3 rotation;
  Vec3 Scale;

  // Fires now; performs after DelayInAction (exactly 0: within this call).
  void ProcessAction();
  // Calling this directly skips both the delay and the SelectionActionType choice.
  void BrioEvent();
  void AssaginTarget();
  void OnBrioEvent(const Sender& sender, const EventArgs& args);

  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;
  void onCollisionBegin(const Collision& collision) override;
  void onCollisionEnd(const Collision& collision) override;

  static void describe(Describe<BrioAction>& d);

 protected:
  void onActivate() override;
  void onDeactivate() override;

 private:
  void perform();
  // `filtered` is the object whose name or tag must match; `other` becomes the target.
  void contact(const SceneObject& filtered, SceneObject& other, ActionState kind);
  std::string checkAuthoredData();

  // True only while this action raises BrioActionCall; OnBrioEvent refuses a matching call that
  // arrives in that time.
  bool callingByName_ = false;
};

}  // namespace brio

BRIO_ENUM_NAMES(brio::ActionState, {"Enabled", brio::ActionState::Enabled}, {"Disabled", brio::ActionState::Disabled},
                {"TriggerEnter", brio::ActionState::TriggerEnter}, {"TriggerExit", brio::ActionState::TriggerExit},
                {"CollisionEnter", brio::ActionState::CollisionEnter},
                {"CollisionExit", brio::ActionState::CollisionExit}, {"ScriptCall", brio::ActionState::ScriptCall});
BRIO_ENUM_NAMES(brio::ActionType, {"GameEvents", brio::ActionType::GameEvents},
                {"SceneEvents", brio::ActionType::SceneEvents});
BRIO_ENUM_NAMES(brio::OtherObject, {"AnyOne", brio::OtherObject::AnyOne},
                {"SpecifiedName", brio::OtherObject::SpecifiedName}, {"SpecifiedTag", brio::OtherObject::SpecifiedTag});
BRIO_ENUM_NAMES(brio::TargetFindMedhtod, {"thisObject", brio::TargetFindMedhtod::thisObject},
                {"byCollision", brio::TargetFindMedhtod::byCollision},
                {"byTriggered", brio::TargetFindMedhtod::byTriggered}, {"byTag", brio::TargetFindMedhtod::byTag},
                {"byName", brio::TargetFindMedhtod::byName});
// A new task needs an entry here and a case in BrioEvent: in the first switch if it needs no
// target, otherwise in the second.
BRIO_ENUM_NAMES(brio::TaskType, {"Activate", brio::TaskType::Activate}, {"Deactivate", brio::TaskType::Deactivate},
                {"SendMessage", brio::TaskType::SendMessage}, {"BroadCastMessage", brio::TaskType::BroadCastMessage},
                {"BrioActionScriptCall", brio::TaskType::BrioActionScriptCall},
                {"DestroyThisObject", brio::TaskType::DestroyThisObject},
                {"DestroyTarget", brio::TaskType::DestroyTarget},
                {"PlaySingleShotSound", brio::TaskType::PlaySingleShotSound},
                {"PlayLoopSound", brio::TaskType::PlayLoopSound}, {"StopLoopSound", brio::TaskType::StopLoopSound},
                {"AddCoins", brio::TaskType::AddCoins}, {"AddScore", brio::TaskType::AddScore},
                {"SetPosition", brio::TaskType::SetPosition}, {"SetRotation", brio::TaskType::SetRotation},
                {"SetScale", brio::TaskType::SetScale}, {"SetTransfrom", brio::TaskType::SetTransfrom},
                {"Translate", brio::TaskType::Translate}, {"Rotate", brio::TaskType::Rotate});
