#include "hazards/pingPongRotate.h"

#include <algorithm>

#include "hazards/Motion.h"
#include "platform/world.h"

namespace brio {

void pingPongRotate::describe(Describe<pingPongRotate>& d) {
  d.base<Brio>()
      .field("InvokeTime", &pingPongRotate::InvokeTime)
      .field("rotateSpeed", &pingPongRotate::rotateSpeed)
      .field("catchUpSpeed", &pingPongRotate::catchUpSpeed)
      .method("InverseSpeed", &pingPongRotate::InverseSpeed);
}

void pingPongRotate::onStart() {
  inPhysics_ = movesInPhysicsStep(object());
  invokeRepeating("InverseSpeed", InvokeTime.x, InvokeTime.y);
}

void pingPongRotate::InverseSpeed() {
  rotateSpeed = -rotateSpeed;
  rotar = Vec3::zero();
}

void pingPongRotate::onFrame() {
  if (!inPhysics_) swing();
}

void pingPongRotate::onPhysicsStep() {
  if (inPhysics_) swing();
}

void pingPongRotate::swing() {
  float dt = world().time().deltaTime();
  catchUp += (rotateSpeed - catchUp) * std::min(1.0f, dt * catchUpSpeed);
  rotar.z += catchUp * dt;
  transform().setLocalEuler(rotar);
}

}  // namespace brio
