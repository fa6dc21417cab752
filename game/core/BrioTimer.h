#pragma once
// Shows a span of time that a caller starts: a container shown while it runs, an image whose
// fill drains from full to empty (or fills up, isInverse) and whole seconds as text. It measures
// nothing for the game; the game clock drives it, so a paused game pauses the display.
#include <string>

#include "core/Brio.h"
#include "platform/ui.h"

namespace brio {

class BrioTimer : public Brio {
 public:
  Ref<SceneObject> Container;
  Ref<Text> Count;
  Ref<Image> fillImage;
  float startTime = 0;
  float EndTime = 0;
  float totalSeconds = 0;
  bool isInverse = false;
  std::string Notes;

  void StartTimer(float lifeTime);
  void DisableContainer();

  static void describe(Describe<BrioTimer>& d);

 protected:
  // Hides the container instead of the base's button subscription.
  void onActivate() override;
  void onFrame() override;

 private:
  std::string writeNotes();
};

}  // namespace brio
