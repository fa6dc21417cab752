#pragma once
// The device and the application around the game: screen, frame rate, quality, memory, product
// name, and the requests the game makes of the platform (open a URL, quit, vibrate). The window
// backend keeps the screen values current; headless runs and tests set them directly, and the
// requests are recorded so that tests can see them.
#include <string>
#include <vector>

namespace brio {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

class Device {
 public:
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  float dpi() const { return dpi_; }
  void setScreenSize(int width, int height) { screenWidth_ = width; screenHeight_ = height; }
  void setDpi(float dpi) { dpi_ = dpi; }

  ScreenOrientation orientation() const { return orientation_; }
  void setOrientation(ScreenOrientation o) { orientation_ = o; }

  // -1 means the platform's default rate.
  int targetFrameRate() const { return targetFrameRate_; }
  void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  int qualityLevel() const { return qualityLevel_; }
  void setQualityLevel(int level) { qualityLevel_ = level; }
  // -1: never sleep.
  int sleepTimeout() const { return sleepTimeout_; }
  void setSleepTimeout(int seconds) { sleepTimeout_ = seconds; }
  int systemMemoryMB() const { return systemMemoryMB_; }
  void setSystemMemoryMB(int mb) { systemMemoryMB_ = mb; }

  // Application focus: the window clears it while it is in the background (on a phone, while
  // the app is paused) and notifies the scene's behaviours by "OnApplicationPause" and
  // "OnApplicationFocus" with a bool.
  bool focused() const { return focused_; }
  void setFocused(bool focused) { focused_ = focused; }

  // The resolution the game asked for (0 x 0 until it asks). A phone renders at it; the desktop
  // window keeps its size and lets the player resize it.
  int requestedWidth() const { return requestedWidth_; }
  int requestedHeight() const { return requestedHeight_; }
  bool fullScreen() const { return fullScreen_; }
  void setResolution(int width, int height, bool fullScreen) {
    requestedWidth_ = width;
    requestedHeight_ = height;
    fullScreen_ = fullScreen;
  }
  // The window reports its own full-screen switch (F11, Alt+Enter) here.
  void setFullScreen(bool fullScreen) { fullScreen_ = fullScreen; }

  const std::string& productName() const { return productName_; }
  void setProductName(std::string name) { productName_ = std::move(name); }

  // Requests, kept in order.
  void requestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  void openUrl(std::string url) { openedUrls_.push_back(std::move(url)); }
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }

 private:
  int screenWidth_ = 1280, screenHeight_ = 720;
  float dpi_ = 96;
  ScreenOrientation orientation_ = ScreenOrientation::LandscapeLeft;
  int targetFrameRate_ = -1;
  int qualityLevel_ = 2;
  int sleepTimeout_ = -2;
  int systemMemoryMB_ = 4096;
  bool focused_ = true;
  int requestedWidth_ = 0, requestedHeight_ = 0;
  bool fullScreen_ = false;
  std::string productName_ = "Brio Trials";
  bool quitRequested_ = false;
  std::vector<std::string> openedUrls_;
};

}  // namespace brio
