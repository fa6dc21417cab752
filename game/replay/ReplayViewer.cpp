/*
 * Plays a recorded run by posing a puppet bike at a moving time. Both ways in, onStart for a level
 * requested beforehand and Show, end in view, which hides the ride and sets up puppet and camera.
 * From then on run_ says whether the viewer is open; onFrame advances time_, calls showAt and then
 * updates the camera. Close empties run_ and either loads the menu or brings the level's own
 * objects back, depending on fromMenu_.
 */
#include "replay/ReplayViewer.h"

#include <cstdio>

#include "core/Show.h"
#include "hud/INGameUI.h"
#include "platform/log.h"
#include "platform/scenes.h"
#include "platform/world.h"
#include "riding/CameraController.h"
#include "replay/ReplayStore.h"
#include "replay/RunGhost.h"
#include "replay/RunRecorder.h"
#include "riding/bikeController.h"

namespace brio {

void ReplayViewer::describe(Describe<ReplayViewer>& d) {
  d.base<Brio>()
      .field("panel", &ReplayViewer::panel)
      .field("playCaption", &ReplayViewer::playCaption)
      .field("slowCaption", &ReplayViewer::slowCaption)
      .field("clock", &ReplayViewer::clock)
      .field("scrub", &ReplayViewer::scrub)
      .method("Show", &ReplayViewer::Show)
      .method("TogglePlay", &ReplayViewer::TogglePlay)
      .method("ToggleSlow", &ReplayViewer::ToggleSlow)
      .method("Close", &ReplayViewer::Close)
      .method("Scrub", &ReplayViewer::Scrub);
}

void ReplayViewer::onStart() {
  const std::string level = world().scenes().activeName();
  // A request for another level stays in place until that level opens.
  if (requestedLevel.empty() || requestedLevel != level) return;
  // Cleared before loading, so a best run that cannot be read is not tried again at the next
  // start.
  requestedLevel.clear();
  std::optional<Replay> best = ReplayStore::best(world().storage(), level);
  if (!best) {
    log::error("no best run of \"" + level + "\" to replay");
    return;
  }
  view(std::move(*best), true);
}

void ReplayViewer::Show() {
  const RunRecorder* recorder = RunRecorder::instance.get();
  // A run that has ended in this scene comes first; without one, the stored best run is shown, and
  // without that nothing opens.
  if (recorder && recorder->ended()) {
    view(*recorder->ended(), false);
    return;
  }
  if (std::optional<Replay> best = ReplayStore::best(world().storage(), world().scenes().activeName())) view(std::move(*best), false);
}

void ReplayViewer::view(Replay run, bool fromMenu) {
  // Without poses there is nothing to show, so the level's screen is left as it is.
  if (run.run.poses.empty()) return;
  Scene& scene = object().scene();
  run_ = std::move(run);
  fromMenu_ = fromMenu;
  time_ = 0;
  playing_ = true;
  slow_ = false;
  INGameUI* hud = INGameUI::Static.get();
  if (hud) {
    show(hud->LevelCompleteMenu, false);
    show(hud->HUD, false);
  }
  show(panel, true);
  if (RunGhost* ghost = scene.findObjectOfType<RunGhost>()) ghost->setSuspended(true);
  const SceneObject* bike = BikePuppet::bikeFor(run_->run.bikeIndex);
  if (bikeController* player = bikeController::instance.get()) player->object().setActive(false);
  // The old puppet goes before its successor is built, so two objects named "ReplayBike" do not
  // exist side by side.
  puppet_.reset();
  // Without a matching bike the puppet stays null; clock and scrub bar still work, and later uses
  // test for it.
  if (bike) puppet_ = std::make_unique<BikePuppet>(scene, *bike, "ReplayBike", BikePuppet::Look{});
  if (CameraController* camera = scene.findObjectOfType<CameraController>(); camera && puppet_ && puppet_->camTarget()) {
    cameraWasOn_ = camera->target;
    camera->target = Ref<Transform>(puppet_->camTarget());
  }
  captions();
  showAt(0);
}

void ReplayViewer::TogglePlay() {
  if (!run_) return;
  // Play at the end starts the run again.
  if (!playing_ && time_ >= run_->run.duration()) time_ = 0;
  playing_ = !playing_;
  captions();
}

void ReplayViewer::ToggleSlow() {
  slow_ = !slow_;
  captions();
}

void ReplayViewer::Scrub(float fraction) {
  if (!run_) return;
  // A fraction of 0.25 in a 40 s run gives 10 s. Play or pause stays as it was, so a playing run
  // goes on from there.
  time_ = mathf::clamp01(fraction) * run_->run.duration();
  showAt(time_);
}

void ReplayViewer::Close() {
  if (!run_) return;
  // From here viewing() is false and onFrame returns at once. The puppet is only hidden and lives
  // until the next view or the viewer's own end.
  run_.reset();
  playing_ = false;
  if (puppet_) puppet_->setVisible(false);
  show(panel, false);
  // Nothing is restored on this path, since loading the menu leaves the level.
  if (fromMenu_) {
    world().scenes().load(std::string("MainMenu"));
    return;
  }
  Scene& scene = object().scene();
  if (CameraController* camera = scene.findObjectOfType<CameraController>()) camera->target = cameraWasOn_;
  if (bikeController* player = bikeController::instance.get()) player->object().setActive(true);
  if (RunGhost* ghost = scene.findObjectOfType<RunGhost>()) ghost->setSuspended(false);
  if (INGameUI* hud = INGameUI::Static.get()) show(hud->LevelCompleteMenu, true);
}

void ReplayViewer::captions() {
  if (playCaption) playCaption->text = playing_ ? "Pause" : "Play";
  if (slowCaption) slowCaption->text = slow_ ? "Slow: on" : "Slow: off";
}

void ReplayViewer::showAt(float t) {
  if (!run_) return;
  if (puppet_) puppet_->show(run_->run.poseAt(t));
  const float duration = run_->run.duration();
  // Set without notifying, so that the bar's own progress is not taken for a scrub by the player.
  // A run of zero length shows 0 instead of dividing by it.
  if (scrub) scrub->setValueWithoutNotify(duration > 0 ? t / duration : 0);
  if (clock) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.2f / %.2f s", t, duration);
    clock->text = buf;
  }
}

void ReplayViewer::onFrame() {
  if (!run_) return;
  const float duration = run_->run.duration();
  if (playing_) {
    // Unscaled time keeps the replay running at its own pace whatever the game's time scale is. In
    // slow motion a frame of 0.02 s advances it by 0.005 s.
    time_ += world().time().unscaledDeltaTime() * speed();
    if (time_ >= duration) {
      // Stops exactly on the end, which is how TogglePlay knows to start over.
      time_ = duration;
      playing_ = false;
      captions();
    }
  }
  showAt(time_);
  // The level's start (the tutorial's) shows the riding controls again; the replay keeps the screen.
  if (INGameUI* hud = INGameUI::Static.get(); hud && hud->HUD && hud->HUD->activeSelf()) show(hud->HUD, false);
  if (CameraController* camera = object().scene().findObjectOfType<CameraController>()) {
    // Set again on each frame, and updated after showAt so that the camera sees the puppet where
    // this frame put it.
    camera->followPlayer = followplayerState::Follow;
    camera->UpdateCam();
  }
}

}  // namespace brio
