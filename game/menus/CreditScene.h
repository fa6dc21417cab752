#pragma once
// The credits panel. It hears button releases like every menu behaviour but acts on none: its
// back button is the back navigation's.
#include "core/Brio.h"

namespace brio {

class CreditScene : public Brio {
 public:
  static void describe(Describe<CreditScene>& d) { d.base<Brio>(); }
};

}  // namespace brio
