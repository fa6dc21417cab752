/*
 * At start, draws one entry from the material list and makes it the shared material of the
 * renderer on the same object. An empty list, a missing renderer or a drawn entry that no longer
 * exists is logged and changes nothing.
 */
#include "hazards/MaterialRandomChanger.h"

#include "platform/log.h"
#include "platform/scene.h"
#include "platform/world.h"

namespace brio {

void MaterialRandomChanger::describe(Describe<MaterialRandomChanger>& d) {
  d.field("materials", &MaterialRandomChanger::materials);
}

void MaterialRandomChanger::onStart() {
  const std::string where = "MaterialRandomChanger on " + object().name();
  if (materials.empty()) {
    log::error(where + ": the material list is empty; the material is left as it is");
    return;
  }
  MeshRenderer* renderer = object().get<MeshRenderer>();
  if (!renderer) {
    log::error(where + ": the object has no MeshRenderer; nothing to change");
    return;
  }
  // The upper bound is exclusive: three materials give index 0, 1 or 2.
  const Ref<SharedMaterial>& picked = materials[static_cast<size_t>(world().random().range(0, static_cast<int32_t>(materials.size())))];
  if (!picked) {
    log::error(where + ": the material picked no longer exists; the material is left as it is");
    return;
  }
  renderer->sharedMaterial = picked;
}

}  // namespace brio
