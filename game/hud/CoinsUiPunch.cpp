/*
 * Listens for tween calls while active and passes the matching ones to playCoinsCount, which
 * raises the count, shows it and restarts two timers. If no further punch comes, LateFadeToZero
 * hides the label and ResetUI then closes the streak.
 */
#include "hud/CoinsUiPunch.h"

#include "core/Show.h"
#include "platform/text.h"

namespace brio {

void CoinsUiPunch::describe(Describe<CoinsUiPunch>& d) {
  d.field("ui", &CoinsUiPunch::ui)
      .field("count", &CoinsUiPunch::count)
      .method("playCoinsCount", &CoinsUiPunch::playCoinsCount)
      .method("ResetUI", &CoinsUiPunch::ResetUI)
      .method("LateFadeToZero", &CoinsUiPunch::LateFadeToZero);
}

void CoinsUiPunch::onActivate() { BrioEvents::BrioTweenCall.subscribe(this, &CoinsUiPunch::PunchCoinUI); }

void CoinsUiPunch::onDeactivate() {
  cancelInvoke("ResetUI");
  BrioEvents::BrioTweenCall.unsubscribe(this, &CoinsUiPunch::PunchCoinUI);
}

void CoinsUiPunch::onStart() {
  // Until this has run there is no tweener, and playCoinsCount returns without counting.
  tween = Ref<BrioTweener>(object().get<BrioTweener>());
  ResetUI();
}

void CoinsUiPunch::PunchCoinUI(const Sender& sender, const EventArgs&) {
  if (text::contains(sender.toText(), "atomPunch")) playCoinsCount();
}

void CoinsUiPunch::playCoinsCount() {
  if (!ui || !tween) return;
  ++count;
  tween->beginTween();
  // An earlier fade may have left the label at alpha 0, so it is brought back almost at once.
  ui->crossFadeAlpha(1, 0.01f);
  std::string shown = text::fromInt(count);
  shown.insert(shown.begin(), '+');
  ui->text = std::move(shown);
  // Dropping the pending reset keeps the streak going: punches 0.3 seconds apart show "+1", "+2",
  // while 0.6 seconds apart each shows "+1".
  cancelInvoke("ResetUI");
  // The fade of an earlier punch goes too: its fade-in came before that fade-out, so it would
  // hide the label in the middle of a streak.
  cancelInvoke("LateFadeToZero");
  // The fade takes 0.1 seconds from here, so it ends at about 0.5, just as ResetUI blanks the
  // text.
  invoke("LateFadeToZero", 0.4f);
  invoke("ResetUI", 0.5f);
}

void CoinsUiPunch::ResetUI() {
  // The record is taken before the count is cleared, or the streak would be lost.
  if (count > TopStreak) TopStreak = count;
  write(ui, " ");
  count = 0;
}

void CoinsUiPunch::LateFadeToZero() {
  if (ui) ui->crossFadeAlpha(0, 0.1f);
}

}  // namespace brio
