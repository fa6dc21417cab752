#pragma once
// Turns the window's events into the frame's input and the device's state: keys, the mouse as
// touch 0, real touches, game controllers mapped onto keys, window size, focus, full screen
// (F11, Alt+Enter) and the close button (a quit request).
#include <cstdint>
#include <map>

#include "engine/runtime/frame_loop.h"
#include "engine/window/sdl_window.h"
#include "platform/world.h"

union SDL_Event;

namespace brio {

class SdlInput final : public InputSource {
 public:
  // A stick counts as a pressed arrow beyond this fraction of its travel, and as released
  // again below half of it.
  static constexpr float kStickPress = 0.5f;

  SdlInput(World& world, SdlWindow& window);
  ~SdlInput() override;
  void feed(Input& input, double realTime) override;
  // One event, as feed handles each (tests push events through SDL instead).
  void handle(const SDL_Event& event, Input& input);

 private:
  Vec2 toPixels(int x, int y) const;
  void stick(Input& input, int axis, int16_t value);
  void updateScreen();

  World& world_;
  SdlWindow& window_;
  std::map<int32_t, void*> controllers_;  // by joystick instance id
  // Which arrow each stick direction holds down, so that a release lets go of it once.
  bool stickHeld_[4] = {false, false, false, false};
};

}  // namespace brio
