#include "engine/window/sdl_device.h"

#include <SDL.h>

#include "engine/runtime/engine_world.h"
#include "platform/log.h"

namespace brio {

SdlDevice::SdlDevice(World& world) : world_(world) {
  // Device::openUrl has already refused anything but the product's own https pages.
  EngineWorld::of(world_).device().setUrlOpener([](const std::string& url) {
    // SDL reports success even when no browser is installed, so only a refusal is news.
    if (SDL_OpenURL(url.c_str()) != 0) log::error("could not open " + url + ": " + SDL_GetError());
  });
}

SdlDevice::~SdlDevice() { EngineWorld::of(world_).device().setUrlOpener(nullptr); }

void SdlDevice::endFrame() {
  DeviceBackend& device = EngineWorld::of(world_).device();
  if (device.sleepTimeout() != sleepTimeout_) {
    sleepTimeout_ = device.sleepTimeout();
    if (sleepTimeout_ == -1) {
      SDL_DisableScreenSaver();
    } else {
      SDL_EnableScreenSaver();
    }
  }
}

}  // namespace brio
