#pragma once
// The bike: turns the two riding axes into wheel torques, air pitch, down-force and speed caps on
// one rigid body held to the track's plane; drives the rider's animator, the engine pitch and the
// suspension visuals; and decides what its contacts mean (obstacle crash, fall, checkpoint,
// finish), offers the revive and puts the bike back at the last checkpoint.
#include <optional>
#include <string>
#include <vector>

#include "core/Brio.h"
#include "platform/animator.h"
#include "platform/physics.h"
#include "platform/rendering.h"

namespace brio {

class CameraController;
class InputController;

enum class PlayerStates : int32_t { Idle = 0, Alive = 1, GameOver = 2, GameComplete = 3, none = 4 };

class bikeController : public Brio {
 public:
  static inline Ref<bikeController> instance;

  // Frozen while riding: the body stays in the track's plane and only pitches.
  static constexpr BodyConstraints kRidingConstraints =
      BodyConstraints::FreezePositionZ | BodyConstraints::FreezeRotationX | BodyConstraints::FreezeRotationY;
  static constexpr float kFrontBrakePerKg = 2200;
  static constexpr float kRearBrakePerKg = 1200;

  PlayerStates playerState = PlayerStates::Idle;
  std::vector<Ref<WheelCollider>> wheelColliders;  // front, rear
  std::vector<Ref<Transform>> WheelMesh;
  std::vector<Vec3> teleScopeSuspensionRange;
  Ref<Transform> WorldToLocalDumyTrans;
  Ref<Transform> centerOfMass;
  Ref<Transform> FrontSuspensionTrans;
  Ref<Transform> RearSuspensionTrans;
  Ref<Transform> camTarget;
  Ref<Animator> CharAnimator;
  float horizontal = 0;
  float Vertical = 0;
  float MaxMoveVel = 0;
  float MaxRearMoveVel = 0;
  float MaxHeightVelocity = 0;
  float JumpForce = 0;
  float backTireJumpForceMul = 0;
  Vec3 jumpVector;
  Vec3 StuckJump;
  Ref<RigidBody> bikeRigidBody;
  float ForwardSpeed = 0;
  float RotatingSpeed = 0;
  float SpeedMultipler = 3.0f;
  Vec3 pos;
  Quat rot;
  Vec3 bikeVelocity;
  bool isFootDown = false;
  float lastFootTime = 0;
  Ref<CameraController> camScript;
  bool canJump = false;
  Ref<Transform> CurrentCheckPoint;
  Ref<SceneObject> PlayerObject;
  Ref<SceneObject> RagdollObject;
  Ref<SceneObject> BikeColliders;
  Vec3 StartPos;
  Vec3 StartRot;
  Ref<InputController> inputScript;
  float stuckTime = 0;
  bool IsGameOver = false;
  float DotProduct = 0;
  bool BikeFilpped = false;
  float localY = 0;
  float backWheelLocalPos = 0;
  Vec3 finalSusPos;
  std::optional<GuiSkin> skin;  // when set, the look of every immediate-mode GUI pass
  bool isVechileOnground = false;
  float lasttime = 0;
  bool canDetectFall = true;
  Ref<CameraController> camControl;
  std::vector<Ref<RigidBody>> ChildRigidBody;

  void OnGameStart(const Sender& obj, const EventArgs& args);
  void OnPlayerRespawn(const Sender& obj, const EventArgs& args);
  void OnGameComplete(const Sender& obj, const EventArgs& args);
  void OnGameEnd(const Sender& obj, const EventArgs& args);
  void ReStartLevel() {}

  // A point of the ride to go back to: the bike's motion and wheels, and the riding state that
  // goes with them.
  struct Marker {
    BodySnapshot body;
    WheelSnapshot front, rear;
    float drag = 0, angularDrag = 0;
    Ref<Transform> checkPoint;
    float horizontal = 0, Vertical = 0, stuckTime = 0;
    bool isFootDown = false;
    int32_t retries = 0;
  };
  // Each crash and fall of the run, for reports: what threw the rider, when (seconds since the
  // game started) and where along the course.
  struct Throw {
    bool fall = false;
    float time = 0, x = 0;
    std::string tag, name;  // of the obstacle or fall volume
  };
  const std::vector<Throw>& throws() const { return throws_; }

  // The rider sits on the bike: not thrown by a crash or fall since the last respawn, and the run
  // not given up. Only then do the controls drive the bike and does the finish count.
  bool riderAboard() const { return canDetectFall && !IsGameOver; }

  // Only while riding, upright or not, with the rider on the bike.
  bool canMark() const;
  Marker mark() const;
  // Back to `m` at once, the rider back on the bike, without counting a respawn.
  void rewind(const Marker& m);

  // Called by the HUD: revive at the last checkpoint, or give the run up.
  void respawn();
  void gameover();
  // Delayed call after a crash or fall: the crash replay, then the HUD offers the revive.
  void RespawnAtCheckPoint();
  void offerRevive();

  static void describe(Describe<bikeController>& d);

 protected:
  // What a bike template lacks to ride, for the load log.
  std::string checkAuthoredData();
  void onCreate() override;
  void onActivate() override;
  void onDeactivate() override;
  void onStart() override;
  void onFrame() override;
  void onPhysicsStep() override;
  void onGui() override;
  void onCollisionBegin(const Collision& collision) override;
  void onCollisionStay(const Collision& collision) override;
  void onCollisionEnd(const Collision& collision) override;
  void onTriggerEnter(Collider& other) override;

 private:
  WheelCollider* wheel(size_t index) const;
  bool grounded(size_t index) const;
  void OnAlive();
  void driveWheels();
  void footDown();
  void airControl(float dt);
  void capVelocity();
  void WheelVisuals();
  void loseRun();
  void showRagdoll(Vec3 velocity);
  static Vec3 crashThrow(Vec3 velocity);
  // The rider back on the bike, riding and followed again; where the bike stands is the caller's.
  void backOnTheBike();
  void letGo();
  void holdWheels();
  void noteThrow(bool fall, const SceneObject& by);

  float startedAt_ = 0;
  std::vector<Throw> throws_;
};

}  // namespace brio

BRIO_ENUM_NAMES(brio::PlayerStates, {"Idle", brio::PlayerStates::Idle}, {"Alive", brio::PlayerStates::Alive},
                {"GameOver", brio::PlayerStates::GameOver}, {"GameComplete", brio::PlayerStates::GameComplete},
                {"none", brio::PlayerStates::none});
