/*
 * Gathers keyboard, pointer, touch and tilt input into two steering axes, a few action flags and
 * swipe events. Controls write to the target axes, and onFrame copies these to the published axes
 * before it reads new keys, so a key press reaches the axes one frame later. Tilt, when chosen and
 * available, replaces the published horizontal axis only. Swipes run through toucheCount, which
 * allows one recognised swipe per press.
 */
#include "riding/InputController.h"

#include <algorithm>
#include <cmath>

#include "core/BrioEvents.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/rendering.h"
#include "platform/world.h"
#include "core/SaveKeys.h"

namespace brio {

namespace {
// The limit is exclusive: a release 9 pixels from the press is a tap, one at 10 is not.
constexpr float kTapSlopPixels = 10;
constexpr float kTapResetSeconds = 0.3f;
// Sideways gravity, in g, for a full lean, and the tilt ignored around level.
constexpr float kFullTilt = 0.35f;
constexpr float kTiltDeadZone = 0.06f;
constexpr int32_t kTiltMode = 0;
constexpr double kTiltNoticeSeconds = 5;
constexpr const char* kTiltNotice = "No tilt sensor here: steer with the touch controls";
}  // namespace

void InputController::describe(Describe<InputController>& d) {
  d.field("tSensitivity", &InputController::tSensitivity)
      .field("startPos", &InputController::startPos)
      .field("touches", &InputController::touches)
      .field("stopTutorial", &InputController::stopTutorial)
      .field("doubleTapTime", &InputController::doubleTapTime)
      .method("OnUpwardKeyPress", &InputController::OnUpwardKeyPress)
      .method("OnDownwardKeyPress", &InputController::OnDownwardKeyPress)
      .method("OnUpwardAndDownwardKeyRelease", &InputController::OnUpwardAndDownwardKeyRelease)
      .method("OnUpwardKeyRelease", &InputController::OnUpwardKeyRelease)
      .method("OnDownwardKeyRelease", &InputController::OnDownwardKeyRelease)
      .method("OnForwardKeyPress", &InputController::OnForwardKeyPress)
      .method("OnBackWardKeyPress", &InputController::OnBackWardKeyPress)
      .method("OnForwardOrBackwardKeyRelease", &InputController::OnForwardOrBackwardKeyRelease)
      .method("OnForwardKeyRelease", &InputController::OnForwardKeyRelease)
      .method("OnBackWardKeyRelease", &InputController::OnBackWardKeyRelease)
      .method("Down_Button_Action_Perfrom", &InputController::Down_Button_Action_Perfrom)
      .method("UP_Button_Action_Perfrom", &InputController::UP_Button_Action_Perfrom);
}

// Names must match exactly, including case; any other name changes nothing.
void InputController::Down_Button_Action_Perfrom(std::string ButtonName) {
  if (ButtonName == "Left") isLeft = true;
  if (ButtonName == "Right") isRight = true;
  if (ButtonName == "Jump") isJump = true;
  if (ButtonName == "Down") isDown = true;
}

void InputController::UP_Button_Action_Perfrom(std::string ButtonName) {
  if (ButtonName == "Jump") isJump = false;
  if (ButtonName == "Down") isDown = false;
}

void InputController::onStart() {
  Static = Ref<InputController>(this);
  swipe_Initial_X = swipe_Final_X = swipe_Initial_Y = swipe_Final_Y = 0;
  present_Input_X = present_Input_Y = 0;
  chooseSteering();
}

// Sets tiltSteering only when tilt is the stored mode and the device has the sensor. When the
// sensor is missing, the log line is written each time, but the on-screen notice starts only if
// tiltFallbackTold is still unset.
void InputController::chooseSteering() {
  // Only a stored choice of tilt counts: a fresh store rides with the touch controls.
  const Settings& store = world().settings();
  if (!SaveKeys::Controller.exists(store) || SaveKeys::Controller.read(store) != kTiltMode) return;
  tiltSteering = world().input().hasAccelerometer();
  if (tiltSteering) return;
  log::info("Tilt steering needs an accelerometer and this device has none: the touch controls steer");
  if (tiltFallbackTold) return;
  tiltFallbackTold = true;
  // Real time lets the notice expire even while the game is paused; onGui must compare with the
  // same clock.
  tiltNoticeUntil_ = world().time().realTime() + kTiltNoticeSeconds;
}

void InputController::onGui() {
  if (world().time().realTime() >= tiltNoticeUntil_) return;
  const Device& device = world().device();
  GuiStyle style;
  // A screen 1080 pixels high gives a size of 38; below 392 pixels the minimum of 14 applies.
  style.fontSize = std::max(14, device.screenHeight() / 28);
  style.textColor = {1.0f, 0.92f, 0.3f, 1.0f};
  style.alignment = TextAnchor::UpperCenter;
  const float size = static_cast<float>(style.fontSize);
  world().rendering().label(Rect(0, static_cast<float>(device.screenHeight()) * 0.22f, static_cast<float>(device.screenWidth()), size * 2),
                            kTiltNotice, style);
}

// The order matters: axes are published first, then new input is read, then the swipe is judged on
// the position just tracked.
void InputController::onFrame() {
  // What the controls asked for during the last frame is published now, once.
  horizontalAxis = targetHorizontalAxis;
  VerticalAxis = targetVerticalAxis;
  const Input& in = world().input();
  if (tiltSteering) {
    const float tilt = in.acceleration().x;
    // A tilt of 0.05 is ignored, 0.175 gives half lean, and 0.35 or more gives full lean.
    horizontalAxis = std::abs(tilt) < kTiltDeadZone ? 0 : std::clamp(tilt / kFullTilt, -1.0f, 1.0f);
  }
  detectTaps(in);
  readKeyboard(in);
  trackSwipe(in);
  if (toucheCount == 1) recogniseSwipe();
  // Cleared last, so movement in the release frame can still complete a swipe, and the next press
  // can start a new one.
  if (in.pointerUp()) toucheCount = 0;
}

void InputController::detectTaps(const Input& in) {
  // Stored before the release test, so a press and release within one frame are measured from this
  // press.
  if (in.pointerDown()) startMousePosition = in.pointerPosition();
  if (in.pointerUp() && (in.pointerPosition() - startMousePosition).length() < kTapSlopPixels) doubleTap = true;
  if (in.touchCount() > 0) {
    currentTouch = in.touches().front();
    if (currentTouch.tapCount >= 2) doubleTap = true;
  }
  float now = static_cast<float>(world().time().sceneTime());
  if (now - lastThrowTime > kTapResetSeconds && doubleTap) {
    doubleTap = false;
    lastThrowTime = now;
  }
}

void InputController::readKeyboard(const Input& in) {
  // The latest press wins, even over an opposite key still held. If opposite keys go down in the
  // same frame, the later line wins: down over up, left over right.
  if (in.keyDown(Key::UpArrow) || in.keyDown(Key::W)) targetVerticalAxis = 1;
  if (in.keyDown(Key::DownArrow) || in.keyDown(Key::S)) targetVerticalAxis = -1;
  if (in.keyDown(Key::RightArrow) || in.keyDown(Key::D)) targetHorizontalAxis = 1;
  if (in.keyDown(Key::LeftArrow) || in.keyDown(Key::A)) targetHorizontalAxis = -1;
  // A key let go ends only its own press: a key or pad still held keeps the axis.
  if (in.keyUp(Key::UpArrow) || in.keyUp(Key::DownArrow) || in.keyUp(Key::W) || in.keyUp(Key::S)) settle(kVertical);
  if (in.keyUp(Key::LeftArrow) || in.keyUp(Key::RightArrow) || in.keyUp(Key::D) || in.keyUp(Key::A)) settle(kHorizontal);
  if (in.keyDown(Key::Space)) isJump = true;
  if (in.keyUp(Key::Space)) isJump = false;
}

// Works out an axis after a release from what is still held, on keys or through the held flags.
// The current direction stays if anything still holds it; otherwise the opposite one takes over,
// and with nothing held the axis returns to 0.
void InputController::settle(Axis axis) {
  const Input& in = world().input();
  const bool vertical = axis == kVertical;
  const bool positive = vertical ? upHeld_ || in.key(Key::UpArrow) || in.key(Key::W)
                                 : forwardHeld_ || in.key(Key::RightArrow) || in.key(Key::D);
  const bool negative = vertical ? downHeld_ || in.key(Key::DownArrow) || in.key(Key::S)
                                 : backHeld_ || in.key(Key::LeftArrow) || in.key(Key::A);
  float& target = vertical ? targetVerticalAxis : targetHorizontalAxis;
  // Press W, then S, and the target is -1. Letting go of W changes nothing, as S still holds it;
  // letting go of S instead falls through, and W brings it back to 1.
  if ((target > 0 && positive) || (target < 0 && negative)) return;
  target = positive ? 1.0f : negative ? -1.0f : 0.0f;
}

// toucheCount is 0 when waiting for a press, 1 while a drag is followed and -1 once its swipe was
// recognised. A press sets both ends to the same point, so the distance starts at zero.
void InputController::trackSwipe(const Input& in) {
  Vec2 p = in.pointerPosition();
  if (in.pointerDown() && toucheCount == 0) {
    swipe_Initial_X = swipe_Final_X = p.x;
    swipe_Initial_Y = swipe_Final_Y = p.y;
    toucheCount = 1;
  } else if (toucheCount == 1) {
    swipe_Final_X = p.x;
    swipe_Final_Y = p.y;
  }
}

// Runs on each frame of a followed drag, so a swipe fires as soon as it is long enough, without
// waiting for the release.
void InputController::recogniseSwipe() {
  present_Input_X = swipe_Final_X - swipe_Initial_X;
  present_Input_Y = swipe_Final_Y - swipe_Initial_Y;
  // A straight vertical drag divides by zero and gives an infinity, which counts as steep. With no
  // movement the result is not a number, but the distance of 0 returns below before it is used.
  angle = present_Input_Y / present_Input_X;
  swipe_Distance = std::sqrt(present_Input_X * present_Input_X + present_Input_Y * present_Input_Y);
  // The needed length scales with the screen: a width of 1080 and a tSensitivity of 5 ask for more
  // than 216 pixels.
  if (swipe_Distance <= static_cast<float>(world().device().screenWidth()) / tSensitivity) return;
  // Steeper than 45 degrees is vertical, flatter horizontal; exactly diagonal is neither.
  bool steep = angle > 1 || angle < -1;
  bool flat = angle > -1 && angle < 1;
  // A drag of 100 right and 150 up has slope 1.5, so it is steep and counts as up; 150 right and
  // 100 up has 0.67 and counts as right.
  if (present_Input_Y > 0 && steep) {
    swipeUp = true;
    if (Static) Static->isJump = true;
    // With -1 neither trackSwipe nor recogniseSwipe acts, so the rest of this drag cannot fire
    // again before the release.
    toucheCount = -1;
    BrioEvents::OnSwipeUp.raise(Sender{}, EventArgs{});
  } else if (present_Input_X > 0 && flat) {
    toucheCount = -1;
    swipeRight = true;
    BrioEvents::OnSwipeRight.raise(Sender{}, EventArgs{});
  } else if (present_Input_X < 0 && flat) {
    swipeLeft = true;
    BrioEvents::OnSwipeLeft.raise(Sender{}, EventArgs{});
    toucheCount = -1;
  } else if (present_Input_Y < 0 && steep) {
    swipeDown = true;
    BrioEvents::OnSwipeDown.raise(Sender{}, EventArgs{});
    toucheCount = -1;
  } else {
    // An exact diagonal drops the drag; following starts again only with a new press.
    toucheCount = 0;
  }
}

}  // namespace brio
