/*
 * Replays the end of the recorded run on the real bike. play() saves the time scale, body states,
 * part poses and camera settings, stops the clock and shows the first pose; onFrame() then
 * advances the run time and shows the later ones. skip(), also called when the span ends, runs
 * finish() to put the saved state back and then offers the revive, while a respawn, a finished run
 * or deactivation runs finish() alone. bike_ doubles as the playing flag: play() sets it, finish()
 * clears it, and the saved values have meaning only in between.
 */
#include "replay/CrashReplay.h"

#include <algorithm>

#include "core/BrioButton.h"
#include "core/PracticeRun.h"
#include "core/Show.h"
#include "hud/INGameUI.h"
#include "platform/world.h"
#include "riding/CameraController.h"
#include "replay/RunRecorder.h"
#include "riding/bikeController.h"

namespace brio {

namespace {
void setWorldPose(Transform& t, const PartPose& p) { t.setPositionAndRotation(p.position, p.rotation); }

// The wheel and suspension visuals, in the recorder's part order from the front wheel on.
std::vector<Ref<Transform>> visualParts(const bikeController& bike) {
  // A missing part keeps its place as an empty reference, so the others still line up with the
  // recorded parts.
  return {bike.WheelMesh.size() > 0 ? bike.WheelMesh[0] : Ref<Transform>(),
          bike.WheelMesh.size() > 1 ? bike.WheelMesh[1] : Ref<Transform>(), bike.FrontSuspensionTrans,
          bike.RearSuspensionTrans};
}

// The ragdoll's bodies in the order the recorder samples them.
std::vector<RigidBody*> ragdollParts(const bikeController& bike) {
  return bike.RagdollObject ? bike.RagdollObject->getAllInChildren<RigidBody>(true) : std::vector<RigidBody*>{};
}
}  // namespace

void CrashReplay::describe(Describe<CrashReplay>& d) {
  d.base<Brio>()
      .field("Banner", &CrashReplay::Banner)
      .field("SkipArea", &CrashReplay::SkipArea)
      .field("HUD", &CrashReplay::HUD)
      .method("skip", &CrashReplay::skip);
}

void CrashReplay::onCreate() {
  instance = Ref<CrashReplay>(this);
  CrashReplayer::current = instance;
}

bool CrashReplay::replayCrashOf(SceneObject& bike) {
  bikeController* controller = bike.get<bikeController>();
  return controller && play(*controller);
}

bool CrashReplay::play(bikeController& bike) {
  RunRecorder* recorder = RunRecorder::instance.get();
  // These checks come before any change, so a refusal leaves the game as it was. Two poses are the
  // least that can span some time.
  if (PracticeRun::on || playing() || !recorder || recorder->record().poses.size() < 2) return false;
  const RunRecord& run = recorder->record();
  end_ = run.poses.back().time;
  // A run shorter than kSeconds starts at its first pose: poses from 0 to 2 start at 0, poses from
  // 0 to 10 start at 7.
  time_ = std::max(run.poses.front().time, end_ - kSeconds);
  bike_ = Ref<bikeController>(&bike);

  Time& clock = world().time();
  timeScale_ = clock.timeScale();
  clock.setTimeScale(0);
  bodies_.clear();
  std::vector<RigidBody*> all = bike.object().getAllInChildren<RigidBody>(true);
  for (RigidBody* part : ragdollParts(bike)) {
    // The ragdoll need not hang under the bike, so its bodies are added here, skipping those
    // already found so that none is held twice.
    if (std::find(all.begin(), all.end(), part) == all.end()) all.push_back(part);
  }
  for (RigidBody* b : all) {
    // Snapshots are taken before show() first moves the bike or switches the ragdoll, so they hold
    // the state at the crash.
    if (b->object().activeInHierarchy()) bodies_.push_back({Ref<RigidBody>(b), b->snapshot()});
  }
  parts_.clear();
  for (const Ref<Transform>& t : visualParts(bike)) {
    // Local poses stay right once the parent is put back, although show() moves the bike's own
    // transform as well.
    if (t) parts_.push_back({t, t->localPosition(), t->localRotation()});
  }
  riderShown_ = bike.PlayerObject && bike.PlayerObject->activeSelf();
  ragdollShown_ = bike.RagdollObject && bike.RagdollObject->activeSelf();
  if (bike.camScript) {
    follow_ = bike.camScript->followPlayer;
    bike.camScript->followPlayer = followplayerState::Follow;
    offset_ = bike.camScript->offset;
    bike.camScript->offset = kReplayAim;
    // The camera is moved only if it sits directly under the rig, where scaling its local position
    // shortens the distance: 10 units become 5.5.
    if (SceneObject* cam = object().scene().findWithTag("MainCamera"); cam && cam->transform().parent() == &bike.camScript->transform()) {
      camera_ = Ref<Transform>(&cam->transform());
      cameraAt_ = camera_->localPosition();
      camera_->setLocalPosition(cameraAt_ * kCloser);
    }
  }
  brio::show(HUD, false);
  brio::show(Banner, true);
  brio::show(SkipArea, true);
  show(time_);
  return true;
}

void CrashReplay::show(float time) {
  bikeController& bike = *bike_;
  const RunPose pose = RunRecorder::instance->record().poseAt(time);
  // An incomplete pose is skipped, leaving the previous one on screen.
  if (pose.parts.size() < RunRecord::kPartCount) return;
  // The body goes first, because moving it afterwards would drag any child wheels and suspension
  // off the world poses set below.
  setWorldPose(bike.transform(), pose.parts[RunRecord::kBody]);
  const std::vector<Ref<Transform>> visuals = visualParts(bike);
  for (size_t i = 0; i < visuals.size(); ++i) {
    if (visuals[i]) setWorldPose(*visuals[i], pose.parts[RunRecord::kFrontWheel + i]);
  }
  const bool thrown = !pose.ragdoll.empty();
  brio::show(bike.PlayerObject, !thrown);
  brio::show(bike.RagdollObject, thrown);
  if (thrown) {
    std::vector<RigidBody*> ragdoll = ragdollParts(bike);
    for (size_t i = 0; i < ragdoll.size() && i < pose.ragdoll.size(); ++i) setWorldPose(ragdoll[i]->transform(), pose.ragdoll[i]);
  }
  // The rig's height follows at once: with the world held still the camera's own easing stands.
  if (bike.camScript && bike.camTarget) bike.camScript->followY = bike.camTarget->position().y + bike.camScript->offset.y;
}

void CrashReplay::onFrame() {
  if (!playing()) return;
  if (!bike_) {
    finish();
    return;
  }
  // The pause menu holds the replay, and its buttons, not the skip area, take the taps; the back
  // key is the pause menu's.
  const bool paused = INGameUI::Static && INGameUI::Static->paused();
  brio::show(SkipArea, !paused);
  if (paused) return;
  const Input& in = world().input();
  if (in.submitDown() || in.keyDown(Key::Space)) {
    BrioButton::buttonUp.raise(Sender(std::string(kSkipButton)), {});
    skip();
    return;
  }
  // Unscaled time is needed because the time scale is 0 during the replay. A frame of 0.02 s
  // advances the run by 0.01 s, so a span of 3 s lasts 6 s.
  time_ += world().time().unscaledDeltaTime() * kSlowMotion;
  if (time_ >= end_) {
    skip();
    return;
  }
  show(time_);
}

void CrashReplay::skip() {
  if (!playing()) return;
  // Taken before finish(), which clears bike_. The revive is offered last, when the bike is back
  // in its saved state.
  bikeController* bike = bike_.get();
  finish();
  if (bike) bike->offerRevive();
}

void CrashReplay::finish(bool bodies) {
  if (bikeController* bike = bike_.get()) {
    brio::show(bike->PlayerObject, riderShown_);
    brio::show(bike->RagdollObject, ragdollShown_);
    for (const Placed& p : parts_) {
      if (!p.part) continue;
      p.part->setLocalPosition(p.localPosition);
      p.part->setLocalRotation(p.localRotation);
    }
    for (const Held& h : bodies_) {
      if (h.body && bodies) h.body->restore(h.state);
    }
    if (bike->camScript) {
      bike->camScript->followPlayer = follow_;
      bike->camScript->offset = offset_;
      // Has to follow the restored offset, from which the height is computed.
      if (bike->camTarget) bike->camScript->followY = bike->camTarget->position().y + bike->camScript->offset.y;
    }
  }
  if (camera_) camera_->setLocalPosition(cameraAt_);
  camera_ = {};
  bodies_.clear();
  parts_.clear();
  bike_ = {};
  world().time().setTimeScale(timeScale_);
  brio::show(Banner, false);
  brio::show(SkipArea, false);
}

void CrashReplay::onActivate() {
  Brio::onActivate();
  for (auto* e : {&BrioEvents::OnPlayerRespawn, &BrioEvents::OnGameComplete, &BrioEvents::OnGameEnd}) {
    e->subscribe(this, &CrashReplay::OnRunMoves);
  }
}

void CrashReplay::onDeactivate() {
  Brio::onDeactivate();
  for (auto* e : {&BrioEvents::OnPlayerRespawn, &BrioEvents::OnGameComplete, &BrioEvents::OnGameEnd}) {
    e->unsubscribe(this, &CrashReplay::OnRunMoves);
  }
  // Without this, deactivating in mid-replay would leave the clock stopped.
  if (playing()) finish();
}

void CrashReplay::OnRunMoves(const Sender&, const EventArgs&) {
  // A respawn places the bike itself, after this.
  if (playing()) finish(false);
}

}  // namespace brio
