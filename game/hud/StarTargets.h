#pragma once
// Writes the level's star times into a label of the HUD, so that the player sees what to aim for
// before the start; empty in a scene with no star times.
#include "platform/scene.h"
#include "platform/ui.h"

namespace brio {

class StarTargets : public Behaviour {
 public:
  Ref<Text> label;

  static void describe(Describe<StarTargets>& d);

 protected:
  void onStart() override;
};

}  // namespace brio
