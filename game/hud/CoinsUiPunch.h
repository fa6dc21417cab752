#pragma once
// A pop-up coin counter: every punch shows "+1", "+2", "+3"... with a tween kick; half a second
// after the last punch the label fades and the streak starts again. Punches come as tween calls
// whose sender text contains "atomPunch".
#include <cstdint>

#include "core/BrioTweener.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace brio {

class CoinsUiPunch : public Behaviour {
 public:
  Ref<Text> ui;
  int32_t count = 0;
  // The longest streak since the app started.
  static inline int32_t TopStreak = 0;

  void PunchCoinUI(const Sender& sender, const EventArgs& args);
  void playCoinsCount();
  void ResetUI();
  void LateFadeToZero();

  static void describe(Describe<CoinsUiPunch>& d);

 protected:
  void onActivate() override;
  void onDeactivate() override;
  void onStart() override;

 private:
  Ref<BrioTweener> tween;
};

}  // namespace brio
