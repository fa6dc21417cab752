#include "engine/window/sdl_device.h"

#include <SDL.h>

#include "platform/log.h"

namespace brio {

void SdlDevice::endFrame() {
  Device& device = world_.device();
  const auto& urls = device.openedUrls();
  for (; urlsOpened_ < urls.size(); ++urlsOpened_) {
    // SDL reports success even when no browser is installed, so only a refusal is news.
    if (SDL_OpenURL(urls[urlsOpened_].c_str()) != 0) log::error("could not open " + urls[urlsOpened_] + ": " + SDL_GetError());
  }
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
