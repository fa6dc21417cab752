#pragma once
// The frame-rate overlay: frames counted over each half second of real time, with the
// accelerometer and the screen resolution, in the text label on its object (or the first one
// below it, which lets the object carry a backing that keeps the text readable over a level).
// Builds of more than eight scenes hide it unless the developer asked for it (--show-fps).
#include <cstdint>

#include "platform/scene.h"
#include "platform/ui.h"

namespace brio {

class FPSCounter : public Behaviour {
 public:
  static constexpr float fpsMeasurePeriod = 0.5f;
  static constexpr const char* display = "{0} FPS";
  static constexpr size_t kLargestShownBuild = 8;

  static void describe(Describe<FPSCounter>&) {}

 protected:
  void onActivate() override;
  void onStart() override;
  void onFrame() override;

 private:
  int32_t m_FpsAccumulator = 0;
  double m_FpsNextPeriod = 0;
  int32_t m_CurrentFps = 0;
  Ref<Text> m_Text;

  void show();
};

}  // namespace brio
