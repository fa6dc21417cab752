#pragma once
// What the store's upgrade items do to every bike the player rides. Each item's level (steps
// bought, stored under the item's object name in the menu scene) is read when the bike is set up;
// at level 0 the bike rides exactly as authored.
//
// Per step, up to four:
//   "UpgradeEngine"      top speed +0.5 m/s and wheel torque +4 %
//   "UpgradeTyres"       tyre grip along the ground (forward friction stiffness) +6 %
//   "UpgradeSuspension"  suspension damping +10 %, so landings rebound less
// Fully upgraded, the first bike reaches 20 m/s with 16 % more pull: still below the dearer
// bikes' top speeds and pull.
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/settings.h"

namespace brio {

class bikeController;

struct BikeUpgrade {
  std::string_view item;  // the store item's object name, its settings key
  int32_t steps;
};

inline constexpr BikeUpgrade kEngineUpgrade{"UpgradeEngine", 4};
inline constexpr BikeUpgrade kTyresUpgrade{"UpgradeTyres", 4};
inline constexpr BikeUpgrade kSuspensionUpgrade{"UpgradeSuspension", 4};
inline constexpr std::array<BikeUpgrade, 3> kBikeUpgrades{kEngineUpgrade, kTyresUpgrade, kSuspensionUpgrade};

// The stored level of `upgrade` within 0 … its steps; a value outside is logged with the item's name.
int32_t upgradeLevel(const Settings& settings, const BikeUpgrade& upgrade);

// Applies every item's stored level to the bike's tuning.
void applyUpgrades(bikeController& bike, const Settings& settings);

}  // namespace brio
