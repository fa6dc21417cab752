/*
 * Rebuilds the scale each frame from the one read in onStart and a sine of the scene time, so
 * changes don't accumulate.
 */
#include "hazards/TrignometricScale.h"

#include <cmath>

#include "platform/world.h"

namespace brio {

void TrignometricScale::describe(Describe<TrignometricScale>& d) {
  d.base<Brio>().field("Speed", &TrignometricScale::Speed).field("Frequency", &TrignometricScale::Frequency);
}

void TrignometricScale::onStart() { startingScale = transform().localScale(); }

void TrignometricScale::onFrame() {
  const float t = static_cast<float>(world().time().sceneTime());
  // Speed acts as the amplitude: 0.5 on a starting scale of 1 runs between 0.5 and 1.5, and 0
  // leaves that axis at its starting size.
  ThisScale = {Speed.x * std::sin(t * Frequency.x) + startingScale.x, Speed.y * std::sin(t * Frequency.y) + startingScale.y,
               Speed.z * std::sin(t * Frequency.z) + startingScale.z};
  transform().setLocalScale(ThisScale);
}

}  // namespace brio
