/*
 * Lets a practice run return to a snapshot of the bike. onFrame takes the first snapshot once the
 * bike can be marked, and loadKept may then replace it with the one in the settings store; later
 * drops go through take, which also stores them. A second snapshot follows the checkpoints, and
 * checkpointIsLatest_ tells latestSpot which of the two is newer. Rewinding passes through
 * rewindTo, which also undoes the panel switch made by crashed. Taking and rewinding do nothing
 * unless PracticeRun::on is set.
 */
#include "replay/PracticeMode.h"

#include <cmath>

#include "core/PracticeRun.h"
#include "core/SaveKeys.h"
#include "core/Show.h"
#include "platform/log.h"
#include "platform/scenes.h"
#include "platform/text.h"
#include "platform/world.h"
#include "replay/MarkerText.h"
#include "replay/ShowMeHow.h"

namespace brio {

void PracticeMode::describe(Describe<PracticeMode>& d) {
  d.base<Brio>()
      .field("PracticeBar", &PracticeMode::PracticeBar)
      .field("CrashPanel", &PracticeMode::CrashPanel)
      .field("HUD", &PracticeMode::HUD)
      .field("RetryBadge", &PracticeMode::RetryBadge)
      .field("markerNote", &PracticeMode::markerNote)
      .method("DropMarker", &PracticeMode::DropMarker)
      .method("Rewind", &PracticeMode::Rewind);
}

// Publishes the same object twice: crashed is reached through PracticeCrash::current, the rest
// through instance.
void PracticeMode::onCreate() {
  instance = Ref<PracticeMode>(this);
  PracticeCrash::current = instance;
}

void PracticeMode::onActivate() {
  Brio::onActivate();
  show(PracticeBar, PracticeRun::on);
  show(RetryBadge, !PracticeRun::on);
  show(CrashPanel, false);
}

void PracticeMode::onFrame() {
  if (!PracticeRun::on) return;
  bikeController* bike = bikeController::instance.get();
  // The ride's start is the first marker, taken as soon as the bike rides.
  if (!marker_ && bike && bike->canMark()) {
    // Set before take, because note measures from it; the first note therefore reads 0 m.
    startX_ = bike->transform().position().x;
    checkpoint_ = bike->CurrentCheckPoint.get();
    // Not stored: writing the start here would overwrite the kept marker before loadKept has read
    // it.
    take(false);
    loadKept(*bike);
  }
  // Each checkpoint passed is a spot "show me how" can start from; the player's marker stays.
  if (marker_ && bike && bike->CurrentCheckPoint.get() != checkpoint_ && bike->canMark()) {
    // Updated only together with a snapshot, so a checkpoint passed while the bike cannot be
    // marked is still picked up on a later frame. The pointer is only compared, not followed.
    checkpoint_ = bike->CurrentCheckPoint.get();
    atCheckpoint_ = bike->mark();
    checkpointIsLatest_ = true;
  }
  const Input& in = world().input();
  if (in.keyDown(Key::M)) DropMarker();
  if (in.keyDown(Key::B)) Rewind();
}

void PracticeMode::DropMarker() { take(true); }

void PracticeMode::take(bool keep) {
  bikeController* bike = bikeController::instance.get();
  // When the bike cannot be marked, the previous marker and its stored text stay as they are.
  if (!PracticeRun::on || !bike || !bike->canMark()) return;
  marker_ = bike->mark();
  checkpointIsLatest_ = false;
  note();
  if (!keep) return;
  // The respawn point is a child of its trigger, so the parent's name is what can be looked up
  // again. Any other parent gives "", which loadKept reads as the start.
  const Transform* at = marker_->checkPoint.get();
  const Transform* trigger = at ? at->parent() : nullptr;
  const std::string checkpoint = trigger && text::contains(trigger->object().name(), "CheckPoint") ? trigger->object().name() : "";
  SaveKeys::PracticeMarker(world().scenes().activeName()).write(world().settings(), MarkerText::write(*marker_, checkpoint));
}

void PracticeMode::note() {
  // Rounded to whole metres: from a start at 2, a marker at 14.6 reads "Marker 13 m". A marker
  // behind the start reads negative.
  const float metres = marker_->body.pose.position.x - startX_;
  write(markerNote, "Marker " + text::fromInt(static_cast<int64_t>(std::nearbyint(metres))) + " m");
}

// The marker kept from an earlier practice of this level replaces the start, so the rewind goes
// straight to it.
void PracticeMode::loadKept(const bikeController& bike) {
  const std::string level = world().scenes().activeName();
  const std::string kept = SaveKeys::PracticeMarker(level).read(world().settings());
  if (kept.empty()) return;
  // Works on a copy, so each early return below leaves the start marker untouched.
  bikeController::Marker m = *marker_;
  std::string checkpoint, error;
  if (!MarkerText::read(kept, m, checkpoint, error)) {
    log::error("PracticeMode: the kept marker of " + level + " is unreadable (" + error + "); practice starts from the start");
    return;
  }
  // Holds for a marker without a checkpoint name; a named one replaces it below.
  m.checkPoint = bike.CurrentCheckPoint;
  if (!checkpoint.empty()) {
    SceneObject* trigger = object().scene().find(checkpoint);
    if (!trigger || trigger->transform().childCount() == 0) {
      log::error("PracticeMode: the kept marker of " + level + " names no checkpoint \"" + checkpoint +
                 "\"; practice starts from the start");
      return;
    }
    // The first child is taken as the respawn point, which is why a trigger without children is
    // refused above.
    m.checkPoint = Ref<Transform>(&trigger->transform().child(0));
  }
  marker_ = m;
  note();
}

void PracticeMode::Rewind() {
  bikeController* bike = bikeController::instance.get();
  // A finished or lost run stays so.
  if (!PracticeRun::on || !marker_ || !bike || !bike->enabled()) return;
  // During "show me how" the rewind is its end, which hands the bike back at the marker.
  if (ShowMeHow* how = ShowMeHow::instance.get(); how && how->playing()) {
    how->Stop();
    return;
  }
  rewindTo(*marker_);
}

// Null until the first marker exists. The result points into this object's own storage, so a later
// marker or checkpoint changes what it shows.
const bikeController::Marker* PracticeMode::latestSpot() const {
  if (checkpointIsLatest_ && atCheckpoint_) return &*atCheckpoint_;
  return marker();
}

void PracticeMode::rewindTo(const bikeController::Marker& spot) {
  bikeController* bike = bikeController::instance.get();
  // Checked again here because rewindTo can be called without passing through Rewind.
  if (!PracticeRun::on || !bike || !bike->enabled()) return;
  bike->rewind(spot);
  show(CrashPanel, false);
  show(HUD, true);
}

void PracticeMode::crashed() {
  show(HUD, false);
  show(CrashPanel, true);
}

void PracticeMode::OnButtonClick(const Sender& obj, const EventArgs&) {
  const std::string id = obj.toText();
  if (id == "DropMarker") DropMarker();
  if (id == "Rewind") Rewind();
}

}  // namespace brio
