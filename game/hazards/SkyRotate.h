#pragma once
// A slowly turning sky: writes its counter to the material's "_Rotation", then advances it,
// starting again from 0 past a full turn. Without a material it turns the world's sky.
#include "platform/rendering.h"

namespace brio {

class SkyRotate : public Behaviour {
 public:
  Ref<SharedMaterial> skyMaterial;
  float Speed = 0;  // degrees per second

  float counterNow() const { return counter; }

  static void describe(Describe<SkyRotate>& d);

 protected:
  void onFrame() override;

 private:
  Material* target();
  float counter = 0;
};

}  // namespace brio
