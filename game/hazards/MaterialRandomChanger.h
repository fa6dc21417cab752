#pragma once
// Gives its object's renderer one material picked at random from the list (any of them).
#include <vector>

#include "platform/rendering.h"

namespace brio {

class MaterialRandomChanger : public Behaviour {
 public:
  std::vector<Ref<SharedMaterial>> materials;

  static void describe(Describe<MaterialRandomChanger>& d);

 protected:
  void onStart() override;
};

}  // namespace brio
