#pragma once
// A steady spin.
#include "platform/scene.h"

namespace brio {

class ObjectRotate : public Behaviour {
 public:
  Vec3 speedVector;  // degrees per second about each axis
  Space space = Space::Self;

  static void describe(Describe<ObjectRotate>& d);

 protected:
  void onStart() override;
  void onFrame() override;
  void onPhysicsStep() override;

 private:
  void spin();
  bool inPhysics_ = false;
};

}  // namespace brio
