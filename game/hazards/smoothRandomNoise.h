#pragma once
// A gentle random bob in height on smooth noise, for scene objects or interface rectangles
// (which may also pulse in size).
#include "platform/scene.h"
#include "platform/ui.h"

namespace brio {

class smoothRandomNoise : public Behaviour {
 public:
  float PerlinMultipler = 1;
  float posMultipler = 1;
  float ScaleMultipler = 1;
  bool useForUi = false;
  bool useScaleAlso = false;
  float perlinVal = 0;

  static void describe(Describe<smoothRandomNoise>& d);

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  Ref<Transform> thisTrans;
  Ref<RectTransform> rect;
  float StartY = 0;
  Vec3 startScale;
};

}  // namespace brio
