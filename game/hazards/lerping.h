#pragma once
// A part that leans about its x axis with the player's horizontal input, smoothed.
#include "platform/scene.h"

namespace brio {

class lerping : public Behaviour {
 public:
  float horizontal = 0;

  static constexpr float kLeanDegrees = 11;
  static constexpr float kFollowRate = 10;

  float lean() const { return smoothOutLerp; }

  static void describe(Describe<lerping>& d);

 protected:
  void onFrame() override;

 private:
  float smoothOutLerp = 0;
};

}  // namespace brio
