/*
 * Turns a trigger into one task or a callback list. Activation, deactivation, contacts and named
 * bus calls each check SelectionState and meet in ProcessAction, which calls perform at once or
 * after a delay; perform then picks BrioEvent or the SceneAction callbacks. BrioEvent first
 * handles the tasks that need no target, and only for the others resolves Target through
 * AssaginTarget. Contacts store Target before their state check, so the two contact find methods
 * depend on a contact having come earlier.
 */
#include "core/BrioAction.h"

#include "core/BrioHelper.h"
#include "platform/log.h"
#include "platform/text.h"

namespace brio {

void BrioAction::onActivate() {
  if (SelectionState == ActionState::Enabled) ProcessAction();
  // Subscribes whatever state is selected; OnBrioEvent does the filtering.
  BrioEvents::BrioActionCall.subscribe(this, &BrioAction::OnBrioEvent);
}

void BrioAction::onDeactivate() {
  if (SelectionState == ActionState::Disabled) ProcessAction();
  BrioEvents::BrioActionCall.unsubscribe(this, &BrioAction::OnBrioEvent);
}

void BrioAction::OnBrioEvent(const Sender& sender, const EventArgs&) {
  // ScriptName must equal the payload, unlike the substring tests in contact. Name and state are
  // checked before the recursion guard, so the error is logged only for an action that would
  // otherwise have fired.
  if (sender.toText() != ScriptName || SelectionState != ActionState::ScriptCall) return;
  if (callingByName_) {
    // An action called by name that calls its own name would recurse without end.
    log::error(object().name() + ": Dual Script Call Wont Work");
    return;
  }
  ProcessAction();
}

void BrioAction::contact(const SceneObject& filtered, SceneObject& other, ActionState kind) {
  // With SpecifiedName and otherObjectName "Car", an object named "Car_2" passes, while "Truck"
  // returns here and leaves the previous Target in place. AnyOne skips both tests.
  if (SelectedObject == OtherObject::SpecifiedName && !text::contains(filtered.name(), otherObjectName)) return;
  if (SelectedObject == OtherObject::SpecifiedTag && !text::contains(filtered.tag(), otherObjectName)) return;
  // The last contact is the target of byTriggered and byCollision, whichever state fires.
  Target = Ref<SceneObject>(&other);
  if (SelectionState == kind) ProcessAction();
}

// A trigger contact has one other party, so the collider's own object is both matched and
// targeted.
void BrioAction::onTriggerEnter(Collider& other) { contact(other.object(), other.object(), ActionState::TriggerEnter); }

void BrioAction::onTriggerExit(Collider& other) { contact(other.object(), other.object(), ActionState::TriggerExit); }

namespace {
// The collider that touched is matched by name and tag; the object the contact reports as the
// other party (its body's object) is the target.
const SceneObject* touchedBy(const Collision& c) { return c.collider ? &c.collider->object() : c.object.get(); }
}  // namespace

void BrioAction::onCollisionBegin(const Collision& collision) {
  const SceneObject* filtered = touchedBy(collision);
  // Without a reported body object there is nothing to target, so the contact is dropped before
  // any name or tag test.
  if (filtered && collision.object) contact(*filtered, *collision.object, ActionState::CollisionEnter);
}

void BrioAction::onCollisionEnd(const Collision& collision) {
  const SceneObject* filtered = touchedBy(collision);
  if (filtered && collision.object) contact(*filtered, *collision.object, ActionState::CollisionExit);
}

void BrioAction::ProcessAction() {
  // Zero takes the direct path, so the task is done before the caller continues; any other value,
  // negative ones included, goes through the routine.
  if (DelayInAction == 0) {
    perform();
    return;
  }
  // Target is read when perform runs, so with the contact find methods a new contact during the
  // wait changes which object the task acts on.
  startRoutine(BrioHelper::waitThenCallback(DelayInAction, [this] { perform(); }));
}

void BrioAction::perform() {
  // SceneEvents ignores selectedTask and Target; the callback list is all that runs.
  if (SelectionActionType == ActionType::GameEvents) {
    BrioEvent();
  } else {
    SceneAction.invoke();
  }
}

void BrioAction::AssaginTarget() {
  switch (findMethod) {
    case TargetFindMedhtod::thisObject:
      Target = Ref<SceneObject>(&object());
      break;
    case TargetFindMedhtod::byName:
      Target = Ref<SceneObject>(object().scene().find(value));
      break;
    case TargetFindMedhtod::byTag:
      Target = Ref<SceneObject>(object().scene().findWithTag(value));
      break;
    // contact stored the object when it passed the filter; a lookup here would overwrite it.
    case TargetFindMedhtod::byCollision:
    case TargetFindMedhtod::byTriggered:
      break;
  }
}

void BrioAction::BrioEvent() {
  auto raiseIfHeard = [](brio::BrioEvent& event, const std::string& payload) {
    if (event.hasSubscribers()) event.raise(Sender(payload), {});
  };
  // A value of "25" is raised as the number 25; text that does not parse raises nothing.
  auto raiseNumber = [this](brio::BrioEvent& event) {
    int32_t number = 0;
    if (text::parseInt(value, number)) event.raise(Sender(number), {});
  };
  switch (selectedTask) {
    case TaskType::BrioActionScriptCall:
      // The flag is up only while the event is being raised, which lets OnBrioEvent recognise a
      // call that has come back to this same action.
      callingByName_ = true;
      raiseIfHeard(BrioEvents::BrioActionCall, ScriptName);
      callingByName_ = false;
      return;
    case TaskType::DestroyThisObject:
      // Acts on the owner and returns before findMethod is consulted, so Target stays as it was.
      object().scene().destroy(object());
      return;
    case TaskType::PlaySingleShotSound:
      raiseIfHeard(BrioEvents::PlaySingleShotSound, value);
      return;
    case TaskType::PlayLoopSound:
      raiseIfHeard(BrioEvents::PlayLoopSound, value);
      return;
    case TaskType::StopLoopSound:
      raiseIfHeard(BrioEvents::StopLoopSound, value);
      return;
    case TaskType::AddCoins:
      raiseNumber(BrioEvents::AddCoins);
      return;
    case TaskType::AddScore:
      raiseNumber(BrioEvents::AddScore);
      return;
    default:
      break;
  }

  // The remaining tasks act on the target.
  AssaginTarget();
  // An empty Target ends the action here without a log entry; the references below rely on this
  // check.
  if (!Target) return;
  SceneObject& target = *Target;
  Transform& t = target.transform();
  // Used by Translate and Rotate; the Set tasks choose between world and local through place and
  // turn.
  Space space = isLocal ? Space::World : Space::Self;
  auto place = [&] {
    if (isLocal) {
      t.setPosition(position);
    } else {
      t.setLocalPosition(position);
    }
  };
  auto turn = [&] {
    if (isLocal) {
      t.setEuler(rotation);
    } else {
      t.setLocalEuler(rotation);
    }
  };
  switch (selectedTask) {
    case TaskType::Activate:
      target.setActive(true);
      break;
    case TaskType::Deactivate:
      target.setActive(false);
      break;
    case TaskType::SendMessage:
      target.sendMessage(functionName);
      break;
    case TaskType::BroadCastMessage:
      target.broadcastMessage(functionName);
      break;
    case TaskType::DestroyTarget:
      target.scene().destroy(target);
      break;
    case TaskType::SetPosition:
      place();
      break;
    case TaskType::SetRotation:
      turn();
      break;
    case TaskType::SetScale:
      // Scale is written as local scale whatever isLocal says.
      t.setLocalScale(Scale);
      break;
    case TaskType::SetTransfrom:
      place();
      turn();
      t.setLocalScale(Scale);
      break;
    case TaskType::Translate:
      t.translate(position, space);
      break;
    case TaskType::Rotate:
      t.rotate(rotation, space);
      break;
    // Tasks handled by the first switch have already returned.
    default:
      break;
  }
}

// Runs as the load check registered in describe. ScriptName is both the name the action answers to
// and the name its task sends, so replacing it also detaches the action from callers using the
// authored name. An empty result means nothing was changed.
std::string BrioAction::checkAuthoredData() {
  if (SelectionState == ActionState::ScriptCall && selectedTask == TaskType::BrioActionScriptCall) {
    // Such an action would call itself.
    ScriptName = "Dual Script Call Wont Work";
    return "ScriptName set to \"Dual Script Call Wont Work\": an action called by name may not call actions by name";
  }
  return {};
}

// Target and callingByName_ are left out because they are set while the action runs.
void BrioAction::describe(Describe<BrioAction>& d) {
  d.field("SelectionState", &BrioAction::SelectionState)
      .field("SelectionActionType", &BrioAction::SelectionActionType)
      .field("SelectedObject", &BrioAction::SelectedObject)
      .field("ScriptName", &BrioAction::ScriptName)
      .field("selectedTask", &BrioAction::selectedTask)
      .field("DelayInAction", &BrioAction::DelayInAction)
      .field("findMethod", &BrioAction::findMethod)
      .field("value", &BrioAction::value)
      .field("functionName", &BrioAction::functionName)
      .field("otherObjectName", &BrioAction::otherObjectName)
      .field("SceneAction", &BrioAction::SceneAction)
      .field("isLocal", &BrioAction::isLocal)
      .field("position", &BrioAction::position)
      .field("rotation", &BrioAction::rotation)
      .field("Scale", &BrioAction::Scale)
      .method("ProcessAction", &BrioAction::ProcessAction)
      .method("BrioEvent", &BrioAction::BrioEvent)
      .method("AssaginTarget", &BrioAction::AssaginTarget)
      .loadCheck(&BrioAction::checkAuthoredData);
}

}  // namespace brio
