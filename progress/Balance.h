#pragma once
// Coin balances are 32-bit integers in the store; a change that would pass either end of the
// range stops there instead of wrapping round (a full wallet must not turn into a debt).
#include <algorithm>
#include <cstdint>
#include <limits>

namespace brio {

inline int32_t saturatedBalance(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

inline int32_t balancePlus(int32_t balance, int32_t change) { return saturatedBalance(int64_t{balance} + change); }

inline int32_t balanceMinus(int32_t balance, int32_t change) { return saturatedBalance(int64_t{balance} - change); }

}  // namespace brio
