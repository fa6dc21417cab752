/*
 * Judges the scale by the median cost of each full window of frames and moves it one step at a
 * time under the ceiling.
 */
#include "engine/render/render_scale.h"

#include <algorithm>
#include <cmath>

#include "platform/device.h"

namespace brio {

void RenderScale::set(float scale) {
  value_ = std::clamp(scale, kMin, ceiling_);
  // Frames timed at the old scale would skew the next decision, so the window starts again.
  frames_ = 0;
}

void RenderScale::setCeiling(float ceiling) {
  ceiling_ = std::clamp(ceiling, kMin, 1.0f);
  if (value_ > ceiling_) set(ceiling_);
}

void RenderScale::adapt(double workSeconds, double budgetSeconds) {
  if (budgetSeconds <= 0) return;
  work_[frames_] = workSeconds;
  if (++frames_ < kWindow) return;
  frames_ = 0;
  std::nth_element(work_, work_ + kWindow / 2, work_ + kWindow);
  const double share = work_[kWindow / 2] / budgetSeconds;
  // Rounded to whole steps so that a run of changes lands on the same values again.
  auto stepped = [](float v) { return static_cast<float>(std::lround(v / kStep)) * kStep; };
  // With a ceiling of 0.75, a raise from 0.7 asks for 0.8 and set() cuts it to 0.75.
  if (share > kTooLong && value_ > kMin) set(stepped(value_ - kStep));
  else if (share < kTooShort && value_ < ceiling_) set(stepped(value_ + kStep));
}

float RenderScale::ceilingFor(const Device& device) {
  float c = device.qualityLevel() <= 0 ? 0.75f : 1.0f;
  if (device.requestedWidth() > 0 && device.screenWidth() > 0) {
    c = std::min(c, static_cast<float>(device.requestedWidth()) / static_cast<float>(device.screenWidth()));
  }
  if (device.requestedHeight() > 0 && device.screenHeight() > 0) {
    c = std::min(c, static_cast<float>(device.requestedHeight()) / static_cast<float>(device.screenHeight()));
  }
  // Can be below kMin: 480 requested on a 1920 screen gives 0.25, which setCeiling() lifts to 0.5.
  return c;
}

}  // namespace brio
