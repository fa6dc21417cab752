/*
 * Each instance requests the frame rate, but a static flag lets just one onStart pick the
 * resolution; the effects flag settled there then decides the quality level.
 */
#include "core/BrioResolutionManager.h"

#include "core/BrioEvents.h"
#include "platform/log.h"
#include "platform/text.h"
#include "platform/world.h"

namespace brio {

void BrioResolutionManager::onActivate() { world().device().setTargetFrameRate(30); }

void BrioResolutionManager::onStart() {
  if (OnlyOnce) return;
  OnlyOnce = true;

  Device& device = world().device();
  int w = device.screenWidth();
  int h = device.screenHeight();
  ScreenOrientation o = device.orientation();
  bool portrait = o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown;
  bool landscape = o == ScreenOrientation::LandscapeLeft || o == ScreenOrientation::LandscapeRight;

  bool effects = true;
  // A 1080x1920 portrait screen becomes 720x1280 with effects on, while 800x1280 misses the 1300
  // limit and becomes 640x1024 with effects off.
  if (h > 1300 && portrait) {
    device.setResolution(720, 1280, true);
  } else if (w > 1300 && landscape) {
    device.setResolution(1280, 720, true);
  } else {
    device.setResolution(static_cast<int>(static_cast<float>(w) / 1.25f),
                         static_cast<int>(static_cast<float>(h) / 1.25f), true);
    effects = false;
  }
  BrioEvents::isEffectsEnabled = effects;
  // Low memory can only turn effects off, so it is checked after the screen size has set the flag.
  if (device.systemMemoryMB() < 2048) BrioEvents::isEffectsEnabled = false;
  device.setQualityLevel(BrioEvents::isEffectsEnabled ? 1 : 0);
  log::info("Current QualitySetting level is " + text::fromInt(device.qualityLevel()));
}

void BrioResolutionManager::describe(Describe<BrioResolutionManager>&) {}

}  // namespace brio
