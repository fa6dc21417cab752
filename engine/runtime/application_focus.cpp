/*
 * Passes a change of focus on to the device, then the systems, then the active scene's root
 * objects.
 */
#include "engine/runtime/application_focus.h"

#include "platform/scene.h"
#include "platform/scenes.h"

namespace brio {

void setApplicationFocus(EngineWorld& world, bool focused) {
  DeviceBackend& device = world.device();
  if (device.focused() == focused) return;
  // Set before the calls below, so whoever asks the device there sees the new state.
  device.setFocused(focused);
  for (WorldSystem* system : world.systems()) system->applicationPaused(!focused);
  for (SceneObject* root : world.scenes().active().roots()) {
    root->broadcastMessage("OnApplicationFocus", MethodArg(focused));
    root->broadcastMessage("OnApplicationPause", MethodArg(!focused));
  }
}

}  // namespace brio
