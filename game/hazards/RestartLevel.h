#pragma once
// A developer key: R reloads the active level.
#include "platform/scene.h"

namespace brio {

class RestartLevel : public Behaviour {
 public:
  static void describe(Describe<RestartLevel>&) {}

 protected:
  void onFrame() override;
};

}  // namespace brio
