/*
 * Builds the store page at start by cloning the Layout template once per entry, then hides the
 * template. Each clone is named, placed and labelled before its CoinPackOffer gets its terms.
 */
#include "progress/InAppDesigner.h"

#include "platform/text.h"
#include "platform/ui.h"
#include "progress/CoinPackOffer.h"

namespace brio {

void InAppDataLayout::describe(Describe<InAppDataLayout>& d) {
  d.field("Heading", &InAppDataLayout::Heading)
      .field("Price", &InAppDataLayout::Price)
      .field("CurrencyToGain", &InAppDataLayout::CurrencyToGain)
      .field("coins", &InAppDataLayout::coins)
      .field("videos", &InAppDataLayout::videos);
}

void InAppDesigner::onStart() { SetUpData(); }

void InAppDesigner::SetUpData() {
  if (!Layout) return;
  const RectTransform* from = Layout->get<RectTransform>();
  for (size_t k = 0; k < Layouts.size(); ++k) {
    const InAppDataLayout& entry = Layouts[k];
    SceneObject& clone = object().scene().instantiate(*Layout, &transform());
    // Must come before setUp, because CoinPackOffer reads its saved video count under its object's
    // name. Headings therefore have to differ for packs to keep separate counts.
    clone.setName(entry.Heading);
    clone.transform().setLocalScale(Vec3::one());
    if (RectTransform* r = clone.get<RectTransform>(); r && from) {
      // With a spacing of (0, -120), entries 0, 1 and 2 sit 0, -120 and -240 units from the
      // template in y.
      r->anchoredPosition = from->anchoredPosition + spacing * static_cast<float>(k);
    }
    for (Text* label : clone.getAllInChildren<Text>()) {
      const std::string& name = label->object().name();
      if (text::contains(name, "Price")) label->text = entry.Price;
      if (text::contains(name, "Heading")) label->text = entry.Heading;
      if (text::contains(name, "Currency")) label->text = entry.CurrencyToGain;
    }
    if (CoinPackOffer* pack = clone.getInChildren<CoinPackOffer>()) pack->setUp(entry.coins, entry.videos);
  }
  // Hidden only after the loop, so that the clones are copied from a template not yet switched off
  // here.
  Layout->setActive(false);
}

void InAppDesigner::describe(Describe<InAppDesigner>& d) {
  d.field("Layouts", &InAppDesigner::Layouts)
      .field("Layout", &InAppDesigner::Layout)
      .field("spacing", &InAppDesigner::spacing)
      .method("SetUpData", &InAppDesigner::SetUpData);
}

}  // namespace brio
