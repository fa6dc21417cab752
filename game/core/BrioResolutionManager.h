#pragma once
// Lowers the rendering resolution once per run and decides, by screen size and memory, whether
// the costly effects may be on (BrioEvents::isEffectsEnabled). Every activation asks for 30
// frames per second.
#include "platform/scene.h"

namespace brio {

class BrioResolutionManager : public Behaviour {
 public:
  static inline bool OnlyOnce = false;

  static void describe(Describe<BrioResolutionManager>& d);

 protected:
  void onActivate() override;
  void onStart() override;
};

}  // namespace brio
