#pragma once
// Level and button names are a prefix, "_" and a number ("AirportLevel_3", "Level_12"); a
// further "_" and anything after the number is allowed ("Level_3_Locked").
#include <cstdint>
#include <string>

namespace brio {

// Splits a level name into its prefix and number; false when it is not so named.
bool parseLevelName(const std::string& name, std::string& prefix, int32_t& number);

}  // namespace brio
