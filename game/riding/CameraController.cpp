/*
 * Moves and turns the camera rig after its target, one step per UpdateCam call. followPlayer
 * decides whether a call moves the rig at all, and snap_ makes the next moving call skip the
 * height lag. A respawn sets both, so the rig leaves its frozen state and jumps to the new height.
 * The throttle comes from the InputController found in onStart; without one it counts as zero.
 */
#include "riding/CameraController.h"

#include <algorithm>
#include <cmath>

#include "core/Extensions.h"
#include "platform/rendering.h"
#include "platform/world.h"
#include "riding/InputController.h"

BRIO_ENUM_NAMES(brio::followplayerState, {"Stop", brio::followplayerState::Stop},
                {"Follow", brio::followplayerState::Follow});

namespace brio {

namespace {
constexpr float kStartYaw = 34;
constexpr float kThrottleDeadZone = 0.1f;
}  // namespace

void CameraController::describe(Describe<CameraController>& d) {
  d.base<Brio>()
      .field("offset", &CameraController::offset)
      .field("followPlayer", &CameraController::followPlayer)
      .field("target", &CameraController::target)
      .field("followY", &CameraController::followY)
      .field("HeightToStop", &CameraController::HeightToStop)
      .field("backRotation", &CameraController::backRotation)
      .field("FrontRotation", &CameraController::FrontRotation)
      .field("IdleRotation", &CameraController::IdleRotation)
      .field("rotAngle", &CameraController::rotAngle)
      .field("HeightLag", &CameraController::HeightLag)
      .method("UpdateCam", &CameraController::UpdateCam);
}

void CameraController::onStart() {
  inputControl = Ref<InputController>(object().scene().findObjectOfType<InputController>());
  followPlayer = followplayerState::Follow;
  transform().setLocalEuler({0, kStartYaw, 0});
}

// Only the respawn: the camera does not hear button releases.
void CameraController::onActivate() { BrioEvents::OnPlayerRespawn.subscribe(this, &CameraController::OnPlayerRespawn); }

void CameraController::onDeactivate() {
  BrioEvents::OnPlayerRespawn.unsubscribe(this, &CameraController::OnPlayerRespawn);
}

void CameraController::OnPlayerRespawn(const Sender&, const EventArgs&) {
  followPlayer = followplayerState::Follow;
  snap_ = true;
}

void CameraController::UpdateCam() {
  if (!target) return;
  Transform& rig = transform();
  if (followPlayer == followplayerState::Stop) {
    // A stopped rig is not moved here, so it stays stopped until a respawn or until something else
    // lifts it above the limit.
    if (rig.position().y > HeightToStop) followPlayer = followplayerState::Follow;
    return;
  }
  // The call that finds the rig too low still finishes its move; the freeze begins with the next
  // one.
  if (rig.position().y < HeightToStop) followPlayer = followplayerState::Stop;
  const float dt = world().time().deltaTime();
  const Vec3 aim = target->position();
  // The exponential keeps the lag the same at any frame rate. With a lag of 0.35 and a dt of 0.02
  // the rig closes about 5.6 % of the gap; a lag of 0 takes the other branch and avoids dividing
  // by zero.
  const float catchUp = snap_ || HeightLag <= 0 ? 1.0f : 1.0f - std::exp(-dt / HeightLag);
  snap_ = false;
  followY = mathf::lerp(followY, aim.y + offset.y, catchUp);
  rig.setPosition({aim.x + offset.x, followY, aim.z + offset.z});
  if (Camera* camera = Camera::main(world())) {
    camera->fieldOfView = Extensions::Remap(aim.y, 0, 15, 55, 70, true);
  }
  float throttle = inputControl ? inputControl->VerticalAxis : 0;
  // A throttle of exactly 0.1 either way still counts as idle.
  if (throttle < -kThrottleDeadZone) {
    rotAngle = backRotation;
  } else if (throttle > kThrottleDeadZone) {
    rotAngle = FrontRotation;
  } else {
    rotAngle = IdleRotation;
  }
  rig.setLocalRotation(slerp(rig.localRotation(), Quat::fromEuler({0, rotAngle, 0}), 5 * dt));
}

}  // namespace brio
