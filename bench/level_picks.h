#pragma once
// Which levels of the build list the level benchmarks use: the largest (most objects once
// loaded), the busiest of each area (the same measure, among the levels whose names start with
// the area's) and the longest course. Levels not built yet are left out; an area with none
// gives no name.
#include <string>
#include <vector>

namespace brio::bench {

inline const char* const kAreas[] = {"Airport", "Forest", "Water", "Sky"};

struct LevelPick {
  std::string level;
  size_t objects = 0;
  float length = 0;
};

// Every built level of the game's build list, measured once per process.
const std::vector<LevelPick>& builtLevels();
std::string largestLevel();
std::string busiestLevelOf(const std::string& area);
std::string longestLevel();

}  // namespace brio::bench
