/*
 * Reads the input each frame and moves the kept angle part of the way towards the lean it asks
 * for.
 */
#include "hazards/lerping.h"

#include "platform/world.h"

namespace brio {

void lerping::describe(Describe<lerping>& d) { d.field("horizontal", &lerping::horizontal); }

void lerping::onFrame() {
  horizontal = world().input().axis("Horizontal");
  // At full input and a 0.02 second frame, a fifth of the gap is closed each time: 0, 2.2, 3.96,
  // nearing 11.
  smoothOutLerp += (horizontal * kLeanDegrees - smoothOutLerp) * (world().time().deltaTime() * kFollowRate);
  transform().setLocalEuler({smoothOutLerp, 0, 0});
}

}  // namespace brio
