/*
 * Moves the camera once per frame from the target's position and yaw; without a target it stays
 * where it is.
 */
#include "riding/SmoothFollow.h"

#include "platform/math.h"
#include "platform/world.h"

namespace brio {

void SmoothFollow::describe(Describe<SmoothFollow>& d) {
  d.field("target", &SmoothFollow::target)
      .field("distance", &SmoothFollow::distance)
      .field("height", &SmoothFollow::height)
      .field("heightDamping", &SmoothFollow::heightDamping)
      .field("rotationDamping", &SmoothFollow::rotationDamping);
}

void SmoothFollow::onFrame() {
  if (!target) return;
  const float dt = world().time().deltaTime();
  Transform& self = transform();
  const Vec3 aim = target->position();
  // Closes a share of the remaining gap per frame: damping 3 at 0.02 s gives 0.06. Only yaw is
  // followed, so the target's pitch and roll do not swing the camera.
  float yaw = mathf::lerpAngle(self.euler().y, target->euler().y, rotationDamping * dt);
  float y = mathf::lerp(self.position().y, aim.y + height, heightDamping * dt);
  Vec3 behind = Quat::fromEuler({0, yaw, 0}) * Vec3{0, 0, -distance};
  self.setPosition({aim.x + behind.x, y, aim.z + behind.z});
  // Must follow setPosition, as the look direction starts from the new position.
  self.setRotation(Quat::lookRotation(aim - self.position()));
}

}  // namespace brio
