/*
 * Builds one RunRecord in memory while a level runs. Axes are pushed in through noteInput and
 * button names arrive by event, while onFrame polls the registered bike for poses and checkpoint
 * changes. Times are scene time, and full() ends all of these samples past the cap, though a
 * finish time can still be set.
 */
#include "riding/RunRecorder.h"

#include "platform/physics.h"
#include "platform/scenes.h"
#include "platform/world.h"
#include "riding/bikeController.h"

namespace brio {

namespace {
PartPose worldPose(const Transform& t) { return {t.position(), t.rotation()}; }

PartPose poseOr(const Ref<Transform>& part, const Transform& fallback) { return worldPose(part ? *part : fallback); }
}  // namespace

void RunRecorder::describe(Describe<RunRecorder>& d) { d.base<Brio>(); }

void RunRecorder::onCreate() {
  // Unconditional, so the recorder created last holds the slot.
  instance = Ref<RunRecorder>(this);
  record_.level = world().scenes().activeName();
}

void RunRecorder::onActivate() {
  Brio::onActivate();
  BrioEvents::OnGameComplete.subscribe(this, &RunRecorder::OnGameComplete);
}

void RunRecorder::onDeactivate() {
  Brio::onDeactivate();
  BrioEvents::OnGameComplete.unsubscribe(this, &RunRecorder::OnGameComplete);
}

float RunRecorder::runTime() const { return static_cast<float>(world().time().sceneTime()); }

bool RunRecorder::full() {
  // Exactly 1200 s is still recorded; the first call after it sets the flag, which stays set.
  if (runTime() <= kMaxSeconds) return false;
  overflowed_ = true;
  return true;
}

void RunRecorder::noteInput(float vertical, float horizontal) {
  if (full()) return;
  RunInput in;
  in.time = runTime();
  in.frameSeconds = world().time().unscaledDeltaTime();
  // Only the sign is kept: 0.3 becomes 1 and -0.01 becomes -1.
  in.vertical = static_cast<int8_t>(vertical > 0 ? 1 : vertical < 0 ? -1 : 0);
  in.horizontal = static_cast<int8_t>(horizontal > 0 ? 1 : horizontal < 0 ? -1 : 0);
  // A click waits here for the next input sample; of two clicks between samples, the later one is
  // kept. A moved-from string has unspecified content, hence the clear.
  in.button = std::move(pendingButton_);
  pendingButton_.clear();
  record_.inputs.push_back(std::move(in));
}

void RunRecorder::OnButtonClick(const Sender& obj, const EventArgs&) { pendingButton_ = obj.toText(); }

void RunRecorder::OnGameComplete(const Sender&, const EventArgs&) {
  if (!record_.finished()) record_.finishTime = runTime();
}

RunPose RunRecorder::poseOf(bikeController& bike, float time) {
  const Transform& root = bike.transform();
  RunPose p;
  p.time = time;
  p.parts.resize(RunRecord::kPartCount);
  p.parts[RunRecord::kBody] = worldPose(root);
  for (size_t w = 0; w < 2; ++w) {
    // Index 1 lands right after kFrontWheel, so the two wheel slots must stay adjacent. A missing
    // part takes the root's pose, which keeps every slot filled.
    p.parts[RunRecord::kFrontWheel + w] = poseOr(w < bike.WheelMesh.size() ? bike.WheelMesh[w] : Ref<Transform>(), root);
  }
  p.parts[RunRecord::kFork] = poseOr(bike.FrontSuspensionTrans, root);
  p.parts[RunRecord::kSwingArm] = poseOr(bike.RearSuspensionTrans, root);
  if (bike.RagdollObject && bike.RagdollObject->activeInHierarchy()) {
    for (RigidBody* part : bike.RagdollObject->getAllInChildren<RigidBody>()) p.ragdoll.push_back(worldPose(part->transform()));
  }
  return p;
}

void RunRecorder::notePose(bikeController& bike) {
  const float now = runTime();
  if (now < nextPose_ && !record_.poses.empty()) return;
  record_.poses.push_back(poseOf(bike, now));
  // Counted from this sample, not from a fixed grid, so a late frame delays the samples after it.
  nextPose_ = now + RunRecord::kPoseInterval;
}

void RunRecorder::noteCheckpoint(bikeController& bike) {
  const Transform* at = bike.CurrentCheckPoint.get();
  // Only addresses are compared; the stored pointer is never dereferenced.
  if (at == lastCheckpoint_) return;
  // The first one seen is the start point the bike began at.
  if (lastCheckpoint_) record_.checkpoints.push_back(runTime());
  lastCheckpoint_ = at;
}

void RunRecorder::onFrame() {
  if (full()) return;
  if (record_.bike.empty() && bikeController::instance) record_.bike = bikeController::instance->object().name();
  bikeController* bike = bikeController::instance.get();
  if (!bike) return;
  notePose(*bike);
  noteCheckpoint(*bike);
}

}  // namespace brio
