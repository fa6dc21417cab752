#pragma once
// The configurable buttons' process-wide press and release events; the sender is the button's
// object name.
#include "core/BrioEvents.h"

namespace brio {

class BrioButton {
 public:
  static inline BrioEvent buttonDown{"buttonDown"};
  static inline BrioEvent buttonUp{"buttonUp"};
};

}  // namespace brio
