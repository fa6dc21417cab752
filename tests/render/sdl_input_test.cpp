// The window's events through SDL's own queue: keys, the mouse as touch 0, game controllers as
// keys, focus, the close button and the full-screen keys.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/window/sdl_input.h"
#include "render/gl_world.h"

namespace brio {
namespace {

using test::GlWorld;

// Hears the focus messages the window sends to the scene.
class FocusLog : public Behaviour {
 public:
  // Static because the scene creates the component from its JSON and the test holds no pointer to
  // it. It outlives a test, so SetUp has to clear it.
  static inline std::vector<std::string> heard;
  static void describe(Describe<FocusLog>& d) {
    // The messages are sent by name, so both methods are made known under the names the window's
    // focus change uses.
    d.method("OnApplicationFocus", &FocusLog::OnApplicationFocus).method("OnApplicationPause", &FocusLog::OnApplicationPause);
  }
  void OnApplicationFocus(bool f) { heard.push_back(std::string("focus ") + (f ? "on" : "off")); }
  void OnApplicationPause(bool p) { heard.push_back(std::string("pause ") + (p ? "on" : "off")); }
};

class SdlInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gl.error().empty()) << gl.error();
    // Registered before the load, which has to create a FocusLog from its type name.
    Registry::instance().add<FocusLog>("FocusLog");
    FocusLog::heard.clear();
    gl.h().writeScene("Scene", R"({"objects": [{"id": 1, "name": "Listener", "components": [{"type": "FocusLog"}]}]})");
    ASSERT_TRUE(gl.h().load("Scene"));
    gl.h().loop().setInputSource(gl.h().backends().windowInput());
    // Creating the window may leave events of its own in the queue, such as a focus change.
    // Flushing comes last in SetUp, so that the first frame of a test sees only what the test
    // pushed.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  // The loop is given no input source before the fixture's world is destroyed.
  void TearDown() override { gl.h().loop().setInputSource(nullptr); }

  // SDL copies the event into its queue, so a local one may be passed. It returns 1 when the event
  // was queued, 0 when a filter dropped it and a negative number on failure.
  void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  void key(Uint32 type, SDL_Keycode k, Uint16 mod = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    e.key.keysym.mod = mod;
    push(e);
  }
  void button(Uint32 type, Uint8 b) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = b;
    push(e);
  }
  void mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    // The click count stays 0 from the initialiser, so the taps a test sees are not taken from
    // SDL's own count.
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    push(e);
  }
  // Pushed events wait in SDL's queue until a frame runs, so a test pushes first, calls this, and
  // then looks at the input.
  void frame() { gl.h().frames(1); }
  Input& in() { return gl.world().input(); }

  GlWorld gl{640, 360};
};

TEST_F(SdlInputTest, KeysArriveWithTheirEdgesInTheirFrame) {
  key(SDL_KEYDOWN, SDLK_RIGHT);
  frame();
  EXPECT_TRUE(in().keyDown(Key::RightArrow));
  // No event was pushed for this frame: the edge is gone after one frame, while the key stays held
  // until its release arrives.
  frame();
  EXPECT_FALSE(in().keyDown(Key::RightArrow));
  EXPECT_TRUE(in().key(Key::RightArrow));
  key(SDL_KEYUP, SDLK_RIGHT);
  key(SDL_KEYDOWN, SDLK_g);
  frame();
  EXPECT_TRUE(in().keyUp(Key::RightArrow));
  EXPECT_TRUE(in().keyDown(Key::G));
}

TEST_F(SdlInputTest, AMouseClickIsTouchZeroAndASecondQuickOneCountsTwoTaps) {
  int ww = 0, wh = 0, dw = 0, dh = 0;
  // On a high-density display the drawable has more pixels than the window has units. Mouse events
  // come in window units and touches in pixels, so the expected position is scaled by the ratio of
  // the two.
  gl.window().windowSize(ww, wh);
  gl.window().drawableSize(dw, dh);
  mouse(SDL_MOUSEBUTTONDOWN, 100, 40);
  frame();
  ASSERT_EQ(in().touchCount(), 1);
  const Touch& t = in().touches()[0];
  EXPECT_EQ(t.id, 0);
  EXPECT_EQ(t.phase, TouchPhase::Began);
  EXPECT_EQ(t.tapCount, 1);
  // Window y grows downwards; ours upwards from the bottom.
  EXPECT_FLOAT_EQ(t.position.x, 100.0f * static_cast<float>(dw) / static_cast<float>(ww));
  // If both heights are 360, a click 40 below the top edge is expected at y 320.
  EXPECT_FLOAT_EQ(t.position.y, static_cast<float>(dh) - 40.0f * static_cast<float>(dh) / static_cast<float>(wh));
  mouse(SDL_MOUSEBUTTONUP, 100, 40);
  frame();
  // The released touch can still be read in the frame of its release, with the phase Ended.
  EXPECT_EQ(in().touch(0)->phase, TouchPhase::Ended);
  // Two frames after the first press and a pixel or two away from it: near enough in time and
  // place to count as the second tap.
  mouse(SDL_MOUSEBUTTONDOWN, 102, 41);
  frame();
  ASSERT_NE(in().touch(0), nullptr);
  EXPECT_EQ(in().touch(0)->tapCount, 2);
}

TEST_F(SdlInputTest, ControllerButtonsAndTheStickArriveAsKeys) {
  struct Case {
    Uint8 button;
    Key key;
  };
  const Case cases[] = {{SDL_CONTROLLER_BUTTON_A, Key::Space},
                        {SDL_CONTROLLER_BUTTON_B, kBackKey},
                        {SDL_CONTROLLER_BUTTON_BACK, kBackKey},
                        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::LeftArrow},
                        {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::UpArrow}};
  for (const Case& c : cases) {
    SCOPED_TRACE(keyName(c.key));
    button(SDL_CONTROLLERBUTTONDOWN, c.button);
    frame();
    EXPECT_TRUE(in().keyDown(c.key));
    // Only A also submits. The back and direction buttons must not press whatever button the UI
    // has selected.
    EXPECT_EQ(in().submitDown(), c.button == SDL_CONTROLLER_BUTTON_A);
    // Released before the next case, since B and BACK share a key: if it were still held, the
    // second press would bring no new keyDown.
    button(SDL_CONTROLLERBUTTONUP, c.button);
    frame();
    EXPECT_TRUE(in().keyUp(c.key));
  }
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
  // The axis runs from -32768 to 32767, so this is the stick pushed about nine tenths of the way
  // to the left.
  e.caxis.value = -30000;
  push(e);
  frame();
  EXPECT_TRUE(in().keyDown(Key::LeftArrow));
  e.caxis.value = -12000;  // past half the press threshold: still held
  push(e);
  frame();
  EXPECT_TRUE(in().key(Key::LeftArrow));
  e.caxis.value = 0;
  push(e);
  frame();
  EXPECT_TRUE(in().keyUp(Key::LeftArrow));
}

TEST_F(SdlInputTest, FocusReachesTheSceneAndClosingRequestsQuit) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  push(e);
  frame();
  EXPECT_FALSE(gl.world().device().focused());
  e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  push(e);
  frame();
  EXPECT_TRUE(gl.world().device().focused());
  // Comparing the whole list checks the order too: each focus change brings the focus message
  // first and then the pause message with the opposite value, and nothing else arrives.
  EXPECT_EQ(FocusLog::heard, (std::vector<std::string>{"focus off", "pause on", "focus on", "pause off"}));

  // Checked before the event is pushed, so that the request seen afterwards can only come from
  // SDL_QUIT.
  EXPECT_FALSE(gl.world().device().quitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  frame();
  EXPECT_TRUE(gl.world().device().quitRequested());
}

TEST_F(SdlInputTest, F11AndAltEnterToggleFullScreen) {
  key(SDL_KEYDOWN, SDLK_F11);
  frame();
  EXPECT_EQ(gl.world().device().fullScreen(), gl.window().fullScreen());
  // The state is remembered, not assumed to be full screen; the second toggle only has to differ
  // from it.
  bool afterF11 = gl.window().fullScreen();
  key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT);
  frame();
  EXPECT_NE(gl.window().fullScreen(), afterF11);
  // Alt+Enter belongs to the window: the game sees no Return.
  EXPECT_FALSE(in().keyDown(Key::Return));
  EXPECT_FALSE(in().submitDown());
}

}  // namespace
}  // namespace brio
