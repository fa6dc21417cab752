#include "riding/ChosenBike.h"

#include "platform/log.h"
#include "core/SaveKeys.h"

namespace brio {

SceneObject* chosenBike(const Settings& settings, const std::vector<Ref<SceneObject>>& templates, const std::string& who) {
  const int32_t i = SaveKeys::PlayerIndex.read(settings);
  if (i >= 0 && static_cast<size_t>(i) < templates.size() && templates[static_cast<size_t>(i)]) {
    return templates[static_cast<size_t>(i)].get();
  }
  if (templates.empty() || !templates.front()) {
    log::error(who + ": no bike templates; no bike was spawned");
    return nullptr;
  }
  log::error(who + ": PlayerIndex " + std::to_string(i) + " names no bike template; the first bike is used");
  return templates.front().get();
}

}  // namespace brio
