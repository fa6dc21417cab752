#pragma once
// What a headless run prints when it ends: the scene, frames, physics steps, the game events
// raised, the final state and its hash, and the hash the level's run ended with, if it ended.
#include <string>
#include <utility>
#include <vector>

#include "platform/world.h"

namespace brio {

class EventTally {
 public:
  // Counts every raise of a named event from now until destroyed.
  EventTally();
  ~EventTally();
  EventTally(const EventTally&) = delete;
  EventTally& operator=(const EventTally&) = delete;
  // In the order each event was first raised.
  const std::vector<std::pair<std::string, int>>& counts() const { return counts_; }

 private:
  std::vector<std::pair<std::string, int>> counts_;
};

std::string headlessReport(World& world, const EventTally& events);

}  // namespace brio
