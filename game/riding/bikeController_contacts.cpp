// The contact half of the bike: obstacle crashes, falls, checkpoints, the finish, the revive
// offer and the respawn sequence.
#include "core/PracticeRun.h"
#include "core/RideHooks.h"
#include "platform/world.h"
#include "riding/CameraController.h"
#include "riding/bikeController.h"

namespace brio {

namespace {
constexpr float kCrashReviveDelay = 2;
constexpr float kFallReviveDelay = 3;
constexpr float kThrowUp = 5, kThrowAhead = 2;  // m/s the crash adds to the rider's speed
}  // namespace

void bikeController::showRagdoll(Vec3 velocity) {
  if (PlayerObject) PlayerObject->setActive(false);
  if (!RagdollObject) return;
  RagdollObject->setActive(true);
  // The rider carries on with the speed the bike had, so a crash throws it forward.
  for (RigidBody* part : RagdollObject->getAllInChildren<RigidBody>()) part->setVelocity(velocity);
}

// The rider is flung up and on over the bars, so the crash shows in its first frames instead of
// a rider slumped on a stopped bike.
Vec3 bikeController::crashThrow(Vec3 velocity) {
  const float ahead = velocity.x < 0 ? -1.0f : 1.0f;
  return velocity + Vec3(ahead * kThrowAhead, kThrowUp, 0);
}

void bikeController::onCollisionBegin(const Collision& collision) {
  SceneObject* other = collision.object ? collision.object.get()
                                        : (collision.collider ? &collision.collider->object() : nullptr);
  if (other && other->tagContains("Obstacle") && canDetectFall) {
    if (collision.collider) collision.collider->setEnabled(false);
    PlayerSingleShotSound("ObstacleHit");
    PlayerSingleShotSound("PlayerDeath");
    if (bikeRigidBody) bikeRigidBody->constraints = BodyConstraints::None;
    showRagdoll(crashThrow(bikeVelocity));
    canDetectFall = false;
    letGo();
    noteThrow(false, *other);
    invoke("RespawnAtCheckPoint", kCrashReviveDelay);
  }
  isVechileOnground = true;
}

void bikeController::noteThrow(bool fall, const SceneObject& by) {
  throws_.push_back({fall, static_cast<float>(world().time().sceneTime()) - startedAt_, transform().position().x, by.tag(),
                     by.name()});
}

void bikeController::onCollisionStay(const Collision&) { isVechileOnground = true; }

void bikeController::onCollisionEnd(const Collision&) { isVechileOnground = false; }

void bikeController::onTriggerEnter(Collider& trigger) {
  SceneObject& other = trigger.object();
  if (other.tagContains("Fall") && canDetectFall) {
    canDetectFall = false;
    invoke("RespawnAtCheckPoint", kFallReviveDelay);
    if (camScript) camScript->followPlayer = followplayerState::Stop;
    if (bikeRigidBody) bikeRigidBody->setVelocity(Vec3::zero());
    showRagdoll(Vec3::zero());
    if (bikeRigidBody) {
      bikeRigidBody->constraints = BodyConstraints::None;
      bikeRigidBody->addExplosionForce(1000, transform().position(), 20, 0.2f, ForceMode::Force);
    }
    playerState = PlayerStates::none;
    letGo();
    noteThrow(true, other);
    if (RagdollObject) RagdollObject->transform().setParent(nullptr, true);
  }
  if (other.name().find("CheckPoint") != std::string::npos && other.transform().childCount() > 0) {
    CurrentCheckPoint = Ref<Transform>(&other.transform().child(0));
  }
  // A riderless bike rolling through the finish wins nothing; the trigger stays armed for the
  // ride after the respawn.
  if (other.name().find("LevelComplete") != std::string::npos && riderAboard()) {
    PlayerSingleShotSound("GameComplete");
    trigger.setEnabled(false);
    BrioEvents::OnGameComplete.raise(Sender(), {});
  }
}

void bikeController::RespawnAtCheckPoint() {
  // The offer comes 2 or 3 s after the crash; by then the run may be over (a tumble across the
  // finish, a lost run), and an offer over the results would respawn a finished bike.
  if (!enabled() || IsGameOver) return;
  // Practice never ends a run: a crash offers the rewind.
  if (PracticeRun::on) {
    if (PracticeCrash* practice = PracticeCrash::current.get()) practice->crashed();
    return;
  }
  // A respawn now would use up the allowance and end the run at once: end it without the video.
  if (RetryCountLeft + 1 >= TotalRetryCount) {
    playerState = PlayerStates::GameOver;
    return;
  }
  // A late call after a revive still offers (the offer was never cancelled) but shows no replay.
  CrashReplayer* replay = CrashReplayer::current.get();
  if (!canDetectFall && replay && replay->replayCrashOf(object())) return;
  offerRevive();
}

void bikeController::offerRevive() {
  if (!enabled() || IsGameOver) return;
  if (RunHud* hud = RunHud::current.get()) hud->offerRevive();
}

void bikeController::backOnTheBike() {
  canDetectFall = true;
  BrioEvents::OnPlayerRespawn.raise(Sender(), {});
  if (RagdollObject) RagdollObject->transform().setParent(&transform(), true);
  playerState = PlayerStates::Alive;
  if (bikeRigidBody) bikeRigidBody->constraints = kRidingConstraints;
  if (camScript) camScript->followPlayer = followplayerState::Follow;
  if (PlayerObject) PlayerObject->setActive(true);
  if (RagdollObject) RagdollObject->setActive(false);
}

void bikeController::respawn() {
  backOnTheBike();
  if (CurrentCheckPoint) transform().setPosition(CurrentCheckPoint->position());
  transform().setEuler({0, 90, 0});
  ChildRigidBody.clear();
  for (RigidBody* body : object().getAllInChildren<RigidBody>(true)) {
    ChildRigidBody.emplace_back(body);
    body->setVelocity(Vec3::zero());
    // At rest means not spinning either: a tumbling crash leaves the body turning.
    body->setAngularVelocity(Vec3::zero());
  }
  if (bikeRigidBody) bikeRigidBody->setVelocity(Vec3::zero());
  letGo();
}

// Nothing rides the bike: no throttle or lean, and the wheels braked (they keep what they were
// last given, so the throttle held at a crash would otherwise drive the wreck on).
void bikeController::letGo() {
  horizontal = 0;
  Vertical = 0;
  holdWheels();
}

// The wheels keep what they were last given, so a bike that stops being driven is braked.
void bikeController::holdWheels() {
  if (!bikeRigidBody) return;
  for (size_t i = 0; i < 2; ++i) {
    if (WheelCollider* w = wheel(i)) {
      w->motorTorque = 0;
      w->brakeTorque = bikeRigidBody->mass * kFrontBrakePerKg;
    }
  }
}

void bikeController::gameover() {
  IsGameOver = true;
  letGo();
}

void bikeController::OnPlayerRespawn(const Sender&, const EventArgs&) {
  if (bikeRigidBody) bikeRigidBody->constraints = kRidingConstraints;
  playerState = PlayerStates::Alive;
  RetryCountLeft += 1;
}

void bikeController::OnGameComplete(const Sender&, const EventArgs&) {
  setEnabled(false);
  holdWheels();
}

void bikeController::OnGameEnd(const Sender&, const EventArgs&) {
  setEnabled(false);
  holdWheels();
  if (bikeRigidBody) bikeRigidBody->setVelocity(Vec3::zero());
}

}  // namespace brio
