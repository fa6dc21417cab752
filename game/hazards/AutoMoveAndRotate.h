#pragma once
// A steady drift and spin, on scaled time or, with ignoreTimescale, on real time (it keeps going
// while the game is paused).
#include "platform/scene.h"

namespace brio {

struct Vector3andSpace {
  Vec3 value;
  Space space = Space::Self;
  static void describe(Describe<Vector3andSpace>& d);
};

class AutoMoveAndRotate : public Behaviour {
 public:
  Vector3andSpace moveUnitsPerSecond;
  Vector3andSpace rotateDegreesPerSecond;
  bool ignoreTimescale = false;

  static void describe(Describe<AutoMoveAndRotate>& d);

 protected:
  void onStart() override;
  void onFrame() override;
  void onPhysicsStep() override;

 private:
  void move(float dt);
  float m_LastRealTime = 0;
  bool inPhysics_ = false;
};

}  // namespace brio
