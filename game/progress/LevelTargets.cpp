/*
 * Finds a level's three star times by name in two parallel lists.
 */
#include "progress/LevelTargets.h"

namespace brio {

std::optional<std::array<float, 3>> LevelTargets::of(const std::string& level) const {
  // The entry at index 2 needs Times 6, 7 and 8; if Times ends sooner, the search stops there and
  // the level counts as not found.
  for (size_t i = 0; i < Levels.size() && 3 * i + 2 < Times.size(); ++i) {
    if (Levels[i] == level) return std::array<float, 3>{Times[3 * i], Times[3 * i + 1], Times[3 * i + 2]};
  }
  return std::nullopt;
}

void LevelTargets::describe(Describe<LevelTargets>& d) {
  d.field("Levels", &LevelTargets::Levels).field("Times", &LevelTargets::Times);
}

}  // namespace brio
