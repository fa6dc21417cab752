#pragma once
// The easing curves a tween can follow; each value selects the function of the same name in
// Equations (Linear selects EaseNone). Stored in data as a 32-bit integer or by name.
#include <cstdint>

#include "platform/describe.h"

namespace brio {

enum class Ease : int32_t {
  Linear,
  EaseInQuad, EaseOutQuad, EaseInOutQuad, EaseOutInQuad,
  EaseInCubic, EaseOutCubic, EaseInOutCubic, EaseOutInCubic,
  EaseInQuart, EaseOutQuart, EaseInOutQuart, EaseOutInQuart,
  EaseInQuint, EaseOutQuint, EaseInOutQuint, EaseOutInQuint,
  EaseInSine, EaseOutSine, EaseInOutSine, EaseOutInSine,
  EaseInExpo, EaseOutExpo, EaseInOutExpo, EaseOutInExpo,
  EaseInCirc, EaseOutCirc, EaseInOutCirc, EaseOutInCirc,
  EaseInElastic, EaseOutElastic, EaseInOutElastic, EaseOutInElastic,
  EaseInBack, EaseOutBack, EaseInOutBack, EaseOutInBack,
  EaseInBounce, EaseOutBounce, EaseInOutBounce, EaseOutInBounce,
};

inline constexpr int32_t kEaseCount = 41;

}  // namespace brio

BRIO_ENUM_NAMES(brio::Ease, {"Linear", brio::Ease::Linear}, {"EaseInQuad", brio::Ease::EaseInQuad},
                {"EaseOutQuad", brio::Ease::EaseOutQuad}, {"EaseInOutQuad", brio::Ease::EaseInOutQuad},
                {"EaseOutInQuad", brio::Ease::EaseOutInQuad}, {"EaseInCubic", brio::Ease::EaseInCubic},
                {"EaseOutCubic", brio::Ease::EaseOutCubic}, {"EaseInOutCubic", brio::Ease::EaseInOutCubic},
                {"EaseOutInCubic", brio::Ease::EaseOutInCubic}, {"EaseInQuart", brio::Ease::EaseInQuart},
                {"EaseOutQuart", brio::Ease::EaseOutQuart}, {"EaseInOutQuart", brio::Ease::EaseInOutQuart},
                {"EaseOutInQuart", brio::Ease::EaseOutInQuart}, {"EaseInQuint", brio::Ease::EaseInQuint},
                {"EaseOutQuint", brio::Ease::EaseOutQuint}, {"EaseInOutQuint", brio::Ease::EaseInOutQuint},
                {"EaseOutInQuint", brio::Ease::EaseOutInQuint}, {"EaseInSine", brio::Ease::EaseInSine},
                {"EaseOutSine", brio::Ease::EaseOutSine}, {"EaseInOutSine", brio::Ease::EaseInOutSine},
                {"EaseOutInSine", brio::Ease::EaseOutInSine}, {"EaseInExpo", brio::Ease::EaseInExpo},
                {"EaseOutExpo", brio::Ease::EaseOutExpo}, {"EaseInOutExpo", brio::Ease::EaseInOutExpo},
                {"EaseOutInExpo", brio::Ease::EaseOutInExpo}, {"EaseInCirc", brio::Ease::EaseInCirc},
                {"EaseOutCirc", brio::Ease::EaseOutCirc}, {"EaseInOutCirc", brio::Ease::EaseInOutCirc},
                {"EaseOutInCirc", brio::Ease::EaseOutInCirc}, {"EaseInElastic", brio::Ease::EaseInElastic},
                {"EaseOutElastic", brio::Ease::EaseOutElastic}, {"EaseInOutElastic", brio::Ease::EaseInOutElastic},
                {"EaseOutInElastic", brio::Ease::EaseOutInElastic}, {"EaseInBack", brio::Ease::EaseInBack},
                {"EaseOutBack", brio::Ease::EaseOutBack}, {"EaseInOutBack", brio::Ease::EaseInOutBack},
                {"EaseOutInBack", brio::Ease::EaseOutInBack}, {"EaseInBounce", brio::Ease::EaseInBounce},
                {"EaseOutBounce", brio::Ease::EaseOutBounce}, {"EaseInOutBounce", brio::Ease::EaseInOutBounce},
                {"EaseOutInBounce", brio::Ease::EaseOutInBounce});
