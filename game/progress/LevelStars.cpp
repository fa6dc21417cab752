/*
 * Turns a race time into stars, words the time targets for display and records a finished area
 * level in the store. The targets come from the scene, while recordAreaResult is static and works
 * from the level's name alone.
 */
#include "progress/LevelStars.h"

#include <algorithm>
#include <cmath>

#include "core/LevelName.h"
#include "platform/log.h"
#include "platform/text.h"
#include "core/SaveKeys.h"

namespace brio {

// Tested from the strictest target down, and a time equal to a target still earns it: with targets
// 30 and 40, 30 s gives 3 stars, 35 s gives 2 and 41 s gives 1.
int32_t LevelStars::starsFor(float raceTime) const {
  if (raceTime <= ThreeStars) return 3;
  if (raceTime <= TwoStars) return 2;
  return 1;
}

namespace {
// A time target in whole seconds, as the star times are set.
std::string seconds(float t) { return text::fromInt(static_cast<int64_t>(std::ceil(t))) + " s"; }
constexpr const char* kDot = " \u00b7 ";
}  // namespace

std::string LevelStars::targets() const {
  return "3 stars " + seconds(ThreeStars) + kDot + "2 stars " + seconds(TwoStars) + kDot + "1 star " + seconds(OneStar);
}

std::string LevelStars::nextTarget(int32_t stars) const {
  if (stars >= 3) return "All three stars!";
  if (stars == 2) return "Next: 3 stars in " + seconds(ThreeStars);
  return "Next: 2 stars in " + seconds(TwoStars);
}

std::string LevelStars::tileTarget(float three, float two, float one, int32_t stars) {
  const float next = stars <= 0 ? one : stars == 1 ? two : three;
  return text::fromInt(static_cast<int64_t>(std::ceil(next))) + " s";
}

bool LevelStars::recordAreaResult(Settings& settings, const std::string& levelName, int32_t stars) {
  std::string prefix;
  int32_t n = 0;
  if (!parseLevelName(levelName, prefix, n)) {
    log::error("LevelStars: level \"" + levelName + "\" is not named a prefix, \"_\" and a number; no stars stored");
    return false;
  }
  // At least one star is stored even when 0 is passed in, because a mark of 0 reads as an
  // unfinished level and would keep the next one shut.
  stars = std::clamp<int32_t>(stars, 1, 3);
  auto mark = SaveKeys::Level_(n);
  // The better result stays: 2 stars after an earlier 3 leave the mark at 3.
  mark.write(settings, std::max(mark.read(settings), stars));
  auto own = SaveKeys::levelStars(levelName);
  own.write(settings, std::max(own.read(settings), stars));
  return true;
}

void LevelStars::describe(Describe<LevelStars>& d) {
  d.field("ThreeStars", &LevelStars::ThreeStars).field("TwoStars", &LevelStars::TwoStars).field("OneStar", &LevelStars::OneStar);
}

}  // namespace brio
