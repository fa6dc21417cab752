/*
 * Picks the template for the player's bike from the stored index, provided it names a filled slot
 * and a bike the player owns. Otherwise it falls back to the first slot.
 */
#include "riding/ChosenBike.h"

#include "core/BikeOwnership.h"
#include "core/SaveKeys.h"
#include "platform/log.h"

namespace brio {

SceneObject* chosenBike(const Settings& settings, const std::vector<Ref<SceneObject>>& templates, const std::string& who) {
  const int32_t i = SaveKeys::PlayerIndex.read(settings);
  // The sign is tested before the cast, since -1 would become a huge size_t. With three templates,
  // 3 is unknown and 2 is known if its slot is filled.
  const bool known = i >= 0 && static_cast<size_t>(i) < templates.size() && templates[static_cast<size_t>(i)];
  if (known && BikeOwnership::owned(settings, i)) return templates[static_cast<size_t>(i)].get();
  // The fallback looks only at the first slot, so an empty one there ends in null too.
  if (templates.empty() || !templates.front()) {
    log::error(who + ": no bike templates; no bike was spawned");
    return nullptr;
  }
  // Whatever path led to the level, a bike rides only once it is bought.
  log::error(who + ": PlayerIndex " + std::to_string(i) +
             (known ? " names a bike not bought" : " names no bike template") + "; the first bike is used");
  return templates.front().get();
}

}  // namespace brio
