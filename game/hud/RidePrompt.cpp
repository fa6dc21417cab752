/*
 * Decides on each frame whether the lean-back hint shows. The stored lesson and the bike's state
 * are checked first; then time in the air with horizontal below 0 adds up in leantBack_, which
 * ends the hint at kLearnedAfter. Until then the panel shows in flight, or on the ground when
 * kickerAhead() finds a kicker in what AutoRider::look() returns.
 */
#include "hud/RidePrompt.h"

#include "autorider/AutoRider.h"
#include "core/ControlHints.h"
#include "core/PracticeRun.h"
#include "core/SaveKeys.h"
#include "core/Show.h"
#include "platform/world.h"
#include "riding/InputController.h"
#include "riding/bikeController.h"

namespace brio {

void RidePrompt::describe(Describe<RidePrompt>& d) {
  d.base<Brio>().field("Panel", &RidePrompt::Panel).field("Label", &RidePrompt::Label);
}

std::string RidePrompt::leanBackText(bool touchScreen) {
  return touchScreen ? "In the air, hold LEAN BACK" : "In the air, hold LEFT (or A) to lean back";
}

// A kicker in sight: ground ahead that climbs at least kKickerRise within kKickerRun, ending
// steeper than kKickerSlope. Ramps are gentler, bumps lower.
bool RidePrompt::kickerAhead(const AutoRider::View& view) {
  const auto& looks = view.looks;
  // Starts at 1 because each slope needs the sample before it; a pair with no ground at either end
  // is skipped.
  for (size_t j = 1; j < looks.size(); ++j) {
    if (!looks[j].ground || !looks[j - 1].ground) continue;
    const float steep = (*looks[j].ground - *looks[j - 1].ground) / (looks[j].x - looks[j - 1].x);
    if (steep < kKickerSlope) continue;
    // Ground of 0, 0.4 and 1.2 at x = 10, 12 and 14 ends with a slope of 0.4, and the rise of 1.2
    // from x = 10 lies within 8, so it counts as a kicker.
    for (size_t i = 0; i < j; ++i) {
      if (looks[i].ground && looks[j].x - looks[i].x <= kKickerRun && *looks[j].ground - *looks[i].ground >= kKickerRise) {
        return true;
      }
    }
  }
  return false;
}

void RidePrompt::onStart() { show(Panel, false); }

void RidePrompt::onFrame() {
  Settings& store = world().settings();
  bikeController* bike = bikeController::instance.get();
  if (SaveKeys::LeanBackLearned.read(store) != 0 || !bike || !bike->enabled() || !bike->riderAboard() ||
      bike->wheelColliders.size() < 2) {
    show(Panel, false);
    return;
  }
  const bool inTheAir = !bike->wheelColliders[0]->isGrounded() && !bike->wheelColliders[1]->isGrounded();
  // The sum is not reset on landing, so short leans add up over several jumps.
  if (inTheAir && bike->horizontal < 0) leantBack_ += world().time().deltaTime();
  if (leantBack_ >= kLearnedAfter) {
    // A practice run does not store the lesson, but leantBack_ still keeps the hint hidden for as
    // long as this object lives.
    if (!PracticeRun::on) SaveKeys::LeanBackLearned.write(store, 1);
    show(Panel, false);
    return;
  }
  bool needed = inTheAir;
  if (!needed) {
    if (Physics* physics = world().physics()) needed = kickerAhead(AutoRider::look(bike->transform().position(), *physics));
  }
  write(Label, leanBackText(ControlHints::touchScreen(world().input())));
  show(Panel, needed);
}

}  // namespace brio
