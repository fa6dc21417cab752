#pragma once
// The vibrator, through the world's device: a controller's rumble where one is connected.
#include <cstdint>

namespace brio {

class Device;

class Vibration {
 public:
  static void Vibrate(Device& device, int64_t milliseconds);
  static void Cancel(Device& device);
};

}  // namespace brio
