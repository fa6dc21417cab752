/*
 * Drives one tween per component. Activation subscribes to the bus, resets the repeats and lets
 * StartTween choose the end points and request a start. beginTween stamps the start time, from
 * which onFrame computes the elapsed time, asks Equations for the value and hands it to apply. Two
 * clocks are in use: scene time spaces the starts, while game time moves the animation.
 */
#include "core/BrioTweener.h"

#include "core/Equations.h"
#include "platform/world.h"

namespace brio {

Transform& BrioTweener::own() { return thisTransfrom ? *thisTransfrom : transform(); }

void BrioTweener::beginTween() {
  float sceneClock = static_cast<float>(world().time().sceneTime());
  // A refused request returns before anything is written, so a running tween keeps its start time
  // and its pending callbacks.
  if (sceneClock - lastTime < TweenRepeatDelay) return;
  PlayTweenOnStart = true;
  lastTime = sceneClock;
  startTime = static_cast<float>(world().time().time());
  canSendMessageOnComplete = true;
}

void BrioTweener::RevereTween() {
  std::swap(tweenBegin, tweenFinish);
  // The delay is not restored afterwards, so later starts run without one too.
  delayTime = 0;
  beginTween();
}

void BrioTweener::PlayTween(const Sender& sender, const EventArgs&) {
  // The sender's text is the address: active tweeners sharing a ScriptName all get the request.
  if (sender.toText() == ScriptName) beginTween();
}

void BrioTweener::onActivate() {
  BrioEvents::BrioTweenCall.subscribe(this, &BrioTweener::PlayTween);
  tweenRepeat = tweenRepeatCount;
  thisTransfrom = Ref<Transform>(&transform());
  StartTween();
  // Counted after StartTween, so the first activation sees 0 there and the second sees 1; the end
  // point rules depend on these values.
  ++enabledCount;
}

void BrioTweener::onDeactivate() { BrioEvents::BrioTweenCall.unsubscribe(this, &BrioTweener::PlayTween); }

void BrioTweener::StartTween() {
  Transform& t = own();
  if (selectedType == TweenerType::Position && UseSlidersForPosition && !rect) {
    // World slide-in: from the point OutX, OutY times away back to where the object stands.
    Vec3 p = t.position();
    tweenFinish = p;
    // With OutX 3 and OutY 1, an object at (2, 3) starts from (6, 3). A factor of 1 leaves that
    // axis still.
    tweenBegin = {OutX * p.x, OutY * p.y, p.z};
    t.setPosition(tweenBegin);
  } else if (useScaleAmount && selectedType == TweenerType::Scale && enabledCount == 1 && !rect) {
    // Only the second activation re-derives the punch from the current scale.
    Vec3 s = t.localScale();
    tweenBegin = s * ScaleAmount;
    tweenFinish = s;
    if (PlayTweenOnStart) t.setLocalScale(tweenBegin);
  } else if (rect) {
    deriveUiEndPoints();
    // Tested again because deriveUiEndPoints drops rect for scale tweens.
    if (rect) rect->anchoredPosition = {tweenBegin.x, tweenBegin.y};
  }
  if (PlayTweenOnStart) beginTween();
}

void BrioTweener::deriveUiEndPoints() {
  if (!rect && selectedType == TweenerType::Position) rect = Ref<RectTransform>(object().get<RectTransform>());
  // Read only before the first activation has been counted; later the element may stand wherever a
  // tween left it, which would be taken for its resting place.
  if (rect && enabledCount == 0 && PlayTweenOnStart) {
    Vec2 a = rect->anchoredPosition;
    tweenFinish = {a.x, a.y, 0};
    // An element anchored at 0 slides in from 100 units times the factor.
    float x0 = a.x == 0 ? 100.0f : a.x;
    float y0 = a.y == 0 ? 100.0f : a.y;
    // Anchored at (0, 50) with OutX -2 and OutY 1, the element starts from (-200, 50) and finishes
    // at (0, 50).
    tweenBegin = {OutX * x0, OutY * y0, transform().localPosition().z};
  }
  if (selectedType == TweenerType::Scale) {
    tweenBegin = transform().localScale() * ScaleAmount;
    tweenFinish = transform().localScale();
    // Scale tweens work on the transform, and an empty rect keeps StartTween out of its UI branch
    // from then on.
    rect = Ref<RectTransform>();
  }
}

// The derived values replace the stored end points of scale tweens, and of UI position tweens that
// play on start.
std::string BrioTweener::prepareAuthoredEndPoints() {
  deriveUiEndPoints();
  return {};
}

void BrioTweener::apply(Vec3 v) {
  switch (selectedType) {
    case TweenerType::Position:
      if (rect) {
        rect->anchoredPosition = {v.x, v.y};
      } else {
        own().setPosition(v);
      }
      break;
    case TweenerType::Scale:
      own().setLocalScale(v);
      break;
    case TweenerType::UIPosition:
      break;
  }
}

void BrioTweener::onFrame() {
  if (!PlayTweenOnStart) return;
  Vec3 change = tweenFinish - tweenBegin;
  float now = static_cast<float>(world().time().time());
  float d = timetoFinishTween;
  if (d == 0) {
    own().setPosition(tweenFinish);
    return;
  }
  // Started at 10 with delay 0.5 and duration 1, the tween waits until 10.5, eases until 11.5 and
  // counts as complete after that, so the curves get an elapsed time above 0 and no greater than
  // d.
  if (now > startTime + delayTime + d) {
    // Completed, and it stays so: the target is pinned at the finish every frame until the
    // next accepted start.
    apply(tweenFinish);
    if (loopTween) {
      // A refused restart is tried again on the next frame, as the start time is unchanged. An
      // accepted one goes through the delay again, with the target resting at the finish
      // meanwhile.
      beginTween();
    } else if (tweenRepeat != 0) {
      beginTween();
      --tweenRepeat;
    }
    // This branch runs every frame once the tween is over, so the flag limits the callbacks to one
    // call per accepted start.
    if (canSendMessageOnComplete && tweenRepeat == 0) {
      SceneAction.invoke();
      canSendMessageOnComplete = false;
    }
    // Tests the configured count, not the repeats left, so a tween set to repeat stays enabled.
    if (canDisableScript && tweenRepeatCount == 0) setEnabled(false);
    return;
  }
  if (now <= startTime + delayTime) return;
  float t = now - (startTime + delayTime);
  apply(Equations::ChangeVector(t, tweenBegin, change, d, ease));
}

void BrioTweener::describe(Describe<BrioTweener>& d) {
  d.field("selectedType", &BrioTweener::selectedType)
      .field("ScriptName", &BrioTweener::ScriptName)
      .field("PlayTweenOnStart", &BrioTweener::PlayTweenOnStart)
      .field("tweenBegin", &BrioTweener::tweenBegin)
      .field("tweenFinish", &BrioTweener::tweenFinish)
      .field("startTime", &BrioTweener::startTime)
      .field("timetoFinishTween", &BrioTweener::timetoFinishTween)
      .field("delayTime", &BrioTweener::delayTime)
      .field("ease", &BrioTweener::ease)
      .field("enabledCount", &BrioTweener::enabledCount)
      .field("UseSlidersForPosition", &BrioTweener::UseSlidersForPosition)
      .field("OutX", &BrioTweener::OutX)
      .field("OutY", &BrioTweener::OutY)
      .field("useScaleAmount", &BrioTweener::useScaleAmount)
      .field("ScaleAmount", &BrioTweener::ScaleAmount)
      .field("loopTween", &BrioTweener::loopTween)
      .field("tweenRepeatCount", &BrioTweener::tweenRepeatCount)
      .field("tweenRepeat", &BrioTweener::tweenRepeat)
      .field("canDisableScript", &BrioTweener::canDisableScript)
      .field("canSendMessageOnComplete", &BrioTweener::canSendMessageOnComplete)
      .field("SceneAction", &BrioTweener::SceneAction)
      .field("rect", &BrioTweener::rect)
      .field("lastTime", &BrioTweener::lastTime)
      .field("TweenRepeatDelay", &BrioTweener::TweenRepeatDelay)
      .method("beginTween", &BrioTweener::beginTween)
      .method("RevereTween", &BrioTweener::RevereTween)
      .method("StartTween", &BrioTweener::StartTween)
      .loadCheck(&BrioTweener::prepareAuthoredEndPoints);
}

}  // namespace brio
