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

  void OnPlayerRespawn(const Sender& obj, const EventArgs& args);
  void UpdateCam();

  static void describe(Describe<CameraController>& d);

 protected:
  void onStart() override;
  void onActivate() override;
  void onDeactivate() override;
};

}  // namespace brio
