#pragma once
// Teaches the move the first kicker needs where it is needed: while the player has never leant
// back in the air, "In the air, hold LEAN BACK" shows as a kicker comes into sight and through the
// flight, and goes for good once the player has held a lean back in the air. It names the pad on
// a touch screen and the keys on a keyboard (core/ControlHints decides which).
#include <string>

#include "autorider/AutoRider.h"
#include "core/Brio.h"
#include "platform/ui.h"

namespace brio {

class RidePrompt : public Brio {
 public:
  static constexpr float kLearnedAfter = 0.25f;  // seconds of lean back in the air

  Ref<SceneObject> Panel;
  Ref<Text> Label;

  static constexpr float kKickerRise = 1, kKickerRun = 8, kKickerSlope = 0.35f;

  static std::string leanBackText(bool touchScreen);
  static bool kickerAhead(const AutoRider::View& view);

  static void describe(Describe<RidePrompt>& d);

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  float leantBack_ = 0;
};

}  // namespace brio
