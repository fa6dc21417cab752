/*
 * Runs the bike from two loops: the frame loop updates the camera, and the physics step does the
 * riding. The events subscribed in onActivate move playerState, and nothing is ridden until
 * OnGameStart makes it Alive. A riding step samples the velocity and the input axes, then applies
 * wheel torque, air pitch, extra forces and speed caps, and lastly places the visuals. The helpers
 * share that sample through bikeVelocity, horizontal and Vertical, so OnAlive must fill these
 * first. Wheel 0 is the front and wheel 1 the rear throughout.
 */
#include "riding/bikeController.h"

#include <cmath>

#include "audio/SoundController.h"
#include "core/Extensions.h"
#include "platform/log.h"
#include "platform/world.h"
#include "riding/BikeUpgrades.h"
#include "riding/CameraController.h"
#include "riding/InputController.h"

namespace brio {

namespace {
// Heading along +x, the direction of travel; airControl eases the body back to it.
const Quat kUpright = Quat::fromEuler({0, 90, 0});
constexpr float kDownForce = 220;
constexpr float kUnstickForce = 15000;
// In seconds of throttle at low speed.
constexpr float kUnstickAfter = 0.3f;
constexpr float kOpposingPush = 100;
}  // namespace

void bikeController::describe(Describe<bikeController>& d) {
  d.base<Brio>()
      .field("playerState", &bikeController::playerState)
      .field("wheelColliders", &bikeController::wheelColliders)
      .field("WheelMesh", &bikeController::WheelMesh)
      .field("teleScopeSuspensionRange", &bikeController::teleScopeSuspensionRange)
      .field("WorldToLocalDumyTrans", &bikeController::WorldToLocalDumyTrans)
      .field("centerOfMass", &bikeController::centerOfMass)
      .field("FrontSuspensionTrans", &bikeController::FrontSuspensionTrans)
      .field("RearSuspensionTrans", &bikeController::RearSuspensionTrans)
      .field("camTarget", &bikeController::camTarget)
      .field("CharAnimator", &bikeController::CharAnimator)
      .field("MaxMoveVel", &bikeController::MaxMoveVel)
      .field("MaxRearMoveVel", &bikeController::MaxRearMoveVel)
      .field("MaxHeightVelocity", &bikeController::MaxHeightVelocity)
      .field("JumpForce", &bikeController::JumpForce)
      .field("backTireJumpForceMul", &bikeController::backTireJumpForceMul)
      .field("jumpVector", &bikeController::jumpVector)
      .field("StuckJump", &bikeController::StuckJump)
      .field("ForwardSpeed", &bikeController::ForwardSpeed)
      .field("RotatingSpeed", &bikeController::RotatingSpeed)
      .field("SpeedMultipler", &bikeController::SpeedMultipler)
      .field("PlayerObject", &bikeController::PlayerObject)
      .field("RagdollObject", &bikeController::RagdollObject)
      .field("BikeColliders", &bikeController::BikeColliders)
      .field("skin", &bikeController::skin)
      .field("canDetectFall", &bikeController::canDetectFall)
      .method("respawn", &bikeController::respawn)
      .method("gameover", &bikeController::gameover)
      .method("RespawnAtCheckPoint", &bikeController::RespawnAtCheckPoint)
      .method("ReStartLevel", &bikeController::ReStartLevel)
      .loadCheck(&bikeController::checkAuthoredData);
}

// Gathers all the gaps into one message, such as "the bike needs WheelMesh (front, rear),
// teleScopeSuspensionRange (two fork ends)". With nothing missing the result is empty.
std::string bikeController::checkAuthoredData() {
  std::vector<std::string> missing;
  if (!object().get<RigidBody>()) missing.emplace_back("a RigidBody on its object");
  if (!wheel(0) || !wheel(1)) missing.emplace_back("wheelColliders (front, rear)");
  if (WheelMesh.size() < 2) missing.emplace_back("WheelMesh (front, rear)");
  if (teleScopeSuspensionRange.size() < 2) missing.emplace_back("teleScopeSuspensionRange (two fork ends)");
  std::string out;
  for (const std::string& m : missing) {
    out += out.empty() ? "the bike needs " : ", ";
    out += m;
  }
  return out;
}

// Null both for an index past the list and for an unset slot, so callers need a single check.
WheelCollider* bikeController::wheel(size_t index) const {
  return index < wheelColliders.size() ? wheelColliders[index].get() : nullptr;
}

bool bikeController::grounded(size_t index) const {
  WheelCollider* w = wheel(index);
  return w && w->isGrounded();
}

void bikeController::onCreate() {
  // The first bike created keeps the static reference; a later one does not replace it while it is
  // set.
  if (!instance) instance = Ref<bikeController>(this);
  if (PlayerObject) PlayerObject->setActive(true);
  if (RagdollObject) RagdollObject->setActive(false);
  playerState = PlayerStates::Idle;
  // The start point serves as the first checkpoint; without a tagged object the reference stays
  // empty.
  SceneObject* start = object().scene().findWithTag("StartSpawnPoint");
  CurrentCheckPoint = start ? Ref<Transform>(&start->transform()) : Ref<Transform>();
  // Counts up from 0 in spite of its name: onPhysicsStep ends the run once it reaches
  // TotalRetryCount.
  RetryCountLeft = 0;
}

void bikeController::onActivate() {
  Brio::onActivate();
  BrioEvents::OnGameStart.subscribe(this, &bikeController::OnGameStart);
  BrioEvents::OnPlayerRespawn.subscribe(this, &bikeController::OnPlayerRespawn);
  BrioEvents::OnGameComplete.subscribe(this, &bikeController::OnGameComplete);
  BrioEvents::OnGameEnd.subscribe(this, &bikeController::OnGameEnd);
}

// Undoes the four subscriptions of onActivate; an event added there needs its counterpart here.
void bikeController::onDeactivate() {
  Brio::onDeactivate();
  BrioEvents::OnGameStart.unsubscribe(this, &bikeController::OnGameStart);
  BrioEvents::OnPlayerRespawn.unsubscribe(this, &bikeController::OnPlayerRespawn);
  BrioEvents::OnGameComplete.unsubscribe(this, &bikeController::OnGameComplete);
  BrioEvents::OnGameEnd.unsubscribe(this, &bikeController::OnGameEnd);
}

void bikeController::onStart() {
  Scene& scene = object().scene();
  camScript = Ref<CameraController>(scene.findObjectOfType<CameraController>());
  if (camScript) camScript->target = camTarget;
  bikeRigidBody = Ref<RigidBody>(rigidBody());
  IsGameOver = false;
  inputScript = Ref<InputController>(scene.findObjectOfType<InputController>());
  applyUpgrades(*this, world().settings());
  // These errors are only logged. onPhysicsStep tests the same parts and leaves the bike undriven.
  if (!bikeRigidBody) log::error("bikeController on \"" + object().name() + "\": the bike has no RigidBody; it will not ride");
  if (!wheel(0) || !wheel(1)) {
    log::error("bikeController on \"" + object().name() + "\": wheelColliders needs a front and a rear wheel; it will not ride");
  }
  PlayLoopSpound("EngineSound");
}

void bikeController::onFrame() {
  Vertical = mathf::clamp(Vertical, -1, 1);
  if (camScript) camScript->UpdateCam();
}

void bikeController::onGui() {
  if (skin) world().rendering().skin = *skin;
}

void bikeController::onPhysicsStep() {
  // Checked before the Alive test, so running out of retries ends the run whatever the state was.
  if (RetryCountLeft >= TotalRetryCount) playerState = PlayerStates::GameOver;
  if (playerState == PlayerStates::GameOver) {
    loseRun();
    return;
  }
  // The helpers below dereference the body and both wheels without checks of their own and rely on
  // this line.
  if (playerState != PlayerStates::Alive || !bikeRigidBody || !wheel(0) || !wheel(1)) return;
  // The x part of the bike's forward direction: 1 when level along the track, 0.5 when pitched by
  // 60 degrees, about 0.09 at 85 degrees, which is below the limit and counts as flipped.
  DotProduct = Vec3::right().dot(transform().forward());
  // Against the double 0.2: the float nearest to 0.2 lies just above it and is no flip.
  BikeFilpped = static_cast<double>(DotProduct) < 0.2;
  OnAlive();
  // A wheel on the ground overrules the angle, so riding up a very steep slope is no flip.
  if (BikeFilpped && (grounded(0) || grounded(1))) BikeFilpped = false;
}

void bikeController::loseRun() {
  // Set before the event, so that riderAboard is already false for its listeners, this bike among
  // them.
  IsGameOver = true;
  BrioEvents::OnGameEnd.raise(Sender(), {});
  PlayerSingleShotSound("GameOver");
}

void bikeController::OnAlive() {
  RigidBody& body = *bikeRigidBody;
  const float dt = world().time().deltaTime();
  // Written on every riding step, so moving the marker takes effect at once.
  if (centerOfMass) body.centerOfMass = centerOfMass->localPosition();
  // Sampled once, before this step's forces; the foot, the stuck test, the caps and the visuals
  // work from this value.
  bikeVelocity = body.velocity();
  // A thrown rider's hands are off the bars: the wreck rolls on, braked, but is not ridden.
  const bool ridden = inputScript && riderAboard();
  horizontal = ridden ? inputScript->horizontalAxis : 0.0f;
  Vertical = ridden ? inputScript->VerticalAxis : 0.0f;
  if (CharAnimator) {
    // The animator gets the lean as read, before airControl doubles a backward one.
    CharAnimator->setFloat("posex", horizontal);
    CharAnimator->setFloat("posey", Vertical);
  }
  // Only forward throttle raises the pitch; reversing and coasting both play at 1.0.
  if (SoundController::engineSound) SoundController::engineSound->setPitch(Vertical > 0 ? 1.2f : 1.0f);
  driveWheels();
  footDown();
  airControl(dt);
  // With the rear wheel down, the front wheel's position is pushed downwards, which works against
  // the nose lifting. A SpeedMultipler of 3 gives a force of 660.
  if (grounded(1)) {
    Vec3 at;
    Quat unused;
    wheel(0)->worldPose(at, unused);
    body.addForceAtPosition(Vec3(0, -1, 0) * SpeedMultipler * kDownForce, at);
  }
  // Frees a bike that gets throttle but hardly moves forward: time below speed 1 adds up, and past
  // 0.3 s, about 15 steps of 0.02 s, one shove along the nose follows and the count restarts.
  // Acting at the centre of mass, the shove adds no spin.
  if (Vertical > 0 && bikeVelocity.x < 1) {
    stuckTime += dt;
    if (stuckTime > kUnstickAfter) {
      body.addForceAtPosition(transform().forward() * SpeedMultipler * kUnstickForce, body.worldCenterOfMass());
      stuckTime = 0;
    }
  }
  capVelocity();
  Vec3 now = body.velocity();
  if ((Vertical > 0 && now.x < 0) || (Vertical < 0 && now.x > 0)) {
    body.addForce(transform().right() * SpeedMultipler * Vertical * kOpposingPush);
  }
  WheelVisuals();
  Vec3 p = body.position();
  // Puts the body back on the track's plane, z = 0, after everything else in the step has moved
  // it.
  body.setPosition({p.x, p.y, 0});
}

void bikeController::driveWheels() {
  RigidBody& body = *bikeRigidBody;
  WheelCollider& front = *wheel(0);
  WheelCollider& rear = *wheel(1);
  if (Vertical != 0) {
    // Both wheels are driven alike, and the brakes are released first so they do not work against
    // the motor. ForwardSpeed 100, Vertical 0.5 and SpeedMultipler 3 give 150 for each wheel; a
    // negative Vertical drives backwards.
    for (WheelCollider* w : {&front, &rear}) {
      w->brakeTorque = 0;
      w->motorTorque = ForwardSpeed * Vertical * SpeedMultipler;
    }
    body.drag = 0;
    body.angularDrag = 3;
  } else if (front.isGrounded()) {
    front.motorTorque = rear.motorTorque = 0;
    // Braking scales with mass, so a heavier bike is held as firmly: a mass of 100 gives 220000 in
    // front and 120000 at the rear.
    front.brakeTorque = body.mass * kFrontBrakePerKg;
    rear.brakeTorque = body.mass * kRearBrakePerKg;
  }
  // With no throttle and the front wheel up, the wheels keep the torques they had.
  if (body.drag != 0 && !front.isGrounded()) {
    // Throttle has already set drag to 0 above, so this is reached only when coasting with the
    // front wheel up. The low angular drag lets the bike keep its spin in the air.
    body.drag = 0;
    body.angularDrag = 0.1f;
  }
}

// Animation only: the rider puts a foot down when the bike stands.
void bikeController::footDown() {
  const float levelTime = static_cast<float>(world().time().sceneTime());
  const float speed = bikeVelocity.length();
  // Two limits keep the animation from repeating: it fires below speed 1 and is armed again only
  // above 2, so a speed wavering between 0.8 and 1.5 triggers it once. Triggers are also more than
  // a second apart.
  if (grounded(0) && !isFootDown && speed < 1 && levelTime - lastFootTime > 1) {
    if (CharAnimator) CharAnimator->setTrigger("FootDown");
    lastFootTime = levelTime;
    isFootDown = true;
  }
  if (isFootDown && speed > 2) isFootDown = false;
}

void bikeController::airControl(float dt) {
  RigidBody& body = *bikeRigidBody;
  if (!grounded(1)) {
    // Leaning back turns twice as fast as leaning forward.
    if (horizontal < 0) horizontal *= 2;
    Vec3 e = transform().localEuler();
    // Adds degrees per physics step, not per second: full forward lean turns the pitch by 1, full
    // backward lean by 2. A different step length changes the turning rate.
    body.setRotation(Quat::fromEuler({e.x + horizontal, e.y, e.z}));
  }
  // While the player leans and at least one wheel is off the ground, the body is also drawn
  // towards upright by a fraction dt, 2 percent for a step of 0.02 s. Without lean input there is
  // no such help.
  if (horizontal != 0 && !(grounded(0) && grounded(1))) body.setRotation(slerp(body.rotation(), kUpright, dt));
}

void bikeController::capVelocity() {
  RigidBody& body = *bikeRigidBody;
  const Vec3 v = bikeVelocity;
  // MaxRearMoveVel is a positive size, negated here for travel towards -x. With MaxMoveVel 20, a
  // velocity of (25, 3) becomes (20, 3). Falling speed is not capped.
  if (v.x < -MaxRearMoveVel) {
    body.setVelocity({-MaxRearMoveVel, v.y, 0});
  } else if (v.x > MaxMoveVel) {
    body.setVelocity({MaxMoveVel, v.y, 0});
  }
  // Written after the horizontal cap from the step's starting x, so it wins when both apply.
  if (v.y > MaxHeightVelocity) body.setVelocity({v.x, MaxHeightVelocity, 0});
}

void bikeController::WheelVisuals() {
  // Below speed 1 the wheels and suspension keep their last pose.
  if (bikeVelocity.length() < 1) return;
  if (WheelMesh.size() < 2 || teleScopeSuspensionRange.size() < 2 || !WorldToLocalDumyTrans) return;
  wheel(1)->worldPose(pos, rot);
  if (WheelMesh[1]) WheelMesh[1]->setRotation(rot);
  // The helper transform turns a world position into a local one: it is placed at the wheel, then
  // its local position is read. Both wheels share it, so the rear height has to be read before the
  // front wheel moves it.
  WorldToLocalDumyTrans->setPosition(pos);
  backWheelLocalPos = WorldToLocalDumyTrans->localPosition().y;
  if (RearSuspensionTrans) {
    // Maps the rear wheel's local height to the swing angle: about 0.557 gives -2 degrees, about
    // 0.357 gives -8.39.
    RearSuspensionTrans->setLocalEuler({Extensions::Remap(backWheelLocalPos, 0.5570266f, 0.3569999f, -2, -8.39f, true), 0, 0});
  }
  wheel(0)->worldPose(pos, rot);
  WorldToLocalDumyTrans->setPosition(pos);
  localY = WorldToLocalDumyTrans->localPosition().y;
  // A front wheel height of 0.288 gives t = 1, the second fork end, and about 0.557 gives t = 0,
  // the first.
  float t = Extensions::Remap(localY, 0.288f, 0.5570255f, 1, 0, true);
  finalSusPos = lerp(teleScopeSuspensionRange[0], teleScopeSuspensionRange[1], t);
  if (FrontSuspensionTrans) FrontSuspensionTrans->setLocalPosition(finalSusPos);
  wheel(0)->worldPose(pos, rot);
  if (WheelMesh[0]) WheelMesh[0]->setRotation(rot);
}

void bikeController::OnGameStart(const Sender&, const EventArgs&) {
  playerState = PlayerStates::Alive;
  // The zero point for the times in throws_, in scene time.
  startedAt_ = static_cast<float>(world().time().sceneTime());
}

}  // namespace brio
