// The riding axes from on-screen controls and keys, and swipe recognition.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "fixture/game_world.h"
#include "riding/InputController.h"
#include "riding/JoystickController.h"

namespace brio {
namespace {

using test::GameWorld;

// Runs `step` with the frame number (from 1) at the start of every frame.
class Script : public InputSource {
 public:
  // An empty function means a frame gets no scripted input. Tests assign a new one between calls
  // to w.frames, so one Script can play several gestures in turn.
  std::function<void(Input&, int)> step;
  void feed(Input& input, double) override {
    // The counter moves only on frames where a step is set and is not reset when the step is
    // replaced, so frame 1 is the first scripted frame of this Script's life.
    if (step) step(input, ++frame_);
  }

 private:
  int frame_ = 0;
};

// Records the swipe events in the order they arrive, for as long as the object lives. Declare it
// before the gesture; one instance per case starts with an empty list.
struct Swipes {
  std::vector<std::string> heard;
  Swipes() {
    BrioEvents::OnSwipeUp.subscribe(this, &Swipes::up);
    BrioEvents::OnSwipeDown.subscribe(this, &Swipes::down);
    BrioEvents::OnSwipeLeft.subscribe(this, &Swipes::left);
    BrioEvents::OnSwipeRight.subscribe(this, &Swipes::right);
  }
  // The subscriptions hold this object's address, and the events outlive it, so each subscription
  // made in the constructor has to be undone here.
  ~Swipes() {
    BrioEvents::OnSwipeUp.unsubscribe(this, &Swipes::up);
    BrioEvents::OnSwipeDown.unsubscribe(this, &Swipes::down);
    BrioEvents::OnSwipeLeft.unsubscribe(this, &Swipes::left);
    BrioEvents::OnSwipeRight.unsubscribe(this, &Swipes::right);
  }
  void up(const Sender&, const EventArgs&) { heard.push_back("up"); }
  void down(const Sender&, const EventArgs&) { heard.push_back("down"); }
  void left(const Sender&, const EventArgs&) { heard.push_back("left"); }
  void right(const Sender&, const EventArgs&) { heard.push_back("right"); }
};

// Gives each test a scene with one InputController that has already run a frame, fed by a Script
// that has no step yet.
class InputControllerTest : public ::testing::Test {
 protected:
  InputControllerTest() {
    // The width sets the swipe threshold used below: 1920 / 15 = 128 pixels.
    w.world().device().setScreenSize(1920, 1080);
    w.loop().setInputSource(&script);
    input = w.scene().create("Input").add<InputController>();
    // Runs before any step is set, so the script's frame counter is still 0 when a test begins.
    w.frames(1);
  }
  // The script is declared after the world and therefore destroyed before it. Detaching it first
  // keeps the loop from holding a pointer to a dead input source.
  ~InputControllerTest() override { w.loop().setInputSource(nullptr); }

  // One drag of the primary pointer from `from` by `by`, over three frames, then a release.
  void drag(Vec2 from, Vec2 by) {
    // The start point and offset are captured by value. The press is made only if the pointer is
    // not already down.
    script.step = [=](Input& in, int) {
      if (!in.pointerHeld()) {
        in.setPointer(from);
        in.pressPointer();
      }
    };
    w.frames(1);
    // The halfway point: a 129-pixel drag stands at 64.5 here, still under the threshold of 128,
    // and passes it only in the next frame.
    script.step = [=](Input& in, int) { in.setPointer(from + by * 0.5f); };
    w.frames(1);
    script.step = [=](Input& in, int) { in.setPointer(from + by); };
    w.frames(1);
    // The release gets its own frame without movement, so the controller first sees the full
    // distance with the pointer still held.
    script.step = [](Input& in, int) { in.releasePointer(); };
    w.frames(1);
    script.step = nullptr;
  }

  GameWorld w;
  Script script;
  InputController* input = nullptr;
};

TEST_F(InputControllerTest, ControlsSetTheAxesWhichArePublishedOnTheNextFrame) {
  input->OnUpwardKeyPress();  // accelerate held
  // The press has only stored a target so far; the public axis keeps its old value until a frame
  // runs.
  EXPECT_EQ(input->VerticalAxis, 0);
  w.frames(1);
  EXPECT_EQ(input->VerticalAxis, 1);
  input->OnDownwardKeyPress();  // then brake: the value is replaced, not cancelled
  w.frames(1);
  EXPECT_EQ(input->VerticalAxis, -1);
  // This release clears the whole axis: the result is 0 and does not fall back to the earlier
  // accelerate press. OnUpwardKeyRelease and OnBackWardKeyRelease, used further down, end a single
  // direction instead.
  input->OnUpwardAndDownwardKeyRelease();  // brake released while accelerate is still held
  w.frames(1);
  EXPECT_EQ(input->VerticalAxis, 0);

  input->OnBackWardKeyPress();
  w.frames(1);
  EXPECT_EQ(input->horizontalAxis, -1);
  input->OnForwardKeyPress();
  w.frames(1);
  EXPECT_EQ(input->horizontalAxis, 1);
  input->OnForwardOrBackwardKeyRelease();
  w.frames(1);
  EXPECT_EQ(input->horizontalAxis, 0);
}

TEST_F(InputControllerTest, KeysMoveTheTargetsOnTheirDownAndUpFrames) {
  struct Case {
    Key key;
    float vertical, horizontal;
  };
  for (Case c : {Case{Key::UpArrow, 1, 0}, Case{Key::W, 1, 0}, Case{Key::DownArrow, -1, 0}, Case{Key::S, -1, 0},
                 Case{Key::RightArrow, 0, 1}, Case{Key::D, 0, 1}, Case{Key::LeftArrow, 0, -1}, Case{Key::A, 0, -1}}) {
    SCOPED_TRACE(std::string(keyName(c.key)));
    // The lambda refers to the loop variable, which is fine because it runs only inside the
    // w.frames call below and is replaced before the next case.
    script.step = [&](Input& in, int) { in.pressKey(c.key); };
    w.frames(2);  // the key goes down in the first, the axis shows in the second
    EXPECT_EQ(input->VerticalAxis, c.vertical);
    EXPECT_EQ(input->horizontalAxis, c.horizontal);
    script.step = [&](Input& in, int) { in.releaseKey(c.key); };
    w.frames(2);
    EXPECT_EQ(input->VerticalAxis, 0);
    EXPECT_EQ(input->horizontalAxis, 0);
  }
  script.step = [](Input& in, int) { in.pressKey(Key::Space); };
  // One frame is enough here: the jump flag follows the key in the same frame, whereas the axes
  // show a frame later.
  w.frames(1);
  EXPECT_TRUE(input->isJump);
  script.step = [](Input& in, int) { in.releaseKey(Key::Space); };
  w.frames(1);
  EXPECT_FALSE(input->isJump);
}

// A key let go ends only its own press: another key of the axis, or a pad, still held keeps it.
TEST_F(InputControllerTest, ReleasingOneKeyLeavesWhatAnotherKeyOrAPadStillHolds) {
  // One action and the axes expected once it has taken effect. The action receives the controller
  // as well as the input, so pads and keys can be mixed in a sequence.
  struct Step {
    std::function<void(Input&, InputController&)> act;
    float vertical, horizontal;  // the axes after it
  };
  // Both helpers return a function that copies the key, since it is called long after the helper
  // has returned.
  const auto down = [](Key k) { return [k](Input& in, InputController&) { in.pressKey(k); }; };
  const auto up = [](Key k) { return [k](Input& in, InputController&) { in.releaseKey(k); }; };
  struct Case {
    const char* what;
    std::vector<Step> steps;
  };
  // The latest press decides the axis, and letting it go falls back to what is still held. In the
  // first case right gives 1, left on top of it gives -1, releasing left gives 1 again, and
  // releasing right gives 0.
  const Case cases[] = {
      {"right held, left tapped",
       {{down(Key::RightArrow), 0, 1}, {down(Key::LeftArrow), 0, -1}, {up(Key::LeftArrow), 0, 1}, {up(Key::RightArrow), 0, 0}}},
      {"left held, D tapped", {{down(Key::LeftArrow), 0, -1}, {down(Key::D), 0, 1}, {up(Key::D), 0, -1}, {up(Key::LeftArrow), 0, 0}}},
      {"W and up both held", {{down(Key::W), 1, 0}, {down(Key::UpArrow), 1, 0}, {up(Key::W), 1, 0}, {up(Key::UpArrow), 0, 0}}},
      {"up held, S tapped", {{down(Key::UpArrow), 1, 0}, {down(Key::S), -1, 0}, {up(Key::S), 1, 0}, {up(Key::UpArrow), 0, 0}}},
      {"the GO pad held, the down key tapped",
       {{[](Input&, InputController& c) { c.OnUpwardKeyPress(); }, 1, 0},
        {down(Key::DownArrow), -1, 0},
        {up(Key::DownArrow), 1, 0},
        {[](Input&, InputController& c) { c.OnUpwardKeyRelease(); }, 0, 0}}},
      {"the D key held, the lean-back pad tapped",
       {{down(Key::D), 0, 1},
        {[](Input&, InputController& c) { c.OnBackWardKeyPress(); }, 0, -1},
        {[](Input&, InputController& c) { c.OnBackWardKeyRelease(); }, 0, 1},
        {up(Key::D), 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "after step " << i + 1);
      const Step& s = c.steps[i];
      // Two frames run per step because the axes lag by one, but the action must happen only in
      // the first; otherwise a pad method would be called twice.
      bool done = false;
      script.step = [&](Input& in, int) {
        if (!done) s.act(in, *input);
        done = true;
      };
      w.frames(2);
      EXPECT_EQ(input->VerticalAxis, s.vertical);
      EXPECT_EQ(input->horizontalAxis, s.horizontal);
    }
  }
  // The last step refers to locals of the loop body that no longer exist, so it must not stay
  // installed.
  script.step = nullptr;
}

TEST_F(InputControllerTest, OnlyAPressLongerThanAFifteenthOfTheScreenIsASwipe) {
  struct Case {
    Vec2 by;
    const char* heard;  // nullptr: no swipe
  };
  // The larger component picks the direction, with positive y meaning up: (-129, 10) is left and
  // (20, 200) is up. For (200, 200) both components are past 128, but neither is larger, so
  // nothing is reported.
  const Case cases[] = {
      {{128, 0}, nullptr},      {{129, 0}, "right"}, {{-129, 10}, "left"},
      {{20, 200}, "up"},        {{-5, -300}, "down"}, {{200, 200}, nullptr},  // exactly diagonal
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.by.x << ", " << c.by.y);
    Swipes swipes;
    // An upward swipe sets this flag, so it is cleared before each drag; otherwise the jump from
    // the up case could be mistaken for one caused by the down case.
    input->isJump = false;
    drag({500, 500}, c.by);
    if (c.heard) {
      EXPECT_EQ(swipes.heard, std::vector<std::string>{c.heard});
    } else {
      EXPECT_TRUE(swipes.heard.empty());
    }
    // A swipe up also acts as a jump. The null check comes first because a std::string must not be
    // built from a null pointer.
    EXPECT_EQ(input->isJump, c.heard && std::string(c.heard) == "up");
    // After the release the counter is back at 0, ready for the next press.
    EXPECT_EQ(input->toucheCount, 0);
  }
}

TEST_F(InputControllerTest, APressYieldsAtMostOneSwipe) {
  Swipes swipes;
  script.step = [](Input& in, int frame) {
    if (frame == 1) {
      in.setPointer({100, 100});
      in.pressPointer();
    } else {
      // Frame 2 is at x 400 and frame 6 at 1000. Each later move of 150 pixels is itself over the
      // threshold, so a recognizer that merely restarted from its last position would report
      // several swipes.
      in.setPointer({100.0f + 150.0f * static_cast<float>(frame), 100});
    }
  };
  w.frames(6);
  EXPECT_EQ(swipes.heard, std::vector<std::string>{"right"});
  // While the pointer stays down after its swipe the counter holds -1; the drags above show it at
  // 0 once released.
  EXPECT_EQ(input->toucheCount, -1);
}

TEST_F(InputControllerTest, ButtonNamesSetTheirFlags) {
  input->Down_Button_Action_Perfrom("Left");
  input->Down_Button_Action_Perfrom("Right");
  input->Down_Button_Action_Perfrom("Jump");
  input->Down_Button_Action_Perfrom("Down");
  // A name that matches no button is accepted and leaves the four flags as they were set.
  input->Down_Button_Action_Perfrom("Other");
  EXPECT_TRUE(input->isLeft && input->isRight && input->isJump && input->isDown);
  input->UP_Button_Action_Perfrom("Jump");
  input->UP_Button_Action_Perfrom("Down");
  input->UP_Button_Action_Perfrom("Left");
  EXPECT_FALSE(input->isJump || input->isDown);
  // Letting go of "Left" does not clear its flag, unlike "Jump" and "Down".
  EXPECT_TRUE(input->isLeft);
}

// A tap is a release within 10 pixels of its press, or a touch whose tap count is 2 or more; the
// flag is cleared (and the time noted) once more than 0.3 s passed since the last clearing.
TEST(InputControllerTaps, ATapIsAShortReleaseOrAMultiTapTouch) {
  struct Case {
    const char* what;
    std::function<void(Input&, int)> step;  // frame 1 and 2 of the gesture
    bool tap;
  };
  const Vec2 at{300, 200};
  // Builds a two-frame gesture: press, then move and release in the same frame. The 9 and 10 pixel
  // cases pin the limit as strictly less than 10.
  auto release = [at](float moved) {
    return [at, moved](Input& in, int frame) {
      if (frame == 1) {
        in.setPointer(at);
        in.pressPointer();
      } else {
        in.setPointer(at + Vec2{moved, 0});
        in.releasePointer();
      }
    };
  };
  // The tap count comes with the touch when it begins; the empty list in the second frame lifts
  // the finger.
  auto touch = [at](int taps) {
    return [at, taps](Input& in, int frame) {
      if (frame == 1) in.setTouches({Touch{0, at, {}, TouchPhase::Began, taps}});
      else in.setTouches({});
    };
  };
  for (const Case& c : {Case{"released 9 px away", release(9), true}, Case{"released 10 px away", release(10), false},
                        Case{"released 40 px away", release(40), false}, Case{"a double tap", touch(2), true},
                        Case{"a triple tap", touch(3), true}, Case{"a single touch", touch(1), false}}) {
    SCOPED_TRACE(c.what);
    GameWorld w;
    Script script;
    w.loop().setInputSource(&script);
    InputController& input = *w.scene().create("Input").add<InputController>();
    w.frames(25);  // half a second in: past the first reset time
    // Counts the frames of this gesture alone, so the step does nothing after its second frame.
    int gestureFrame = 0;
    script.step = [&](Input& in, int) {
      if (gestureFrame < 2) c.step(in, ++gestureFrame);
    };
    w.frames(2);
    // Long after the last reset, a tap is cleared in its own frame and its time is noted.
    EXPECT_EQ(input.lastThrowTime > 0, c.tap);
    EXPECT_FALSE(input.doubleTap);
    w.loop().setInputSource(nullptr);
  }
}

TEST(InputControllerTaps, ASecondTapWithinThreeTenthsOfASecondStaysSetUntilThen) {
  GameWorld w;
  Script script;
  w.loop().setInputSource(&script);
  InputController& input = *w.scene().create("Input").add<InputController>();
  w.frames(25);
  // A frame lasts 0.02 s, so frames 1 and 6 are 5 x 0.02 = 0.1 s apart.
  std::vector<int> tapFrames{1, 6};  // two taps 0.1 s apart
  int frame = 0;
  script.step = [&](Input& in, int) {
    ++frame;
    for (int t : tapFrames) {
      if (frame == t) in.setTouches({Touch{0, {50, 50}, {}, TouchPhase::Began, 2}});
      if (frame == t + 1) in.setTouches({});
    }
  };
  w.frames(1);
  // The first tap comes long after the last clearing, so it is cleared in its own frame. That
  // clearing time is the start of the 0.3 s the second tap has to wait.
  const float first = input.lastThrowTime;
  ASSERT_GT(first, 0);
  w.frames(5);
  EXPECT_TRUE(input.doubleTap) << "0.1 s after the first: kept";
  EXPECT_EQ(input.lastThrowTime, first);
  w.frames(9);  // 0.28 s after the first
  EXPECT_TRUE(input.doubleTap);
  // The first of these is 15 frames, or 0.30 s, after the first tap, which is not yet more than
  // 0.3; the second is at 0.32 s and clears the flag.
  w.frames(2);  // past 0.3 s
  EXPECT_FALSE(input.doubleTap);
  EXPECT_GT(input.lastThrowTime - first, 0.3f);
  w.loop().setInputSource(nullptr);
}

TEST(JoystickControllerTest, TheKnobFollowsTheDragWithinItsRangeAndSpringsBack) {
  GameWorld w;
  w.world().device().setScreenSize(800, 480);  // a range of 100 pixels
  SceneObject& knob = w.scene().create("Knob");
  knob.transform().setPosition({200, 150, 0});
  auto* stick = knob.add<JoystickController>();
  stick->axesToUse = JoystickController::AxisOption::OnlyHorizontal;
  // The axis option was set after the component was added, so the knob is switched off and on to
  // enable the stick with that option in place.
  knob.setActive(false);
  knob.setActive(true);
  w.frames(1);
  EXPECT_EQ(stick->MovementRange, 100);
  // The knob rests at x 200, so the drag is 50.7 pixels, cut to a whole 50: the knob moves to 250
  // and the axis is 50 / 100 = 0.5. The pointer's y of 400 is ignored because only the horizontal
  // axis is in use.
  static_cast<Behaviour*>(stick)->onDrag(PointerEvent{0, 250.7f, 400, 0, 0});
  EXPECT_EQ(knob.transform().position(), (Vec3{250, 150, 0}));
  EXPECT_FLOAT_EQ(JoystickController::axis.x, 0.5f);
  EXPECT_FLOAT_EQ(JoystickController::axis.y, 0.0f);
  // The offset of -1100 is limited to the range of -100, which gives exactly -1.
  static_cast<Behaviour*>(stick)->onDrag(PointerEvent{0, -900, 150, 0, 0});
  EXPECT_FLOAT_EQ(JoystickController::axis.x, -1.0f);
  // Letting go restores the rest position and also zeroes the axis. The axis is static, so without
  // that its last value would outlast the drag for whoever reads it.
  static_cast<Behaviour*>(stick)->onPointerUp(PointerEvent{});
  EXPECT_EQ(knob.transform().position(), (Vec3{200, 150, 0}));
  EXPECT_FLOAT_EQ(JoystickController::axis.x, 0.0f);
}

}  // namespace
}  // namespace brio
