#pragma once
// The per-level attempt counts ("TryCount_Level_" 0 to 80) gathered for the editor's view; no
// behaviour of the game writes them.
#include <cstdint>
#include <vector>

namespace brio {

class Settings;

class tryCountData {
 public:
  std::vector<int32_t> tryCount;

  // What the editor runs when the asset is edited: 81 entries, in level order.
  void OnValidate(const Settings& settings);
};

}  // namespace brio
