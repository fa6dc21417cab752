#pragma once
// The level's sound controller: the one object a level needs for its named sounds.
#include "core/Brio.h"

namespace brio {

class SoundController : public Brio {
 public:
  static void describe(Describe<SoundController>& d) { d.base<Brio>(); }
};

}  // namespace brio
