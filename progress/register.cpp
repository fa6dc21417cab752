/*
 * Adds the progress types to the caller's registry, each keyed by its unqualified class name.
 */
#include "progress/register.h"
#include "platform/describe.h"
#include "progress/CoinManager.h"
#include "progress/TotalCurrency.h"

namespace brio {

void registerProgressTypes(Registry& r) {
  r.add<TotalCurrency>("TotalCurrency");
  r.add<CoinManager>("CoinManager");
}

}  // namespace brio
