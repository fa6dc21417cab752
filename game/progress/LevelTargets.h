#pragma once
// The star times of every level, kept in the menu scene (the content script copies them from
// the level descriptions), so that a level button shows its targets without loading the level.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene.h"

namespace brio {

class LevelTargets : public Behaviour {
 public:
  std::vector<std::string> Levels;
  // Three a level, in the order of Levels: the three-, two- and one-star times.
  std::vector<float> Times;

  // The times of `level`; none when the table does not have them.
  std::optional<std::array<float, 3>> of(const std::string& level) const;

  static void describe(Describe<LevelTargets>& d);
};

}  // namespace brio
