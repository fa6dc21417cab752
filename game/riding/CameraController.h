#pragma once
// The side-view camera rig: follows the bike's x and z exactly and its height with an offset,
// freezes below a height limit, widens the view as the bike climbs and swings its yaw with the
// throttle. The bike drives it by calling UpdateCam once a frame.
#include "core/Brio.h"
#include "platform/math.h"

namespace brio {

class InputController;

enum class followplayerState { Stop = 0, Follow = 1 };

class CameraController : public Brio {
 public:
  Vec3 offset;
  followplayerState followPlayer = followplayerState::Follow;
  Ref<Transform> target;
  float followY = 0;
  float HeightToStop = -1.3f;
  float backRotation = -20;
  float FrontRotation = 34;
  float IdleRotation = 28;
  Ref<InputController> inputControl;
  float rotAngle = 34;
  // Seconds the rig's height trails the target's (a first-order lag), so that a jump lifts the
  // bike up the screen before the camera follows; 0 matches the height at once. It catches up at
  // once at the start and at every respawn.
  float HeightLag = 0.35f;

  void OnPlayerRespawn(const Sender& obj, const EventArgs& args);
  void UpdateCam();

  static void describe(Describe<CameraController>& d);

 protected:
  void onStart() override;
  void onActivate() override;
  void onDeactivate() override;

 private:
  bool snap_ = true;
};

}  // namespace brio
