/*
 * Turns pointer input into game-wide press and release events, and turns matching releases into
 * one configured task. onPointerUp raises buttonUp with the object's name; the handler
 * onButtonDown, subscribed while the button is active, compares names and schedules ButtonAction.
 * onSubmit calls that handler directly instead of raising the event. ButtonAction plays the click,
 * runs the case chosen by SelectedButtonType and then vibrates.
 */
#include "core/BrioButton.h"

#include "core/Vibration.h"
#include "platform/log.h"
#include "platform/scenes.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "core/SaveKeys.h"

namespace brio {

void BrioButton::onActivate() { buttonUp.subscribe(this, &BrioButton::onButtonDown); }

void BrioButton::onDeactivate() { buttonUp.unsubscribe(this, &BrioButton::onButtonDown); }

// A press is only announced; the configured task hangs on the release.
void BrioButton::onPointerDown(const PointerEvent&) {
  if (object().activeInHierarchy() && buttonDown.hasSubscribers()) buttonDown.raise(Sender(object().name()), {});
}

void BrioButton::onPointerUp(const PointerEvent&) {
  if (buttonUp.hasSubscribers() && object().activeInHierarchy()) buttonUp.raise(Sender(object().name()), {});
}

void BrioButton::onSubmit() {
  // The selected object's name goes through the same substring test as a release, so a selection
  // whose name does not contain this button's name does nothing.
  Ref<SceneObject> selected = world().ui().selected();
  std::string name = selected ? selected->name() : object().name();
  log::info(name);
  // A release for this button only.
  onButtonDown(Sender(name), {});
}

void BrioButton::onButtonDown(const Sender& sender, const EventArgs&) {
  // Substring test: releasing "PlayAgain" also runs the action of "Play".
  if (object().activeInHierarchy() && text::contains(sender.toText(), object().name())) {
    // The method is named by a string that has to stay the same as the one registered in describe.
    invoke("ButtonAction", DelayInAction);
  }
}

void BrioButton::ButtonAction() {
  if (canVibrate && BrioEvents::PlaySingleShotSound.hasSubscribers()) {
    BrioEvents::PlaySingleShotSound.raise(Sender("Click"), {});
  }
  World& w = world();
  auto raiseIfHeard = [](BrioEvent& event, const Sender& sender) {
    if (event.hasSubscribers()) event.raise(sender, {});
  };
  switch (SelectedButtonType) {
    // No task of its own: the button serves through its buttonUp announcement, which other
    // subscribers such as Brio::OnButtonClick receive.
    case ButtonType::EventGenerator:
      break;
    case ButtonType::TargetActiveDeactiveParent:
      // Either reference may be empty; that half is skipped, and the click and vibration still
      // happen.
      if (ObjectToActivate) ObjectToActivate->setActive(true);
      if (ObjectToDeActivate) ObjectToDeActivate->setActive(false);
      break;
    case ButtonType::TargetActiveOnly:
      if (ObjectToActivate) ObjectToActivate->setActive(true);
      break;
    case ButtonType::ScriptActive:
      if (behaviour) behaviour->setEnabled(true);
      break;
    case ButtonType::ScriptDisable:
      if (behaviour) behaviour->setEnabled(false);
      break;
    case ButtonType::SetPlayerPrefence: {
      // For the two storing types levelToLoad is the value and stringValue the key, despite the
      // field's use as a scene name under LoadLevel.
      log::info("pasing value " + levelToLoad);
      auto key = SaveKeys::buttonValue.text(stringValue);
      key.write(w.settings(), levelToLoad);
      log::info(key.read(w.settings()));
      break;
    }
    case ButtonType::SetPlayerPrefenceInt: {
      int32_t number = 0;
      // Not a whole number: nothing is stored and the action ends here, without the vibration.
      if (!text::parseInt(levelToLoad, number)) {
        log::error(object().name() + ": \"" + levelToLoad + "\" is not a whole number; nothing stored under " +
                   stringValue);
        return;
      }
      // With the default key, a levelToLoad of "3" stores the integer 3 under "PlayerIndex".
      SaveKeys::buttonValue.integer(stringValue).write(w.settings(), number);
      break;
    }
    case ButtonType::OpenUrl:
      // The page is opened first, then the bus is told, and only if someone listens.
      OpenUrl();
      raiseIfHeard(BrioEvents::OpenMoreGames, Sender());
      break;
    case ButtonType::ApplicationQuit:
      w.device().requestQuit();
      log::info("Exit");
      break;
    case ButtonType::LoadNextLevel:
      // Goes by index: from active scene 2 this requests scene 3.
      w.scenes().loadAsync(w.scenes().activeIndex() + 1);
      break;
    case ButtonType::LoadLevel:
      w.scenes().loadAsync(levelToLoad);
      break;
    case ButtonType::LoadedLevel:
      // Restarts the current scene by loading it again under its own name, through load rather
      // than loadAsync.
      w.scenes().load(w.scenes().activeName());
      break;
    case ButtonType::GamePaused:
      BrioEvents::MuteSound.raise(Sender(), {});
      // Scale 0 stops scaled game time until something sets it again; Gameresumed sets it to 1,
      // not to the value it had before the pause.
      w.time().setTimeScale(0);
      break;
    case ButtonType::Gameresumed:
      BrioEvents::playSound.raise(Sender(), {});
      w.time().setTimeScale(1);
      break;
    case ButtonType::FbLike:
      FbLike();
      break;
    case ButtonType::StopMusic:
      raiseIfHeard(BrioEvents::MuteSound, Sender());
      break;
    case ButtonType::StartMusic:
      raiseIfHeard(BrioEvents::playSound, Sender());
      break;
    case ButtonType::PramoteGame:
      GameLink();
      break;
    case ButtonType::OpenReview:
      w.device().openUrl(w.device().reviewPage());
      break;
    case ButtonType::BrioActionScriptCall:
      raiseIfHeard(BrioEvents::BrioActionCall, Sender(brioActionScriptIDName));
      break;
    case ButtonType::BrioTweenScriptCall:
      raiseIfHeard(BrioEvents::BrioTweenCall, Sender(brioActionScriptIDName));
      break;
  }
  // Reached by every case that breaks out of the switch, including those whose reference was
  // empty.
  if (canVibrate) Vibration::Vibrate(w.device(), 5);
}

// The address comes from the device, so no field of the button affects it; FbLike and GameLink
// work the same way.
void BrioButton::OpenUrl() { world().device().openUrl(world().device().makerStorePage()); }

void BrioButton::FbLike() { world().device().openUrl(world().device().makerSocialPage()); }

void BrioButton::GameLink() { world().device().openUrl(world().device().gameStorePage()); }

// Reports a missing reference at load, since ButtonAction would pass over it silently.
// ObjectToDeActivate is not demanded, so TargetActiveDeactiveParent may be used just to activate.
// An empty result means no complaint.
std::string BrioButton::checkReferences() {
  bool activates = SelectedButtonType == ButtonType::TargetActiveDeactiveParent ||
                   SelectedButtonType == ButtonType::TargetActiveOnly;
  bool switches = SelectedButtonType == ButtonType::ScriptActive || SelectedButtonType == ButtonType::ScriptDisable;
  if (activates && !ObjectToActivate) return object().name() + " plz give reference to ObjectToActivate variable";
  if (switches && !behaviour) return object().name() + " plz give reference to behaviour variable";
  return {};
}

void BrioButton::describe(Describe<BrioButton>& d) {
  d.field("SelectedButtonType", &BrioButton::SelectedButtonType)
      .field("ObjectToActivate", &BrioButton::ObjectToActivate)
      .field("ObjectToDeActivate", &BrioButton::ObjectToDeActivate)
      .field("behaviour", &BrioButton::behaviour)
      .field("stringValue", &BrioButton::stringValue)
      .field("DelayInAction", &BrioButton::DelayInAction)
      .field("levelToLoad", &BrioButton::levelToLoad)
      .field("brioActionScriptIDName", &BrioButton::brioActionScriptIDName)
      .field("canVibrate", &BrioButton::canVibrate)
      .method("ButtonAction", &BrioButton::ButtonAction)
      .method("OpenUrl", &BrioButton::OpenUrl)
      .method("FbLike", &BrioButton::FbLike)
      .method("GameLink", &BrioButton::GameLink)
      .loadCheck(&BrioButton::checkReferences);
}

void pressAsAFinger(SceneObject& button) {
  // The two components are tried independently; an object with both gets the click before the
  // named press and release.
  if (Button* b = button.get<Button>()) b->click();
  if (BrioButton* named = button.get<BrioButton>()) {
    named->onPointerDown(PointerEvent{});
    // This raises buttonUp for all listeners, so other active buttons whose names are contained in
    // this one's name react too.
    named->onPointerUp(PointerEvent{});
  }
}

}  // namespace brio
