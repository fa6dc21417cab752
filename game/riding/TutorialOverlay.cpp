/*
 * Hides its own object on the first input or once its time is up, whichever comes first.
 */
#include "riding/TutorialOverlay.h"

#include "platform/input.h"
#include "platform/world.h"

namespace brio {

namespace {
// True only for input that begins this frame; a finger already resting on the screen does not
// count.
bool anyInput(const Input& in) {
  if (in.pointerDown()) return true;
  for (const Touch& t : in.touches()) {
    if (t.phase == TouchPhase::Began) return true;
  }
  // Starts at 1, which skips the key with value 0, and stops before the Count marker.
  for (size_t k = 1; k < static_cast<size_t>(Key::Count); ++k) {
    if (in.keyDown(static_cast<Key>(k))) return true;
  }
  return false;
}
}  // namespace

void TutorialOverlay::describe(Describe<TutorialOverlay>& d) { d.field("showSeconds", &TutorialOverlay::showSeconds); }

void TutorialOverlay::onFrame() {
  // Scaled time, so a pause does not use the instructions up.
  shownFor_ += world().time().deltaTime();
  if (anyInput(world().input()) || shownFor_ >= showSeconds) object().setActive(false);
}

}  // namespace brio
