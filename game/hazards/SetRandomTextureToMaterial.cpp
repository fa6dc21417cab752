#include "hazards/SetRandomTextureToMaterial.h"

#include "core/BrioHelper.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/world.h"

namespace brio {

void SetRandomTextureToMaterial::describe(Describe<SetRandomTextureToMaterial>& d) {
  d.field("Tex", &SetRandomTextureToMaterial::Tex)
      .field("render", &SetRandomTextureToMaterial::render)
      .field("TextureName", &SetRandomTextureToMaterial::TextureName);
}

void SetRandomTextureToMaterial::onActivate() {
  const std::string where = "SetRandomTextureToMaterial on " + object().name();
  // The pick never takes the last texture, so a list needs two for there to be a choice.
  if (Tex.size() < 2) {
    log::error(where + ": the texture list needs at least 2 textures, it has " + std::to_string(Tex.size()) +
               "; the material is left as it is");
    return;
  }
  if (!render) {
    log::error(where + ": no renderer is set; nothing to change");
    return;
  }
  render->material().setTexture(TextureName, BrioHelper::GetOneFromArray(Tex, world().random()));
}

}  // namespace brio
