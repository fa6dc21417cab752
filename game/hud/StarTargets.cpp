/*
 * Looks up the scene's LevelStars once, at start, so targets that change later do not reach the
 * label.
 */
#include "hud/StarTargets.h"

#include "core/Show.h"
#include "progress/LevelStars.h"

namespace brio {

void StarTargets::onStart() {
  const LevelStars* stars = object().scene().findObjectOfType<LevelStars>();
  write(label, stars ? stars->targets() : std::string());
}

void StarTargets::describe(Describe<StarTargets>& d) { d.field("label", &StarTargets::label); }

}  // namespace brio
