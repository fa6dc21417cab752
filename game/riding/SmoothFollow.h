#pragma once
// A chase camera: keeps `distance` behind and `height` above its target, easing its height and
// its yaw towards the target's, and looks at it.
#include "platform/scene.h"

namespace brio {

class SmoothFollow : public Behaviour {
 public:
  Ref<Transform> target;
  float distance = 10;
  float height = 5;
  float heightDamping = 2;
  float rotationDamping = 3;

  static void describe(Describe<SmoothFollow>& d);

 protected:
  void onFrame() override;
};

}  // namespace brio
