#pragma once
// The framework's animation component: moves its object's world position, UI anchored position
// or local scale from tweenBegin to tweenFinish along an easing curve, with a delay, repeats,
// looping, reversal, completion callbacks and self-disabling. It starts when its object becomes
// active (PlayTweenOnStart) or on request, directly or by name over BrioTweenCall.
#include <cstdint>
#include <string>

#include "core/BrioEvents.h"
#include "core/Ease.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace brio {

enum class TweenerType : int32_t { Position, Scale, UIPosition };

class BrioTweener : public Behaviour {
 public:
  TweenerType selectedType = TweenerType::Position;
  std::string ScriptName = "ScriptName";
  // Also the running flag: every accepted start sets it and nothing clears it.
  bool PlayTweenOnStart = true;
  Vec3 tweenBegin;
  Vec3 tweenFinish;
  float startTime = 0;
  float timetoFinishTween = 1.0f;
  float delayTime = 0;
  Ease ease = Ease::EaseOutBounce;
  Ref<Transform> thisTransfrom;
  int32_t enabledCount = 0;
  bool UseSlidersForPosition = true;
  float OutX = 1.0f;
  float OutY = 1.0f;
  bool useScaleAmount = true;
  float ScaleAmount = 1.0f;
  bool loopTween = false;
  int32_t tweenRepeatCount = 0;
  int32_t tweenRepeat = 0;
  bool canDisableScript = false;
  bool canSendMessageOnComplete = false;
  CallbackList SceneAction;
  Ref<RectTransform> rect;
  float lastTime = 0;
  float TweenRepeatDelay = 0.1f;

  // Requests a start; refused within TweenRepeatDelay of scene time after the last accepted one.
  void beginTween();
  // Swaps the end points and clears the delay (both even when the start is refused), then
  // requests a start.
  void RevereTween();
  void StartTween();
  void PlayTween(const Sender& sender, const EventArgs& args);

  static void describe(Describe<BrioTweener>& d);

 protected:
  void onActivate() override;
  void onDeactivate() override;
  void onFrame() override;

 private:
  // Prepares the end points of UI and scale tweens from the element's current placement; the
  // scene editor's step, run when a file is loaded.
  void deriveUiEndPoints();
  std::string prepareAuthoredEndPoints();
  void apply(Vec3 v);
  Transform& own();
};

}  // namespace brio

BRIO_ENUM_NAMES(brio::TweenerType, {"Position", brio::TweenerType::Position}, {"Scale", brio::TweenerType::Scale},
                {"UIPosition", brio::TweenerType::UIPosition});
