#include "replay/RunRecorder.h"

#include <algorithm>

#include "core/PracticeRun.h"
#include "core/SaveKeys.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "platform/scenes.h"
#include "platform/world.h"
#include "riding/BikeUpgrades.h"
#include "riding/InputController.h"
#include "replay/ReplayStore.h"
#include "replay/RunStateHash.h"
#include "riding/bikeController.h"

namespace brio {

namespace {
PartPose worldPose(const Transform& t) { return {t.position(), t.rotation()}; }

PartPose poseOr(const Ref<Transform>& part, const Transform& fallback) { return worldPose(part ? *part : fallback); }
}  // namespace

void RunRecorder::describe(Describe<RunRecorder>& d) { d.base<Brio>(); }

void RunRecorder::onCreate() {
  instance = Ref<RunRecorder>(this);
  record_.level = world().scenes().activeName();
  start_ = world().scenes().activeStart();
  lastStepTime_ = start_.stepTime;
  record_.bikeIndex = SaveKeys::PlayerIndex.read(world().settings());
  for (const BikeUpgrade& u : kBikeUpgrades) record_.upgrades.push_back(SaveKeys::upgradeSteps(u.item).read(world().settings()));
  coinsAtStart_ = SaveKeys::TotalCurrency.read(world().settings());
}

void RunRecorder::onActivate() {
  Brio::onActivate();
  BrioEvents::OnGameComplete.subscribe(this, &RunRecorder::OnGameComplete);
  BrioEvents::OnGameEnd.subscribe(this, &RunRecorder::OnGameEnd);
}

void RunRecorder::onDeactivate() {
  Brio::onDeactivate();
  BrioEvents::OnGameComplete.unsubscribe(this, &RunRecorder::OnGameComplete);
  BrioEvents::OnGameEnd.unsubscribe(this, &RunRecorder::OnGameEnd);
}

float RunRecorder::runTime() const { return static_cast<float>(world().time().sceneTime()); }

bool RunRecorder::full() {
  if (runTime() <= kMaxSeconds) return false;
  overflowed_ = true;
  return true;
}

// Physics steps run before the frame's behaviours, so the axes here are the ones the bike reads
// in this step, whatever order the objects run in.
void RunRecorder::onPhysicsStep() {
  if (InputController* input = InputController::Static.get()) {
    vertical_ = input->VerticalAxis;
    horizontal_ = input->horizontalAxis;
  }
  ++steps_;
  if (bikeController* bike = bikeController::instance.get(); bike && !full()) notePose(*bike);
}

RunInput RunRecorder::thisFrame() const {
  RunInput in;
  in.time = runTime();
  in.frameSeconds = world().time().unscaledDeltaTime();
  in.steps = steps_;
  // The scale the frame began with: a pause pressed in this frame only counts from the next one.
  const Time& t = world().time();
  const float capped = std::min(t.unscaledDeltaTime(), Time::kMaxFrameTime);
  in.timeScale = t.inFixedStep() || capped <= 0 ? t.timeScale() : t.deltaTime() / capped;
  // What the steps would have brought the step clock to, summed as the loop sums them.
  double stepped = lastStepTime_;
  for (int i = 0; i < steps_; ++i) stepped += Time::kFixedStep;
  if (!t.inFixedStep() && lastStepTime_ >= 0) in.stepSkip = t.stepTime() - stepped;
  in.vertical = vertical_;
  in.horizontal = horizontal_;
  in.button = pendingButton_;
  return in;
}

void RunRecorder::OnButtonClick(const Sender& obj, const EventArgs&) {
  pendingButton_ = obj.toText();
  // Leaving the level (the pause menu's or the game-over screen's buttons) ends the run too.
  static const char* const kLeaving[] = {"Restart", "Mainmenu", "PlayAgain", "MainMenu"};
  for (const char* leave : kLeaving) {
    if (pendingButton_ == leave && !ended_) {
      endedHow_ = "left";
      end();
    }
  }
}

void RunRecorder::OnGameComplete(const Sender&, const EventArgs&) {
  if (!record_.finished()) record_.finishTime = runTime();
  endedHow_ = "finished";
  end();
}

void RunRecorder::OnGameEnd(const Sender&, const EventArgs&) {
  endedHow_ = "lost";
  end();
}

// The end comes inside a physics step; the frame so far goes in as the run's last, so a
// re-simulation stops at the same step.
void RunRecorder::end() {
  if (ended_ || overflowed_) return;
  Replay r;
  r.run = record_;
  // With a button that ended the run, whose press a re-simulation makes too.
  r.run.inputs.push_back(thisFrame());
  r.start = start_;
  r.endHash = runStateHash(world());
  ended_ = std::move(r);
  // A practice run never counts, nor replaces the best run.
  if (!keepRun || PracticeRun::on) return;
  ReplayStore::Kept kept = ReplayStore::keep(world().storage(), *ended_);
  if (!kept.error.empty()) log::error("the run was not kept: " + kept.error);
}

RunPose RunRecorder::poseOf(bikeController& bike, float time) {
  const Transform& root = bike.transform();
  RunPose p;
  p.time = time;
  p.parts.resize(RunRecord::kPartCount);
  p.parts[RunRecord::kBody] = worldPose(root);
  for (size_t w = 0; w < 2; ++w) {
    p.parts[RunRecord::kFrontWheel + w] = poseOr(w < bike.WheelMesh.size() ? bike.WheelMesh[w] : Ref<Transform>(), root);
  }
  p.parts[RunRecord::kFork] = poseOr(bike.FrontSuspensionTrans, root);
  p.parts[RunRecord::kSwingArm] = poseOr(bike.RearSuspensionTrans, root);
  if (bike.RagdollObject && bike.RagdollObject->activeInHierarchy()) {
    for (RigidBody* part : bike.RagdollObject->getAllInChildren<RigidBody>()) p.ragdoll.push_back(worldPose(part->transform()));
  } else if (bike.PlayerObject && bike.PlayerObject->activeInHierarchy()) {
    const Quat back = root.rotation().inverse();
    bike.PlayerObject->visit(false, [&](SceneObject& o) {
      if (!o.get<MeshRenderer>()) return;
      const Transform& t = o.transform();
      p.rider.push_back({back * (t.position() - root.position()), back * t.rotation()});
    });
  }
  return p;
}

// Taken before the step, the poses are the last step's, the same in a window (which draws bodies
// between steps) as in a headless run; their time is that step's on the level clock.
void RunRecorder::notePose(bikeController& bike) {
  const auto now = static_cast<float>(world().time().time() - Time::kFixedStep - start_.stepTime);
  if (now < nextPose_ && !record_.poses.empty()) return;
  record_.poses.push_back(poseOf(bike, now));
  nextPose_ = now + RunRecord::kPoseInterval;
}

void RunRecorder::noteCheckpoint(bikeController& bike) {
  const Transform* at = bike.CurrentCheckPoint.get();
  if (at == lastCheckpoint_) return;
  // The first one seen is the start point the bike began at.
  if (lastCheckpoint_) record_.checkpoints.push_back(runTime());
  lastCheckpoint_ = at;
}

void RunRecorder::onFrame() {
  if (full()) return;
  record_.inputs.push_back(thisFrame());
  lastStepTime_ = world().time().stepTime();
  pendingButton_.clear();
  steps_ = 0;
  bikeController* bike = bikeController::instance.get();
  if (!bike) return;
  if (record_.bike.empty()) record_.bike = bike->object().name();
  noteCheckpoint(*bike);
}

}  // namespace brio
