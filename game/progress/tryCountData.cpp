/*
 * Rebuilds a list of counters from the settings, clearing it first so repeated calls do not
 * append.
 */
#include "progress/tryCountData.h"

#include "core/SaveKeys.h"

namespace brio {

void tryCountData::OnValidate(const Settings& settings) {
  tryCount.clear();
  for (int32_t i = 0; i <= 80; ++i) tryCount.push_back(SaveKeys::TryCount_Level_(i).read(settings));
}

}  // namespace brio
