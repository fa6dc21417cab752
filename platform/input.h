#pragma once
// This frame's input: keys, the pointer, touches, named axes and the accelerometer. A backend
// (the window, or the input script of a headless run) feeds it at the start of each frame;
// behaviours only read it.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace brio {

enum class Key : uint8_t {
  None,
  LeftArrow, RightArrow, UpArrow, DownArrow,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Space, Return, Escape, Tab, Backspace, LeftShift, RightShift, LeftControl, LeftAlt,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};

// Lower-case names used by input scripts and logs ("left", "a", "space", "escape", "f11"...).
std::string_view keyName(Key key);
// Key::None when the name is unknown.
Key keyFromName(std::string_view name);

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int id = 0;
  Vec2 position;  // screen pixels, origin bottom-left
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;
};

class Input {
 public:
  bool key(Key k) const { return held_[index(k)]; }
  bool keyDown(Key k) const { return down_[index(k)]; }
  bool keyUp(Key k) const { return up_[index(k)]; }

  Vec2 pointerPosition() const { return pointer_; }
  bool pointerHeld() const { return pointerHeld_; }
  bool pointerDown() const { return pointerDown_; }
  bool pointerUp() const { return pointerUp_; }

  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }

  // Named axes in [-1, 1]; "Horizontal" and "Vertical" follow the arrows and A/D, W/S unless a
  // backend sets them. Unknown names read 0.
  float axis(std::string_view name) const;
  Vec3 acceleration() const { return acceleration_; }

  // Backend side.
  void beginFrame();
  void pressKey(Key k);
  void releaseKey(Key k);
  void setPointer(Vec2 position) { pointer_ = position; }
  void pressPointer();
  void releasePointer();
  void setTouches(std::vector<Touch> touches) { touches_ = std::move(touches); }
  void setAxis(std::string name, float value) { axes_[std::move(name)] = value; }
  void setAcceleration(Vec3 a) { acceleration_ = a; }

 private:
  static size_t index(Key k) { return static_cast<size_t>(k); }
  static constexpr size_t kKeys = static_cast<size_t>(Key::Count);
  std::array<bool, kKeys> held_{};
  std::array<bool, kKeys> down_{};
  std::array<bool, kKeys> up_{};
  Vec2 pointer_;
  bool pointerHeld_ = false, pointerDown_ = false, pointerUp_ = false;
  std::vector<Touch> touches_;
  std::map<std::string, float, std::less<>> axes_;
  Vec3 acceleration_{0, -1, 0};
};

}  // namespace brio
