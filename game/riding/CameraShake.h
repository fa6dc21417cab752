#pragma once
// Shakes a transform around the position it had when this became active, while the shared shake
// time lasts and the game runs at normal speed.
#include "platform/math.h"
#include "platform/scene.h"

namespace brio {

class CameraShake : public Behaviour {
 public:
  Ref<Transform> camTransform;
  static inline float shake = 0;
  float shakeAmount = 0.7f;
  float decreaseFactor = 1.0f;

  static void describe(Describe<CameraShake>& d);

 protected:
  void onCreate() override;
  void onActivate() override;
  void onFrame() override;

 private:
  Vec3 originalPos_;
};

}  // namespace brio
