/*
 * Sells one item's upgrade steps. While the component is active, a button press reaches
 * OnButtonDown, which takes the cost at the current level, charges the wallet, stores the raised
 * level and calls ShowProgress to redraw. The level is kept in the settings rather than in a
 * field, so both paths read it afresh through level(), which holds it within the cost list. Buying
 * needs a wallet that has already started.
 */
#include "progress/StoreUpgradeHandler.h"

#include <algorithm>

#include "core/BrioButton.h"
#include "core/SaveKeys.h"
#include "core/Show.h"
#include "core/Menus.h"
#include "platform/log.h"
#include "platform/text.h"
#include "platform/world.h"
#include "progress/StoreMenuScript.h"
#include "progress/TotalCurrency.h"

namespace brio {

void StoreUpgradeHandler::describe(Describe<StoreUpgradeHandler>& d) {
  d.field("purchaseCurrency", &StoreUpgradeHandler::purchaseCurrency)
      .field("ProgressFillAmount", &StoreUpgradeHandler::ProgressFillAmount)
      .field("ProgressFill", &StoreUpgradeHandler::ProgressFill)
      .field("CurrentUpgradeCurrency", &StoreUpgradeHandler::CurrentUpgradeCurrency)
      .field("BuyButtonName", &StoreUpgradeHandler::BuyButtonName)
      .field("NoCurrenPopUp", &StoreUpgradeHandler::NoCurrenPopUp)
      .field("OnCompleteDisableObject", &StoreUpgradeHandler::OnCompleteDisableObject)
      .field("onCompleteStringText", &StoreUpgradeHandler::onCompleteStringText)
      .field("stringToWriteOnComplete", &StoreUpgradeHandler::stringToWriteOnComplete)
      .method("ShowProgress", &StoreUpgradeHandler::ShowProgress)
      .loadCheck(&StoreUpgradeHandler::checkAuthoredData);
}

// Reports only the first problem it meets. Three costs give levels 0 to 3, so four fills are
// expected.
std::string StoreUpgradeHandler::checkAuthoredData() {
  const size_t steps = purchaseCurrency.size();
  if (steps == 0) return "item " + object().name() + ": purchaseCurrency is empty; nothing can be bought";
  for (int32_t cost : purchaseCurrency) {
    if (cost < 0) return "item " + object().name() + ": purchaseCurrency holds " + text::fromInt(cost) + ", below 0";
  }
  if (ProgressFillAmount.size() != steps + 1) {
    return "item " + object().name() + ": ProgressFillAmount has " + std::to_string(ProgressFillAmount.size()) +
           " fills for " + std::to_string(steps) + " steps (one per level, 0 to " + std::to_string(steps) +
           "); the bar shows the last fill past its end";
  }
  if (BuyButtonName.empty()) return "item " + object().name() + ": BuyButtonName is empty; every button would buy";
  return {};
}

void StoreUpgradeHandler::onActivate() {
  BrioButton::buttonDown.subscribe(this, &StoreUpgradeHandler::OnButtonDown);
  ShowProgress();
}

void StoreUpgradeHandler::onDeactivate() { BrioButton::buttonDown.unsubscribe(this, &StoreUpgradeHandler::OnButtonDown); }

int32_t StoreUpgradeHandler::level() const {
  const int32_t stored = SaveKeys::upgradeSteps(object().name()).read(world().settings());
  const auto steps = static_cast<int32_t>(purchaseCurrency.size());
  if (stored < 0) {
    log::error("store item " + object().name() + ": stored level " + text::fromInt(stored) + " is below 0; read as 0");
    return 0;
  }
  // A stored level equal to steps is valid and means that every step is owned.
  if (stored > steps) {
    log::error("store item " + object().name() + ": stored level " + text::fromInt(stored) + " is past its " +
               text::fromInt(steps) + " steps; read as " + text::fromInt(steps));
    return steps;
  }
  return stored;
}

namespace {
float fillAt(const std::vector<float>& fills, int32_t level) {
  // Level 0 gives an empty bar whatever index 0 holds. Past the list the last fill is used: {0,
  // 0.5, 1} at level 5 gives 1.
  if (level <= 0 || fills.empty()) return 0;
  return fills[std::min(static_cast<size_t>(level), fills.size() - 1)];
}
}  // namespace

// Either condition ends the item: with fills {0, 0.5, 1} and three costs, level 2 is already
// complete because its fill reaches 1.
bool StoreUpgradeHandler::complete(int32_t l) const {
  // A bar authored short of full still ends where the costs end.
  return fillAt(ProgressFillAmount, l) >= 1.0f ||
         (!purchaseCurrency.empty() && static_cast<size_t>(l) >= purchaseCurrency.size());
}

void StoreUpgradeHandler::ShowProgress() {
  const int32_t l = level();
  if (ProgressFill) ProgressFill->fillAmount = fillAt(ProgressFillAmount, l);
  if (complete(l)) {
    show(OnCompleteDisableObject, false);
    write(onCompleteStringText, stringToWriteOnComplete);
  }
  if (purchaseCurrency.empty()) return;
  // Once all steps are owned the label keeps the last cost: with costs {100, 200}, level 2 reads
  // index 1 and shows 200.
  const size_t at = std::min(static_cast<size_t>(l), purchaseCurrency.size() - 1);
  write(CurrentUpgradeCurrency, text::fromInt(purchaseCurrency[at]));
}

void StoreUpgradeHandler::OnButtonDown(const Sender& obj, const EventArgs&) {
  if (!text::contains(obj.toText(), BuyButtonName)) return;
  const int32_t l = level();
  // The second test stops an item without costs, which complete() does not count as finished;
  // after it the index below is in range.
  if (complete(l) || static_cast<size_t>(l) >= purchaseCurrency.size()) return;
  const int32_t cost = purchaseCurrency[static_cast<size_t>(l)];
  TotalCurrency* wallet = TotalCurrency::Static.get();
  if (!wallet) {
    log::error("store item " + object().name() + ": no TotalCurrency wallet has started; nothing bought");
    return;
  }
  if (wallet->totalCurrency >= cost) {
    wallet->SubtractCurrency(cost);
    // Must come before ShowProgress(), which reads the level back from the settings.
    SaveKeys::upgradeSteps(object().name()).write(world().settings(), l + 1);
    ShowProgress();
  } else {
    Menus::open(NoCurrenPopUp, "InsufficientPopUp");
    // Registered under the name of its closing button, which StoreMenuScript matches to take the
    // pop-up down again.
    Menus::openedPopUp(StoreMenuScript::kClosePopUp);
    Menus::request("Store");
  }
}

}  // namespace brio
