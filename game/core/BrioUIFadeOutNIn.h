#pragma once
// Fades every image and text on its object and below in, out, or in and back out. The fades run
// on unscaled time, so they proceed while the game is paused; the delays count game time.
#include <cstdint>

#include "platform/scene.h"

namespace brio {

enum class FadeType : int32_t { FadeIn, FadeOut, Fade0To1to0 };

class BrioUIFadeOutNIn : public Behaviour {
 public:
  FadeType fadeType = FadeType::FadeIn;
  float TimeDuration = 4.0f;
  float TimeStayAt1 = 4.0f;
  float Delay = 0;
  bool SetAlphaToZeroOnEnable = true;

  void BeginAlpha();
  void SetAlphaToZero();
  void changeImageNText(float alpha, float duration);

  static void describe(Describe<BrioUIFadeOutNIn>& d);

 protected:
  void onActivate() override;
};

}  // namespace brio

BRIO_ENUM_NAMES(brio::FadeType, {"FadeIn", brio::FadeType::FadeIn}, {"FadeOut", brio::FadeType::FadeOut},
                {"Fade0To1to0", brio::FadeType::Fade0To1to0});
