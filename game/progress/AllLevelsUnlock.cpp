/*
 * When the product name matches, activation writes 3 for each index below areaLevelCount,
 * replacing the values stored there.
 */
#include "progress/AllLevelsUnlock.h"

#include "platform/text.h"
#include "platform/world.h"
#include "core/SaveKeys.h"

namespace brio {

void AllLevelsUnlock::onActivate() {
  if (!text::contains(world().device().productName(), "allLevels")) return;
  for (int32_t n = 0; n < SaveKeys::areaLevelCount; ++n) SaveKeys::Level_(n).write(world().settings(), 3);
}

}  // namespace brio
