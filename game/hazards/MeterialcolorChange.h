#pragma once
// Tints each listed material with a colour picked at random from all but the last colour.
#include <vector>

#include "platform/rendering.h"

namespace brio {

class MeterialcolorChange : public Behaviour {
 public:
  std::vector<Ref<SharedMaterial>> materials;
  std::vector<Color> Colors;

  static void describe(Describe<MeterialcolorChange>& d);

 protected:
  void onStart() override;
};

}  // namespace brio
