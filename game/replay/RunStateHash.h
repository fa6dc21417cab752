#pragma once
// One number for the state of a run, to compare two runs: every rigid body's pose and velocities
// of the active scene, quantised so that it names a state rather than its last bits of rounding,
// plus the bike's state, its checkpoint, the retries, the level clock, the race time and the coins
// the level's run has gained.
#include <cstdint>
#include <string>

#include "platform/world.h"

namespace brio {

uint64_t runStateHash(World& world);
// As printed: 16 hexadecimal digits.
std::string hashText(uint64_t hash);

}  // namespace brio
