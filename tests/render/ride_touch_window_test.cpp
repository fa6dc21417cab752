// The ride's controls through the window's own events on a level of the real level kit and HUD:
// two fingers on the pads of one axis, a thumb rolled from pad to pad, and the back key, which
// opens the pause menu and closes it again.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "hud/INGameUI.h"
#include "platform/ui.h"
#include "render/gl_world.h"
#include "riding/InputController.h"

namespace brio {
namespace {

class RideWindow : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(gl.error().empty()) << gl.error();
    // Any level with the HUD will do: a flat of the real level kit.
    input = gl.startRideOnDescription("area Airport\nstars 20 30 40\nrunup 10\nflat 200\nfinish 180\n");
    ASSERT_TRUE(input) << gl.h().logText();
    gl.h().loop().setInputSource(gl.h().backends().windowInput());
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    gl.h().frames(2);
  }
  void TearDown() override { gl.h().loop().setInputSource(nullptr); }

  void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  // A finger on (or off) the middle of the pad `name`.
  void finger(Uint32 type, SDL_FingerID id, const char* name) {
    const Rect r = gl.h().object(name).get<RectTransform>()->screenRect();
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = (r.x + r.width / 2) / static_cast<float>(kWidth);
    e.tfinger.y = 1 - (r.y + r.height / 2) / static_cast<float>(kHeight);  // SDL counts from the top
    push(e);
  }
  void key(Uint32 type, SDL_Keycode k) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    push(e);
  }
  void controllerButton(Uint32 type, Uint8 b) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = b;
    push(e);
  }
  // The axes a frame later, when the input behaviour has published them.
  Vec2 axes() {
    gl.h().frames(2);
    return {input->horizontalAxis, input->VerticalAxis};
  }

  static constexpr int kWidth = 640, kHeight = 360;
  test::GlWorld gl{kWidth, kHeight, true};
  InputController* input = nullptr;
};

TEST_F(RideWindow, LiftingOneFingerLeavesThePadAnotherFingerHolds) {
  struct Case {
    const char* held;
    const char* tapped;
    Vec2 whileBoth, afterTheTap;  // (lean, throttle)
  };
  for (Case c : {Case{"Accelerate", "Brake", {0, -1}, {0, 1}}, Case{"Brake", "Accelerate", {0, 1}, {0, -1}},
                 Case{"LeanBack", "LeanForward", {1, 0}, {-1, 0}}, Case{"LeanForward", "LeanBack", {-1, 0}, {1, 0}}}) {
    SCOPED_TRACE(std::string(c.held) + " held, " + c.tapped + " tapped");
    finger(SDL_FINGERDOWN, 1, c.held);
    axes();
    finger(SDL_FINGERDOWN, 2, c.tapped);
    EXPECT_EQ(axes(), c.whileBoth) << "the later press";
    gl.h().frames(13);  // about 0.3 s
    finger(SDL_FINGERUP, 2, c.tapped);
    EXPECT_EQ(axes(), c.afterTheTap) << "the first finger still holds its pad";
    finger(SDL_FINGERUP, 1, c.held);
    EXPECT_EQ(axes(), Vec2(0, 0));
  }
}

// A thumb rolled from one pad onto another lets the first go and presses the second; lifting it
// then ends only the pad it is on, not the one another finger holds.
TEST_F(RideWindow, AThumbRolledOntoAnotherPadMovesItsPressThere) {
  struct Case {
    const char* from;
    const char* to;
    const char* other;  // held by a second finger throughout
    Vec2 onFrom, onTo, lifted;  // (lean, throttle)
  };
  for (Case c : {Case{"Accelerate", "Brake", "LeanBack", {-1, 1}, {-1, -1}, {-1, 0}},
                 Case{"Brake", "Accelerate", "LeanForward", {1, -1}, {1, 1}, {1, 0}},
                 Case{"LeanBack", "LeanForward", "Accelerate", {-1, 1}, {1, 1}, {0, 1}},
                 Case{"LeanForward", "LeanBack", "Brake", {1, -1}, {-1, -1}, {0, -1}}}) {
    SCOPED_TRACE(std::string(c.from) + " rolled onto " + c.to + ", " + c.other + " held");
    finger(SDL_FINGERDOWN, 2, c.other);
    finger(SDL_FINGERDOWN, 1, c.from);
    EXPECT_EQ(axes(), c.onFrom);
    finger(SDL_FINGERMOTION, 1, c.to);
    EXPECT_EQ(axes(), c.onTo) << "the second pad pressed, the first let go";
    EXPECT_TRUE(gl.h().object(c.to).get<Button>()->isPressed());
    EXPECT_FALSE(gl.h().object(c.from).get<Button>()->isPressed());
    finger(SDL_FINGERUP, 1, c.to);
    EXPECT_EQ(axes(), c.lifted) << "the lift ends only the pad under the thumb";
    finger(SDL_FINGERUP, 2, c.other);
    EXPECT_EQ(axes(), Vec2(0, 0));
  }
}

TEST_F(RideWindow, TheBackKeyOpensThePauseMenuAndClosesItAgain) {
  INGameUI* hud = INGameUI::Static.get();
  ASSERT_TRUE(hud && hud->ResumeMenu);
  struct Case {
    const char* what;
    std::function<void(RideWindow&, Uint32)> press;
  };
  const Case cases[] = {
      {"Escape", [](RideWindow& t, Uint32 type) { t.key(type, SDLK_ESCAPE); }},
      {"a phone's back button", [](RideWindow& t, Uint32 type) { t.key(type, SDLK_AC_BACK); }},
      {"a controller's back button",
       [](RideWindow& t, Uint32 type) {
         t.controllerButton(type == SDL_KEYDOWN ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_BACK);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.press(*this, SDL_KEYDOWN);
    gl.h().frames(1);
    c.press(*this, SDL_KEYUP);
    gl.h().frames(1);
    EXPECT_TRUE(hud->ResumeMenu->activeSelf()) << "paused";
    EXPECT_EQ(gl.world().time().timeScale(), 0);
    if (c.what == cases[0].what) {
      test::Picture p;
      ASSERT_TRUE(test::screenshot(gl.h(), "pause_by_back_key.png", p, 2));
    }
    c.press(*this, SDL_KEYDOWN);
    gl.h().frames(1);
    c.press(*this, SDL_KEYUP);
    gl.h().frames(1);
    EXPECT_FALSE(hud->ResumeMenu->activeSelf()) << "resumed";
    EXPECT_TRUE(hud->HUD->activeSelf());
    EXPECT_EQ(gl.world().time().timeScale(), 1);
  }
}

}  // namespace
}  // namespace brio
