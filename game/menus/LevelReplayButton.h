#pragma once
// The replay tab on a level button: shown while the level (the button's name) has a kept best
// run; pressed, it opens the level straight into the replay viewer on that run.
#include "platform/scene.h"

namespace brio {

class LevelReplayButton : public Behaviour {
 public:
  Ref<SceneObject> replay;

  void Watch();
  void Refresh();

  static void describe(Describe<LevelReplayButton>& d);

 protected:
  void onActivate() override;
};

}  // namespace brio
