#pragma once
// The device as the engine and tests see it: the window backend sets the screen values and
// serves the game's requests through hooks; every request is also kept, so tests can read them.
#include <functional>
#include <vector>

#include "platform/device.h"

namespace brio {

class DeviceBackend final : public Device {
 public:
  void setScreenSize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
  }
  void setDpi(float dpi) { dpi_ = dpi; }
  void setOrientation(ScreenOrientation o) { orientation_ = o; }
  void setSystemMemoryMB(int mb) { systemMemoryMB_ = mb; }
  void setFocused(bool focused) { focused_ = focused; }
  // The window reports its own full-screen switch (F11, Alt+Enter) here.
  void setFullScreen(bool fullScreen) { fullScreen_ = fullScreen; }
  void setProductName(std::string name) { productName_ = std::move(name); }
  void setShowFps(bool on) { showFps_ = on; }
  void setProductPages(std::string makerStore, std::string makerSocial, std::string gameStore,
                       std::string storeDetails, std::string packageIdentifier);

  bool openUrl(const std::string& url) override;
  void vibrate(int64_t milliseconds) override;

  // The backend that hands an accepted address to the system browser; none headless.
  void setUrlOpener(std::function<void(const std::string&)> opener) { urlOpener_ = std::move(opener); }
  // The backend's rumble; it answers false when no controller is connected.
  void setRumble(std::function<bool(int64_t)> rumble) { rumble_ = std::move(rumble); }

  // What the game asked for, in order.
  bool quitRequested() const { return quitRequested_; }
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }
  const std::vector<int64_t>& vibrations() const { return vibrations_; }

 private:
  std::vector<std::string> openedUrls_;
  std::function<void(const std::string&)> urlOpener_;
  std::vector<int64_t> vibrations_;
  std::function<bool(int64_t)> rumble_;
};

}  // namespace brio
