#pragma once
// Applies the effects decision of BrioResolutionManager when its scene starts: the effect
// behaviours and the main camera's high-dynamic-range rendering go on or off together.
#include <vector>

#include "platform/scene.h"

namespace brio {

class QualityManager : public Behaviour {
 public:
  std::vector<Ref<Behaviour>> Effects;

  static void describe(Describe<QualityManager>& d);

 protected:
  void onStart() override;
};

}  // namespace brio
