/*
 * One phase drives all the labels, so they switch together, on while its sine is above 0 and off
 * otherwise.
 */
#include "hud/blinkingText.h"

#include <cmath>

#include "platform/world.h"

namespace brio {

void blinkingText::describe(Describe<blinkingText>& d) {
  d.field("targettext", &blinkingText::targettext).field("modulationMul", &blinkingText::modulationMul);
}

// The draw is 4 to 7, so the phase starts at 100, 125, 150 or 175.
void blinkingText::onStart() { timeCounter = 25.0f * static_cast<float>(world().random().range(4, 8)); }

void blinkingText::onFrame() {
  timeCounter += world().time().deltaTime() * modulationMul;
  const bool on = std::sin(timeCounter) > 0;
  for (const Ref<Text>& label : targettext) {
    if (label) label->setEnabled(on);
  }
}

}  // namespace brio
