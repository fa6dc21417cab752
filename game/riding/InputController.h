#pragma once
// Turns on-screen controls and the keyboard into the two riding axes the bike and the camera
// read, and recognises swipes of the primary pointer.
#include <string>

#include "platform/input.h"
#include "platform/math.h"
#include "platform/scene.h"

namespace brio {

class InputController : public Behaviour {
 public:
  static inline Ref<InputController> Static;

  bool isJump = false;
  bool isDown = false;
  bool isLeft = false;
  bool isRight = false;
  Touch currentTouch;
  Vec2 startPos;
  int touches = 0;
  bool stopTutorial = false;
  float lastThrowTime = 0;
  bool doubleTap = false;
  float doubleTapTime = 0;
  Vec2 startMousePosition;
  float horizontalAxis = 0;
  float VerticalAxis = 0;
  float targetVerticalAxis = 0;
  float targetHorizontalAxis = 0;
  float tSensitivity = 15;
  float swipe_Initial_X = 0, swipe_Final_X = 0, swipe_Initial_Y = 0, swipe_Final_Y = 0;
  int toucheCount = 0;
  float present_Input_X = 0, present_Input_Y = 0;
  float angle = 0;
  float swipe_Distance = 0;
  bool swipeDown = false, swipeUp = false, swipeRight = false, swipeLeft = false;
  // Leaning follows the device's tilt: the "TiltMode" choice on a device with an accelerometer.
  bool tiltSteering = false;
  // Whether the player was told on screen that tilt fell back to the touch controls; once a run
  // of the game is enough.
  static inline bool tiltFallbackTold = false;

  // Bound to the on-screen controls' press and release callbacks in the scenes. The paired
  // releases end both pads of their axis; each pad's own release ends only that pad, so a finger
  // lifted from one leaves what another finger (or a key) still holds.
  void OnUpwardKeyPress() { press(targetVerticalAxis, 1, upHeld_); }
  void OnDownwardKeyPress() { press(targetVerticalAxis, -1, downHeld_); }
  void OnUpwardAndDownwardKeyRelease() { releaseBoth(targetVerticalAxis, upHeld_, downHeld_); }
  void OnUpwardKeyRelease() { release(upHeld_, kVertical); }
  void OnDownwardKeyRelease() { release(downHeld_, kVertical); }
  void OnForwardKeyPress() { press(targetHorizontalAxis, 1, forwardHeld_); }
  void OnBackWardKeyPress() { press(targetHorizontalAxis, -1, backHeld_); }
  void OnForwardOrBackwardKeyRelease() { releaseBoth(targetHorizontalAxis, forwardHeld_, backHeld_); }
  void OnForwardKeyRelease() { release(forwardHeld_, kHorizontal); }
  void OnBackWardKeyRelease() { release(backHeld_, kHorizontal); }
  void Down_Button_Action_Perfrom(std::string ButtonName);
  void UP_Button_Action_Perfrom(std::string ButtonName);

  static void describe(Describe<InputController>& d);

 protected:
  void onStart() override;
  void onFrame() override;
  void onGui() override;

 private:
  enum Axis { kVertical, kHorizontal };
  static void press(float& target, float value, bool& held) {
    target = value;
    held = true;
  }
  // The pad let go no longer holds its axis; what still holds it (a pad or a key) decides it.
  void release(bool& held, Axis axis) {
    held = false;
    settle(axis);
  }
  // The axis keeps its direction while a pad or key of that direction is held, else takes the
  // other direction's if that is held, else rests at 0.
  void settle(Axis axis);
  static void releaseBoth(float& target, bool& a, bool& b) {
    a = b = false;
    target = 0;
  }
  void detectTaps(const Input& in);
  void readKeyboard(const Input& in);
  void trackSwipe(const Input& in);
  void recogniseSwipe();
  void chooseSteering();

  bool upHeld_ = false, downHeld_ = false, forwardHeld_ = false, backHeld_ = false;
  double tiltNoticeUntil_ = -1;  // real time until which the fallback shows on screen
};

}  // namespace brio
