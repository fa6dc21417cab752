#pragma once
// Lets the main camera cull with a 179-degree view and draw with its own (the one it has when
// the frame is drawn), so nothing close to the edges of the screen is culled too early.
#include "platform/rendering.h"

namespace brio {

class cullFixer : public Behaviour {
 public:
  float originalValue = 0;

  static constexpr float kCullFieldOfView = 179;

  static void describe(Describe<cullFixer>& d);

 protected:
  void onStart() override;
  void onPreCull() override;
  void onPreRender() override;
};

}  // namespace brio
