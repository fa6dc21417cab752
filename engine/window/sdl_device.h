#pragma once
// Carries the game's device requests to the desktop: URLs open in the user's browser, and a
// sleep time-out of "never" keeps the screen saver off.
#include "engine/runtime/engine_world.h"

namespace brio {

class SdlDevice final : public WorldSystem {
 public:
  explicit SdlDevice(World& world);
  ~SdlDevice() override;
  void endFrame() override;

 private:
  World& world_;
  int sleepTimeout_ = 0;  // the last value acted on
};

}  // namespace brio
