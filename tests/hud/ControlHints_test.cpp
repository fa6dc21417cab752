// The texts of the real HUD that name controls name the pads on a touch screen and the keys on a
// keyboard, after the way the player last played, and the menus' taps carry into the ride.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/ControlHints.h"
#include "core/PracticeRun.h"
#include "fixture/queued_input.h"
#include "fixture/riding_world.h"
#include "hud/RidePrompt.h"

namespace brio {
namespace {

constexpr const char* kKeyMarks[] = {"(M)", "(B)", "(N)", "N:", " W", "W:", "arrows", "LEFT (or A)"};

class ControlHintsRun : public ::testing::Test {
 public:
  void SetUp() override {
    PracticeRun::on = true;  // the practice bar's buttons are hinted too
    w.loop().setInputSource(&input);
  }
  void TearDown() override { w.loop().setInputSource(nullptr); }

  void finger() {
    const Vec2 middle{640, 400};
    input.frames.push_back([middle](Input& in) { in.fingerDown(7, middle); });
    input.frames.push_back([middle](Input& in) { in.fingerUp(7, middle); });
    w.frames(2);
  }
  void mouse() {
    input.tap({640, 400});
    w.frames(2);
  }
  void key(Key k) {
    input.frames.push_back([k](Input& in) { in.pressKey(k); });
    input.frames.push_back([k](Input& in) { in.releaseKey(k); });
    w.frames(2);
  }
  std::string text(const char* object) {
    const Text* t = w.object(object).getInChildren<Text>(true);
    return t ? t->text : "(no text on " + std::string(object) + ")";
  }
  // Every text the HUD hints, and the prompt's own.
  std::vector<std::string> hinted() {
    std::vector<std::string> out;
    const ControlHints* hints = w.scene().findObjectOfType<ControlHints>();
    EXPECT_TRUE(hints && hints->Labels.size() >= 6) << "the instructions, practice buttons and show-me-how hint";
    if (!hints) return out;
    for (const Ref<Text>& l : hints->Labels) out.push_back(l ? l->text : "");
    out.push_back(RidePrompt::leanBackText(ControlHints::touchScreen(w.world().input())));
    return out;
  }
  // On a touch screen no hinted text names a key; on a keyboard they do.
  void expectTouch(bool touch) {
    int namingKeys = 0;
    for (const std::string& t : hinted()) {
      bool names = false;
      for (const char* mark : kKeyMarks) names = names || t.find(mark) != std::string::npos;
      if (touch) {
        EXPECT_FALSE(names) << "\"" << t << "\"";
      }
      namingKeys += names ? 1 : 0;
    }
    if (!touch) {
      EXPECT_GE(namingKeys, 6);
    }
    const std::string instructions = text("InstructionsText");
    EXPECT_EQ(instructions.find("GO and BRAKE") != std::string::npos, touch) << instructions;
    EXPECT_EQ(instructions.find("Up or W: go") != std::string::npos, !touch) << instructions;
    EXPECT_EQ(text("DropMarker"), touch ? "Marker" : "Marker\n(M)");
  }

  test::QueuedInput input;
  test::RidingWorld w;
};

TEST_F(ControlHintsRun, TheTextsFollowTheWayThePlayerLastPlayed) {
  struct Case {
    const char* what;
    std::function<void(ControlHintsRun&)> act;
    bool touch;
  };
  const Case cases[] = {
      {"a desktop, before any input", [](ControlHintsRun&) {}, false},
      {"a click of the mouse", [](ControlHintsRun& t) { t.mouse(); }, false},
      {"a finger on the screen", [](ControlHintsRun& t) { t.finger(); }, true},
      {"then the mouse again", [](ControlHintsRun& t) { t.mouse(); }, true},
      {"then a riding key", [](ControlHintsRun& t) { t.key(Key::UpArrow); }, false},
      {"then a finger", [](ControlHintsRun& t) { t.finger(); }, true},
      {"then the practice key", [](ControlHintsRun& t) { t.key(Key::M); }, false},
  };
  ASSERT_TRUE(w.startRun());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.act(*this);
    expectTouch(c.touch);
  }
}

TEST_F(ControlHintsRun, APhoneNamesThePadsBeforeAnyInputAndTheMenusTapCarriesIntoTheRide) {
  w.world().input().setHasAccelerometer(true);
  ASSERT_TRUE(w.startRun());
  expectTouch(true);
  // A phone without a tilt sensor (a browser that gives no readings): the menu's taps tell.
  w.world().input().setHasAccelerometer(false);
  ControlHints::forget();
  ASSERT_TRUE(w.load("MainMenu"));
  finger();
  ASSERT_TRUE(w.startRun());
  expectTouch(true);
}

}  // namespace
}  // namespace brio
