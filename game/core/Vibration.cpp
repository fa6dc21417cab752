/*
 * Forwards both calls to the device passed in and keeps no state.
 */
#include "core/Vibration.h"

#include "platform/device.h"

namespace brio {

void Vibration::Vibrate(Device& device, int64_t milliseconds) { device.vibrate(milliseconds); }

void Vibration::Cancel(Device& device) { device.cancelVibration(); }

}  // namespace brio
