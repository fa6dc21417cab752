/*
 * Turns the game clock into a countdown display. StartTimer fixes the start and end of the span,
 * shows the container and schedules its hiding; onFrame then works out the fraction passed from
 * those two times and writes the image and text.
 */
#include "core/BrioTimer.h"

#include <cmath>

#include "platform/text.h"
#include "platform/world.h"

namespace brio {

namespace {
// Halves go to the even neighbour.
int32_t roundHalfEven(float v) {
  float r = std::round(v);
  // std::round takes halves away from zero, so 2.5 would give 3; rounding 1.25 and doubling gives
  // 2, while 3.5 gives 4.
  if (std::fabs(v - std::trunc(v)) == 0.5f) r = 2.0f * std::round(v / 2.0f);
  return static_cast<int32_t>(r);
}
}  // namespace

void BrioTimer::onActivate() { DisableContainer(); }

void BrioTimer::StartTimer(float lifeTime) {
  totalSeconds = lifeTime;
  startTime = static_cast<float>(world().time().time());
  EndTime = startTime + totalSeconds;
  if (Container) Container->setActive(true);
  // Earlier calls stay scheduled: a restarted timer is still hidden by the first one.
  invoke("DisableContainer", lifeTime);
}

void BrioTimer::DisableContainer() {
  if (Container) Container->setActive(false);
}

void BrioTimer::onFrame() {
  float now = static_cast<float>(world().time().time());
  // Past the end the last drawn values stay. With both times at their initial 0 this also returns
  // before the division below.
  if (now >= EndTime) return;
  // Four seconds into ten, f is 0.4: the countdown shows 6 with fill 0.6, the inverse form 4 with
  // fill 0.4.
  float f = (now - startTime) / (EndTime - startTime);
  float shown;
  float fill;
  if (isInverse) {
    shown = totalSeconds * f;
    fill = f;
  } else {
    shown = totalSeconds - totalSeconds * f;
    fill = shown / totalSeconds;
  }
  if (fillImage) fillImage->fillAmount = fill;
  if (Count) Count->text = text::fromInt(roundHalfEven(shown));
}

std::string BrioTimer::writeNotes() {
  Notes = " call BrioTimer XTimer.StartTimer( life time ) \n use isInverse ,for 0 to 1 ,instead 1 to 0 fill amount";
  return {};
}

// StartTimer schedules DisableContainer by its text name, so a rename has to change both places.
void BrioTimer::describe(Describe<BrioTimer>& d) {
  d.base<Brio>()
      .field("Container", &BrioTimer::Container)
      .field("Count", &BrioTimer::Count)
      .field("fillImage", &BrioTimer::fillImage)
      .field("startTime", &BrioTimer::startTime)
      .field("EndTime", &BrioTimer::EndTime)
      .field("totalSeconds", &BrioTimer::totalSeconds)
      .field("isInverse", &BrioTimer::isInverse)
      .field("Notes", &BrioTimer::Notes)
      .method("StartTimer", &BrioTimer::StartTimer)
      .method("DisableContainer", &BrioTimer::DisableContainer)
      .loadCheck(&BrioTimer::writeNotes);
}

}  // namespace brio
