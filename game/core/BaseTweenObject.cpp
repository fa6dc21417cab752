/*
 * Stamps tweens with a clock-based id and copies their settings; run state is neither copied nor
 * described.
 */
#include "core/BaseTweenObject.h"

#include "platform/text.h"
#include "platform/time.h"

namespace brio {

// Two descriptors initialised at the same clock reading get equal ids.
void BaseTweenObject::Init(const Time& time) { id_ = std::string("tween") + text::fromFloat(static_cast<float>(time.time())); }

void BaseTweenObject::CopyTween(const BaseTweenObject& other) {
  totalTime = other.totalTime;
  delay = other.delay;
  ease = other.ease;
  tweenType_ = other.tweenType_;
}

void BaseTweenObject::describe(Describe<BaseTweenObject>& d) {
  d.field("totalTime", &BaseTweenObject::totalTime)
      .field("delay", &BaseTweenObject::delay)
      .field("ease", &BaseTweenObject::ease);
}

}  // namespace brio
