#pragma once
// What the game can have stored under its keys: the kind of each fixed key and the range of the
// values with one (wallets and counters never negative, star marks 0 to 3, volumes 0 to 1). The
// store refuses a file holding anything else as damaged and never copies it over the last good
// copy; keys without a rule pass on their kind alone.
#include <string>

#include "platform/settings.h"

namespace brio {

std::string saveValueProblem(const StoredValue& value);

}  // namespace brio
