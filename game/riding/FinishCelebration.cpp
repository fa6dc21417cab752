/*
 * Plays a timed series of firework and confetti rounds when the level is completed. Celebrate only
 * loads the counters; onFrame counts down and calls round when one is due. A new Celebrate during
 * the show starts the count afresh.
 */
#include "riding/FinishCelebration.h"

#include "core/BrioEvents.h"
#include "platform/scene.h"
#include "platform/world.h"

namespace brio {

void FinishCelebration::describe(Describe<FinishCelebration>& d) {
  d.field("Fireworks", &FinishCelebration::Fireworks)
      .field("Confetti", &FinishCelebration::Confetti)
      .field("BurstArea", &FinishCelebration::BurstArea)
      .field("Rounds", &FinishCelebration::Rounds)
      .field("Interval", &FinishCelebration::Interval)
      .field("SparksPerBurst", &FinishCelebration::SparksPerBurst)
      .field("ConfettiPerRound", &FinishCelebration::ConfettiPerRound)
      .method("Celebrate", &FinishCelebration::Celebrate);
}

void FinishCelebration::onActivate() { BrioEvents::OnGameComplete.subscribe(this, &FinishCelebration::OnGameComplete); }

void FinishCelebration::onDeactivate() { BrioEvents::OnGameComplete.unsubscribe(this, &FinishCelebration::OnGameComplete); }

void FinishCelebration::OnGameComplete(const Sender&, const EventArgs&) { Celebrate(); }

void FinishCelebration::Celebrate() {
  roundsLeft_ = Rounds;
  // Zero makes the first round due at the next frame that runs with a round left.
  untilNext_ = 0;
}

void FinishCelebration::round() {
  if (Fireworks) {
    // A BurstArea.x of 16 gives local x from -8 to 8; transformPoint then places the box with this
    // object.
    Vec3 at{random_.range(-0.5f, 0.5f) * BurstArea.x, random_.range(-0.5f, 0.5f) * BurstArea.y,
            random_.range(-0.5f, 0.5f) * BurstArea.z};
    Fireworks->emitAt(SparksPerBurst, transform().transformPoint(at));
  }
  if (Confetti) Confetti->emit(ConfettiPerRound);
}

// On scaled time, like the rest of the level: a paused game holds the show.
void FinishCelebration::onFrame() {
  if (roundsLeft_ <= 0) return;
  untilNext_ -= world().time().deltaTime();
  // A long frame catches up: with an Interval of 0.4, a first frame of 1 second plays three rounds
  // and leaves 0.2 to wait.
  while (roundsLeft_ > 0 && untilNext_ <= 0) {
    round();
    --roundsLeft_;
    // Adding to the remainder keeps the rhythm from drifting. The tiny step for an Interval of 0
    // or less still lets the countdown rise above zero.
    untilNext_ += Interval > 0 ? Interval : 0.0001f;
  }
}

}  // namespace brio
