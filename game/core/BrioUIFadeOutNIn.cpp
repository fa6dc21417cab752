/*
 * Fades a whole subtree by sending each image and text below the object the same alpha and
 * duration. Activation waits out Delay in a routine and then calls BeginAlpha, which picks the
 * target alpha from fadeType.
 */
#include "core/BrioUIFadeOutNIn.h"

#include "core/BrioHelper.h"
#include "platform/ui.h"

namespace brio {

void BrioUIFadeOutNIn::onActivate() {
  // Dimmed before the wait begins, so the content does not stand fully visible during Delay.
  if (SetAlphaToZeroOnEnable) SetAlphaToZero();
  // The callback holds a plain this pointer, so the routine is started on this same behaviour.
  startRoutine(BrioHelper::waitThenCallback(Delay, [this] { BeginAlpha(); }));
}

void BrioUIFadeOutNIn::SetAlphaToZero() {
  // Nearly zero rather than zero, quickly.
  changeImageNText(0.01f, 0.01f);
}

void BrioUIFadeOutNIn::changeImageNText(float alpha, float duration) {
  for (Image* image : object().getAllInChildren<Image>()) image->crossFadeAlpha(alpha, duration);
  for (Text* text : object().getAllInChildren<Text>()) text->crossFadeAlpha(alpha, duration);
}

void BrioUIFadeOutNIn::BeginAlpha() {
  switch (fadeType) {
    case FadeType::FadeIn:
      changeImageNText(1, TimeDuration);
      break;
    case FadeType::FadeOut:
      changeImageNText(0, TimeDuration);
      break;
    case FadeType::Fade0To1to0:
      SetAlphaToZero();
      changeImageNText(1, TimeDuration);
      // Counts from the start of the fade-in, which may still be running then.
      startRoutine(BrioHelper::waitThenCallback(TimeStayAt1, [this] { SetAlphaToZero(); }));
      break;
  }
}

void BrioUIFadeOutNIn::describe(Describe<BrioUIFadeOutNIn>& d) {
  d.field("fadeType", &BrioUIFadeOutNIn::fadeType)
      .field("TimeDuration", &BrioUIFadeOutNIn::TimeDuration)
      .field("TimeStayAt1", &BrioUIFadeOutNIn::TimeStayAt1)
      .field("Delay", &BrioUIFadeOutNIn::Delay)
      .field("SetAlphaToZeroOnEnable", &BrioUIFadeOutNIn::SetAlphaToZeroOnEnable)
      .method("BeginAlpha", &BrioUIFadeOutNIn::BeginAlpha)
      .method("SetAlphaToZero", &BrioUIFadeOutNIn::SetAlphaToZero);
}

}  // namespace brio
