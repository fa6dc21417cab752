#include "hazards/MeterialcolorChange.h"

#include "platform/log.h"
#include "platform/scene.h"
#include "platform/world.h"

namespace brio {

void MeterialcolorChange::describe(Describe<MeterialcolorChange>& d) {
  d.field("materials", &MeterialcolorChange::materials).field("Colors", &MeterialcolorChange::Colors);
}

void MeterialcolorChange::onStart() {
  const std::string where = "MeterialcolorChange on " + object().name();
  if (Colors.empty()) {
    log::error(where + ": the colour list is empty; no material is tinted");
    return;
  }
  if (materials.empty()) {
    log::error(where + ": the material list is empty; nothing to tint");
    return;
  }
  for (const Ref<SharedMaterial>& m : materials) {
    // Like the random picks of BrioHelper: the last colour is never chosen, unless it is the only one.
    int32_t index = world().random().range(0, static_cast<int32_t>(Colors.size()) - 1);
    if (m) m->material().setColor("_TintColor", Colors[static_cast<size_t>(index)]);
  }
}

}  // namespace brio
