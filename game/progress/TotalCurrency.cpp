/*
 * Keeps the coin balance in the settings, with a copy in totalCurrency and on the label. Adding
 * and subtracting start from the stored value, not the copy, write the new balance and then call
 * UpdateCurrency, which brings the copy and the label into line.
 */
#include "progress/TotalCurrency.h"

#include "core/Show.h"
#include "platform/text.h"
#include "platform/world.h"
#include "core/SaveKeys.h"

namespace brio {

void TotalCurrency::describe(Describe<TotalCurrency>& d) {
  d.field("TotalCurrencytext", &TotalCurrency::TotalCurrencytext)
      .field("totalCurrency", &TotalCurrency::totalCurrency)
      .method("UpdateCurrency", &TotalCurrency::UpdateCurrency)
      .method("ClearCurrency", &TotalCurrency::ClearCurrency);
}

void TotalCurrency::onStart() {
  UpdateCurrency();
  // Published after UpdateCurrency(), so whoever finds the wallet through Static sees the stored
  // balance in totalCurrency.
  Static = Ref<TotalCurrency>(this);
  world().time().setTimeScale(1.0f);
}

void TotalCurrency::onFrame() {
  // Developer shortcut; a phone without a keyboard never fires it.
  if (world().input().keyDown(Key::P)) AddCurrency(100000);
}

void TotalCurrency::AddCurrency(int32_t AddingCurrency) {
  SaveKeys::TotalCurrency.write(world().settings(), saturatingAdd(getCurrencyCount(), AddingCurrency));
  UpdateCurrency();
}

void TotalCurrency::SubtractCurrency(int32_t SubtractingCurrency) {
  SaveKeys::TotalCurrency.write(world().settings(), saturatingSub(getCurrencyCount(), SubtractingCurrency));
  UpdateCurrency();
}

void TotalCurrency::UpdateCurrency() {
  totalCurrency = getCurrencyCount();
  write(TotalCurrencytext, text::fromInt(totalCurrency));
}

int32_t TotalCurrency::getCurrencyCount() const { return SaveKeys::TotalCurrency.read(world().settings()); }

}  // namespace brio
