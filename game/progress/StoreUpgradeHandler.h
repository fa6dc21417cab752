#pragma once
// One upgrade item of the store: its level is the number of steps bought, stored under the item's
// object name. A press of a button whose name contains BuyButtonName buys the next step with
// TotalCurrency coins, or opens the not-enough-coins pop-up.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene.h"
#include "platform/ui.h"

namespace brio {

class StoreUpgradeHandler : public Behaviour {
 public:
  std::vector<int32_t> purchaseCurrency;     // cost of the step after k owned, at k
  std::vector<float> ProgressFillAmount;     // bar fill with k owned, at k (index 0 unused)
  Ref<Image> ProgressFill;
  Ref<Text> CurrentUpgradeCurrency;
  std::string BuyButtonName = "Buy";
  Ref<SceneObject> NoCurrenPopUp;
  Ref<SceneObject> OnCompleteDisableObject;
  Ref<Text> onCompleteStringText;
  std::string stringToWriteOnComplete;

  void OnButtonDown(const Sender& obj, const EventArgs& args);
  void ShowProgress();
  // The stored level within 0 … the number of steps; a value outside is logged with the item's name.
  int32_t level() const;

  static void describe(Describe<StoreUpgradeHandler>& d);

 protected:
  void onActivate() override;
  void onDeactivate() override;

 private:
  bool complete(int32_t level) const;
  std::string checkAuthoredData();
};

}  // namespace brio
