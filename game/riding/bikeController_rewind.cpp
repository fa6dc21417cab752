// The rewind half of the bike: markers of a point of the ride and going back to one.
#include "riding/bikeController.h"

namespace brio {

bool bikeController::canMark() const {
  return enabled() && playerState == PlayerStates::Alive && canDetectFall && bikeRigidBody && wheel(0) && wheel(1);
}

bikeController::Marker bikeController::mark() const {
  Marker m;
  m.body = bikeRigidBody->snapshot();
  m.front = wheel(0)->snapshot();
  m.rear = wheel(1)->snapshot();
  m.drag = bikeRigidBody->drag;
  m.angularDrag = bikeRigidBody->angularDrag;
  m.checkPoint = CurrentCheckPoint;
  m.horizontal = horizontal;
  m.Vertical = Vertical;
  m.stuckTime = stuckTime;
  m.isFootDown = isFootDown;
  m.retries = RetryCountLeft;
  return m;
}

void bikeController::rewind(const Marker& m) {
  if (!bikeRigidBody || !wheel(0) || !wheel(1)) return;
  // The revive offer of a crash before the rewind would otherwise still come.
  cancelInvoke("RespawnAtCheckPoint");
  backOnTheBike();
  for (RigidBody* body : object().getAllInChildren<RigidBody>(true)) {
    if (body == bikeRigidBody.get()) continue;
    body->setVelocity(Vec3::zero());
    body->setAngularVelocity(Vec3::zero());
  }
  bikeRigidBody->drag = m.drag;
  bikeRigidBody->angularDrag = m.angularDrag;
  bikeRigidBody->restore(m.body);
  wheel(0)->restore(m.front);
  wheel(1)->restore(m.rear);
  CurrentCheckPoint = m.checkPoint;
  horizontal = m.horizontal;
  Vertical = m.Vertical;
  stuckTime = m.stuckTime;
  isFootDown = m.isFootDown;
  bikeVelocity = m.body.velocity;
  RetryCountLeft = m.retries;
}

}  // namespace brio
