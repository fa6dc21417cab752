#pragma once
// The device and the application around the game, as the game sees them: screen, frame rate,
// quality, memory, product name and pages, and the requests the game makes of the platform
// (open a URL, quit, vibrate). The window backend keeps the screen values current and serves the
// requests (engine/core/device_backend.h); headless runs and tests set and read them there.
#include <cstdint>
#include <string>

namespace brio {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

class Device {
 public:
  virtual ~Device() = default;

  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  float dpi() const { return dpi_; }
  ScreenOrientation orientation() const { return orientation_; }
  int systemMemoryMB() const { return systemMemoryMB_; }

  // -1 means the platform's default rate.
  int targetFrameRate() const { return targetFrameRate_; }
  void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  int qualityLevel() const { return qualityLevel_; }
  void setQualityLevel(int level) { qualityLevel_ = level; }
  // -1: never sleep.
  int sleepTimeout() const { return sleepTimeout_; }
  void setSleepTimeout(int seconds) { sleepTimeout_ = seconds; }

  // Application focus: cleared while the app is in the background (on a phone, while it is
  // paused); the scene's behaviours hear "OnApplicationPause" and "OnApplicationFocus" with a bool.
  bool focused() const { return focused_; }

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

  const std::string& productName() const { return productName_; }
  // The developer asked for the frame-rate overlay (--show-fps), which large builds hide.
  bool showFps() const { return showFps_; }

  // The product's pages: the maker's store and social pages, the game's own store page, and the
  // platform store's details page, which is followed by the package identifier.
  const std::string& makerStorePage() const { return makerStorePage_; }
  const std::string& makerSocialPage() const { return makerSocialPage_; }
  const std::string& gameStorePage() const { return gameStorePage_; }
  const std::string& packageIdentifier() const { return packageIdentifier_; }
  std::string reviewPage() const { return storeDetailsPage_ + packageIdentifier_; }

  // Requests. The loop ends after the frame in which quit was requested.
  void requestQuit() { quitRequested_ = true; }
  // Opens only one of the product's pages above, and only over https; anything else is refused
  // with a log line. False when refused.
  virtual bool openUrl(const std::string& url) = 0;
  // A rumble of a connected game controller; without one a debug line. 0 ms is a cancel.
  virtual void vibrate(int64_t milliseconds) = 0;
  void cancelVibration() { vibrate(0); }

 protected:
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
  bool showFps_ = false;
  bool quitRequested_ = false;
  std::string makerStorePage_ = "https://brio-trials.example/games";
  std::string makerSocialPage_ = "https://brio-trials.example/community";
  std::string gameStorePage_ = "https://brio-trials.example/games/brio-trials";
  std::string storeDetailsPage_ = "https://brio-trials.example/store/details?id=";
  std::string packageIdentifier_ = "org.briotrials.game";
};

}  // namespace brio
