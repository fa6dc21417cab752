#pragma once
// The application going to the background and coming back (a minimised window, a hidden or
// blurred page, a phone turned upright under the page's notice): one place tells the device,
// the systems (audio stops sounding) and the scene's behaviours, which hear "OnApplicationFocus"
// and "OnApplicationPause" with a bool.
#include "engine/runtime/engine_world.h"

namespace brio {

// Does nothing when the focus is already `focused`.
void setApplicationFocus(EngineWorld& world, bool focused);

}  // namespace brio
