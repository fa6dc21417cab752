#pragma once
// The main coin wallet: the balance under "TotalCurrency", shown on a label of the scene.
#include <cstdint>

#include "platform/scene.h"
#include "platform/ui.h"

namespace brio {

class TotalCurrency : public Behaviour {
 public:
  // The most recently started wallet; empty until one starts.
  static inline Ref<TotalCurrency> Static;

  Ref<Text> TotalCurrencytext;
  int32_t totalCurrency = 0;

  void AddCurrency(int32_t AddingCurrency);
  void SubtractCurrency(int32_t SubtractingCurrency);
  void UpdateCurrency();
  int32_t getCurrencyCount() const;
  void ClearCurrency() {}

  static void describe(Describe<TotalCurrency>& d);

 protected:
  void onStart() override;
  void onFrame() override;
};

}  // namespace brio
