#pragma once
// The tutorial's instructions over the ride: they stay up, without holding the run back, until
// the player's first key or touch or until `showSeconds` of game time have passed, then hide.
#include "platform/scene.h"

namespace brio {

class TutorialOverlay : public Behaviour {
 public:
  float showSeconds = 6;

  static void describe(Describe<TutorialOverlay>& d);

 protected:
  void onFrame() override;

 private:
  float shownFor_ = 0;  // over the whole run: hiding the HUD (pause, crash) does not renew it
};

}  // namespace brio
