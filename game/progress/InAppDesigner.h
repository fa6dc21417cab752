#pragma once
// The store's list of coin packs, built once from authored entries: each entry is a copy of the
// Layout template whose labels named "Price", "Heading" and "Currency" show the entry's texts.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene.h"

namespace brio {

struct InAppDataLayout {
  std::string Heading;
  std::string Price;
  std::string CurrencyToGain;
  // What the entry's CoinPackOffer pays, and after how many watched videos.
  int32_t coins = 0;
  int32_t videos = 1;

  static void describe(Describe<InAppDataLayout>& d);
};

class InAppDesigner : public Behaviour {
 public:
  std::vector<InAppDataLayout> Layouts;
  Ref<SceneObject> Layout;
  // Entry k sits k × spacing canvas units from the template, since nothing else lays them out.
  Vec2 spacing;

  void SetUpData();

  static void describe(Describe<InAppDesigner>& d);

 protected:
  void onStart() override;
};

}  // namespace brio
