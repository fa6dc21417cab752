#pragma once
// Each time its object becomes active, puts a texture picked at random (never the last of the
// list) into the named texture property of the renderer's material.
#include <string>
#include <vector>

#include "platform/rendering.h"

namespace brio {

class SetRandomTextureToMaterial : public Behaviour {
 public:
  std::vector<AssetRef> Tex;
  Ref<MeshRenderer> render;
  std::string TextureName = "_mask3";

  static void describe(Describe<SetRandomTextureToMaterial>& d);

 protected:
  void onActivate() override;
};

}  // namespace brio
