#include "progress/LevelStars.h"

#include <algorithm>

#include "core/LevelName.h"
#include "platform/log.h"
#include "core/SaveKeys.h"

namespace brio {

int32_t LevelStars::starsFor(float raceTime) const {
  if (raceTime <= ThreeStars) return 3;
  if (raceTime <= TwoStars) return 2;
  return 1;
}

bool LevelStars::recordAreaResult(Settings& settings, const std::string& levelName, int32_t stars) {
  std::string prefix;
  int32_t n = 0;
  if (!parseLevelName(levelName, prefix, n)) {
    log::error("LevelStars: level \"" + levelName + "\" is not named a prefix, \"_\" and a number; no stars stored");
    return false;
  }
  stars = std::clamp<int32_t>(stars, 1, 3);
  auto mark = SaveKeys::Level_(n);
  mark.write(settings, std::max(mark.read(settings), stars));
  auto own = SaveKeys::levelStars(levelName);
  own.write(settings, std::max(own.read(settings), stars));
  return true;
}

void LevelStars::describe(Describe<LevelStars>& d) {
  d.field("ThreeStars", &LevelStars::ThreeStars).field("TwoStars", &LevelStars::TwoStars).field("OneStar", &LevelStars::OneStar);
}

}  // namespace brio
