#pragma once
// This frame's input: keys, the pointer, touches, named axes and the accelerometer. A backend
// (the window, or the input script of a headless run) feeds it at the start of each frame;
// behaviours only read it.
//
// The mouse and real touches share one touch API: with no finger down, the primary mouse button
// is touch 0; the pointer follows the mouse, or the first finger while fingers are down. Game
// controllers arrive as keys (see the window's input translation). Positions are screen pixels
// with the origin at the bottom left.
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
  KeypadEnter, RightControl, RightAlt,
  Count
};

// Escape doubles as the phone's back key.
constexpr Key kBackKey = Key::Escape;

// Lower-case names used by input scripts and logs ("left", "a", "space", "escape", "f11"...).
std::string_view keyName(Key key);
// Key::None when the name is unknown.
Key keyFromName(std::string_view name);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int id = 0;
  Vec2 position;  // screen pixels, origin bottom-left
  Vec2 deltaPosition;  // since the previous frame
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;
  bool mouse = false;  // the mouse standing in for a finger, not a finger on a screen
};

class Input {
 public:
  // Presses count as one multi-tap while each begins this soon after the previous one ended, and
  // this close to it.
  static constexpr double kMultiTapSeconds = 0.5;
  static constexpr float kMultiTapPixels = 40;
  // "Horizontal" and "Vertical" move towards the keys' direction at this rate per second, fall
  // back to 0 at the same rate, and jump to 0 first when the direction reverses.
  static constexpr float kAxisSensitivity = 3;

  bool key(Key k) const { return !blocked_ && held_[index(k)]; }
  bool keyDown(Key k) const { return !blocked_ && down_[index(k)]; }
  bool keyUp(Key k) const { return !blocked_ && up_[index(k)]; }
  // The UI's confirm input went down this frame: Return, keypad Enter or a controller's south
  // button.
  bool submitDown() const { return !blocked_ && submitDown_; }

  Vec2 pointerPosition() const { return pointer_; }
  bool pointerHeld() const { return !blocked_ && pointerHeld_; }
  bool pointerDown() const { return !blocked_ && pointerDown_; }
  bool pointerUp() const { return !blocked_ && pointerUp_; }

  // Touches of this frame; an ended touch is listed for the frame it ended in.
  const std::vector<Touch>& touches() const { return blocked_ ? noTouches_ : touches_; }
  int touchCount() const { return static_cast<int>(touches().size()); }
  // Null when no touch has that id this frame.
  const Touch* touch(int id) const;

  // Named axes in [-1, 1]. "Horizontal" (arrows left/right, A/D) and "Vertical" (arrows up/down,
  // W/S) are smoothed when the input source keeps the clock (finishFeed), raw otherwise; a value
  // set by the backend for a name wins. Unknown names read 0.
  float axis(std::string_view name) const;
  // The keys' direction without smoothing: -1, 0 or 1.
  float axisRaw(std::string_view name) const;
  // Zero on the desktop; in units of g on a phone.
  Vec3 acceleration() const { return acceleration_; }
  // Whether acceleration() reads a real sensor; false on the desktop.
  bool hasAccelerometer() const { return hasAccelerometer_; }

  // Hides this frame's input from everything that reads it after the call, until the next frame:
  // an advert covering the screen takes all input once the UI has had it.
  void blockRestOfFrame() { blocked_ = true; }
  bool blocked() const { return blocked_; }

  // Backend side. beginFrame runs first in every frame; then the source feeds this frame's
  // events and calls finishFeed with the frame's real time.
  void beginFrame();
  void finishFeed(double realTime);
  void pressKey(Key k);
  void releaseKey(Key k);
  void pressSubmit() { submitDown_ = true; }
  // The mouse: position, primary button.
  void setPointer(Vec2 position);
  void pressPointer();
  void releasePointer();
  // Real touches by the platform's finger id.
  void fingerDown(int64_t finger, Vec2 position);
  void fingerMove(int64_t finger, Vec2 position);
  void fingerUp(int64_t finger, Vec2 position);
  // Replaces the whole touch list (tests and scripts that state touches directly).
  void setTouches(std::vector<Touch> touches) { touches_ = std::move(touches); }
  void setAxis(std::string name, float value) { axes_[std::move(name)] = value; }
  void setAcceleration(Vec3 a) { acceleration_ = a; }
  void setHasAccelerometer(bool on) { hasAccelerometer_ = on; }

 private:
  static size_t index(Key k) { return static_cast<size_t>(k); }
  static constexpr size_t kKeys = static_cast<size_t>(Key::Count);
  // The id that identifies the mouse's touch among the fingers.
  static constexpr int64_t kMouseFinger = -1;

  struct Contact {
    int64_t finger = 0;
    int touchId = 0;
  };
  Touch& beginTouch(int64_t finger, Vec2 position);
  Touch* touchOf(int64_t finger);
  void moveTouch(int64_t finger, Vec2 position);
  void endTouch(int64_t finger, Vec2 position);
  bool fingersDown() const;
  void smoothAxes(float dt);

  std::array<bool, kKeys> held_{};
  std::array<bool, kKeys> down_{};
  std::array<bool, kKeys> up_{};
  bool submitDown_ = false;
  Vec2 pointer_;
  bool pointerHeld_ = false, pointerDown_ = false, pointerUp_ = false;
  std::vector<Touch> touches_;
  static inline const std::vector<Touch> noTouches_;
  bool blocked_ = false;
  std::vector<Contact> contacts_;
  // Where and when the last touch ended, and its tap count, for multi-taps; touches begun this
  // frame, whose tap counts wait for the frame's clock.
  std::vector<int> tapsBegun_;
  Vec2 lastTapPosition_;
  double lastTapEnd_ = -1;
  int lastTapCount_ = 0;
  double now_ = 0;
  bool clockKept_ = false;
  float horizontal_ = 0, vertical_ = 0;
  std::map<std::string, float, std::less<>> axes_;
  Vec3 acceleration_;
  bool hasAccelerometer_ = false;
};

}  // namespace brio
