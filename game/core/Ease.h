#pragma once
// The easing curves a tween can follow; each value selects the function of Equations named beside
// it. Stored in data as a 32-bit integer (the position in the list) or by name.
#include <cstdint>

#include "platform/describe.h"

// The one list of curves: X(value, Equations function), in stored order.
#define BRIO_EASES(X) \
  X(Linear, EaseNone) \
  X(EaseInQuad, EaseInQuad) X(EaseOutQuad, EaseOutQuad) X(EaseInOutQuad, EaseInOutQuad) X(EaseOutInQuad, EaseOutInQuad) \
  X(EaseInCubic, EaseInCubic) X(EaseOutCubic, EaseOutCubic) X(EaseInOutCubic, EaseInOutCubic) X(EaseOutInCubic, EaseOutInCubic) \
  X(EaseInQuart, EaseInQuart) X(EaseOutQuart, EaseOutQuart) X(EaseInOutQuart, EaseInOutQuart) X(EaseOutInQuart, EaseOutInQuart) \
  X(EaseInQuint, EaseInQuint) X(EaseOutQuint, EaseOutQuint) X(EaseInOutQuint, EaseInOutQuint) X(EaseOutInQuint, EaseOutInQuint) \
  X(EaseInSine, EaseInSine) X(EaseOutSine, EaseOutSine) X(EaseInOutSine, EaseInOutSine) X(EaseOutInSine, EaseOutInSine) \
  X(EaseInExpo, EaseInExpo) X(EaseOutExpo, EaseOutExpo) X(EaseInOutExpo, EaseInOutExpo) X(EaseOutInExpo, EaseOutInExpo) \
  X(EaseInCirc, EaseInCirc) X(EaseOutCirc, EaseOutCirc) X(EaseInOutCirc, EaseInOutCirc) X(EaseOutInCirc, EaseOutInCirc) \
  X(EaseInElastic, EaseInElastic) X(EaseOutElastic, EaseOutElastic) X(EaseInOutElastic, EaseInOutElastic) X(EaseOutInElastic, EaseOutInElastic) \
  X(EaseInBack, EaseInBack) X(EaseOutBack, EaseOutBack) X(EaseInOutBack, EaseInOutBack) X(EaseOutInBack, EaseOutInBack) \
  X(EaseInBounce, EaseInBounce) X(EaseOutBounce, EaseOutBounce) X(EaseInOutBounce, EaseInOutBounce) X(EaseOutInBounce, EaseOutInBounce)

namespace brio {

enum class Ease : int32_t {
#define BRIO_EASE_VALUE(value, function) value,
  BRIO_EASES(BRIO_EASE_VALUE)
#undef BRIO_EASE_VALUE
};

#define BRIO_EASE_ONE(value, function) +1
inline constexpr int32_t kEaseCount = 0 BRIO_EASES(BRIO_EASE_ONE);
#undef BRIO_EASE_ONE

}  // namespace brio

#define BRIO_EASE_NAME(value, function) {#value, brio::Ease::value},
BRIO_ENUM_NAMES(brio::Ease, BRIO_EASES(BRIO_EASE_NAME));
#undef BRIO_EASE_NAME
