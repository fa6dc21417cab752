#pragma once
// A part that swings about its z axis and reverses on a timer; at each reversal the speed eases
// over to the new direction from where the part is, and the part starts where its swing is even
// about the pose it was placed in.
#include "core/Brio.h"

namespace brio {

class pingPongRotate : public Brio {
 public:
  Vec2 InvokeTime;  // x: first reversal, y: period of the following ones (seconds)
  float rotateSpeed = 10;  // degrees per second
  float catchUpSpeed = 1;

  void InverseSpeed();
  float catchUpNow() const { return catchUp; }
  Vec3 anglesNow() const { return rotar; }

  static void describe(Describe<pingPongRotate>& d);

 protected:
  void onStart() override;
  void onFrame() override;
  void onPhysicsStep() override;

 private:
  void swing();
  float evenStart() const;
  float catchUp = 0;
  Vec3 rotar;
  bool inPhysics_ = false;
};

}  // namespace brio
