#pragma once
// Whether the level being ridden is a practice run, which never counts: no score, coins, stars,
// unlocks, advert pacing or tutorial count. Chosen by the level buttons; lives as long as the
// process, like the rest of the shared run state.
#include <string>
#include <string_view>

namespace brio {

struct PracticeRun {
  static inline bool on = false;

  // A practice button's id is this prefix followed by its level's name.
  static constexpr std::string_view kButtonPrefix = "Practice_";
  static std::string buttonFor(const std::string& level) { return std::string(kButtonPrefix) + level; }
  // The level a practice button's id names; false for any other id.
  static bool levelOf(const std::string& id, std::string& level) {
    if (id.size() <= kButtonPrefix.size() || id.compare(0, kButtonPrefix.size(), kButtonPrefix) != 0) return false;
    level = id.substr(kButtonPrefix.size());
    return true;
  }
};

}  // namespace brio
