// UI without a window: anchored layout at two screen sizes, hit testing, pointer and submit
// delivery through buttons, sliders and pointer handlers, and cross-fades on unscaled time.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <tuple>

#include "fixture/headless_world.h"
#include "fixture/queued_input.h"
#include "platform/scenes.h"
#include "platform/ui.h"

namespace brio {
namespace {

using test::QueuedInput;

using test::HeadlessWorld;
using test::trace;
using Lines = std::vector<std::string>;

// Records the pointer events it hears in the trace as "<object>.<event>".
class PointerLog : public Behaviour {
 public:
  // Makes Value callable by name from a scene: the slider in kControls lists it under
  // onValueChanged.
  static void describe(Describe<PointerLog>& d) { d.method("Value", &PointerLog::Value); }
  // The cast drops any fraction, which costs nothing here because the slider is set to whole
  // numbers.
  void Value(float v) { note("value " + std::to_string(static_cast<int>(v))); }
  void onPointerDown(const PointerEvent&) override { note("down"); }
  void onPointerUp(const PointerEvent&) override { note("up"); }
  void onDrag(const PointerEvent& e) override {
    // Deltas are cut to whole pixels, so a move from (300, 500) to (310, 495) is noted as "drag
    // 10,-5".
    note("drag " + std::to_string(static_cast<int>(e.deltaX)) + "," + std::to_string(static_cast<int>(e.deltaY)));
  }
  void onSubmit() override { note("submit"); }

 private:
  // All objects write to the one shared trace, so the tests can check the order of events across
  // objects as well as the events themselves.
  void note(const std::string& what) { trace().push_back(name() + "." + what); }
};

// Feeds one queued action per frame, then nothing.

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registered before any scene is loaded, since kControls names the type in its component list.
    Registry::instance().add<PointerLog>("PointerLog");
    // At this size a canvas unit equals a pixel in these scenes, so positions in the scene text
    // can be used directly as pointer positions.
    h.world().device().setScreenSize(1280, 720);
    h.loop().setInputSource(&input);
  }

  void load(const std::string& objects) {
    h.writeScene("Ui", R"({"objects": [)" + objects + "]}");
    ASSERT_TRUE(h.load("Ui")) << h.logText();
  }
  // Dereferences without a check, so the named object must exist and have a RectTransform.
  RectTransform& rectOf(std::string_view name) { return *h.object(name).get<RectTransform>(); }

  // Queues frames: press at p, optionally move to each of `moves`, release at the last point.
  void drag(Vec2 p, std::vector<Vec2> moves = {}) {
    // The position is set before the press within the same frame, so that the press lands at p and
    // not where the pointer was left.
    input.frames.push_back([p](Input& in) {
      in.setPointer(p);
      in.pressPointer();
    });
    // One frame for each move, so that each gives a drag event with its own delta.
    for (Vec2 m : moves) input.frames.push_back([m](Input& in) { in.setPointer(m); });
    // The release leaves the pointer where it is. Without moves the whole gesture is a tap of two
    // frames, press and release.
    input.frames.push_back([](Input& in) { in.releasePointer(); });
  }
  // One frame more than is queued: a tap runs for three, the last of them without input.
  void runQueued() { h.frames(static_cast<int>(input.frames.size()) + 1); }

  HeadlessWorld h{{"Ui"}};
  QueuedInput input;
};

// Positions count from the bottom left with y upwards. Corner hangs from the top right: its right
// edge is at 1280 - 10 = 1270 and its top at 720 - 20 = 700, so with a size of 200 by 100 it
// starts at (1070, 600).
constexpr const char* kLayout = R"(
  {"id": 1, "name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0}]},
  {"id": 2, "name": "Corner", "parent": 1, "components": [{"type": "RectTransform",
     "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "anchoredPosition": [-10, -20], "sizeDelta": [200, 100]}]},
  {"id": 3, "name": "Bar", "parent": 1, "components": [{"type": "RectTransform",
     "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "anchoredPosition": [0, 5], "sizeDelta": [-20, 50]}]},
  {"id": 4, "name": "Panel", "parent": 1, "transform": {"scale": [2, 2, 1]}, "components": [{"type": "RectTransform",
     "sizeDelta": [100, 100]}]},
  {"id": 5, "name": "Inner", "parent": 4, "components": [{"type": "RectTransform",
     "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [10, 10], "sizeDelta": [20, 30]}]}
)";

TEST_F(UiTest, AnchoredLayoutFollowsTheScreenSize) {
  load(kLayout);
  struct Case {
    int width, height;
    const char* object;
    // Lower left corner and size, in pixels. For Bar at 1920 wide the width is (1280 - 20) * 1.5 =
    // 1890. Inner starts 10 units inside a panel scaled by 2, so at 1280 wide it lies 20 pixels in
    // from the panel's 540, at 560.
    Rect screen;
  };
  // Scaled with the width: 1920 wide is 1.5 pixels per unit, and the canvas is 1280 x 480.
  const Case cases[] = {
      {1280, 720, "Corner", {1070, 600, 200, 100}},
      {1920, 720, "Corner", {1605, 540, 300, 150}},
      {1280, 720, "Bar", {10, 5, 1260, 50}},
      {1920, 720, "Bar", {15, 7.5f, 1890, 75}},
      // The panel's scale doubles it and its child about the panel's pivot, the canvas centre.
      {1280, 720, "Panel", {540, 260, 200, 200}},
      {1280, 720, "Inner", {560, 280, 40, 60}},
      {1920, 720, "Inner", {840, 240, 60, 90}},
  };
  for (const Case& c : cases) {
    // No frame runs between the change of size and the reading, so the layout has to follow the
    // screen on demand.
    h.world().device().setScreenSize(c.width, c.height);
    Rect r = rectOf(c.object).screenRect();
    SCOPED_TRACE(std::string(c.object) + " at " + std::to_string(c.width) + "x" + std::to_string(c.height));
    EXPECT_NEAR(r.x, c.screen.x, 1e-3);
    EXPECT_NEAR(r.y, c.screen.y, 1e-3);
    EXPECT_NEAR(r.width, c.screen.width, 1e-3);
    EXPECT_NEAR(r.height, c.screen.height, 1e-3);
  }
  // Blending width and height: 2560 x 720 is 2x wide and 1x high, so 2^0.5 pixels per unit.
  h.object("Canvas").get<Canvas>()->matchWidthOrHeight = 0.5f;
  h.world().device().setScreenSize(2560, 720);
  EXPECT_NEAR(h.object("Canvas").get<Canvas>()->scaleFactor(), std::sqrt(2.0f), 1e-4);
  // The offset from the edge scales too: 10 units are about 14.14 pixels, which puts Corner's
  // right edge near 2545.86.
  EXPECT_NEAR(rectOf("Corner").screenRect().max().x, 2560 - 10 * std::sqrt(2.0f), 1e-2);
  // Expanding: the smaller ratio, so the whole reference resolution fits, whichever side is short.
  h.object("Canvas").get<Canvas>()->expand = true;
  // For 844 x 390 the ratios are about 0.659 and 0.542, so the height decides; for 720 x 1280 they
  // are 0.5625 and 1.78, so the width does.
  for (auto [w, hgt, scale] : {std::tuple{2560, 720, 1.0f}, std::tuple{844, 390, 390 / 720.0f},
                               std::tuple{720, 1280, 720 / 1280.0f}, std::tuple{667, 375, 375 / 720.0f}}) {
    h.world().device().setScreenSize(w, hgt);
    EXPECT_NEAR(h.object("Canvas").get<Canvas>()->scaleFactor(), scale, 1e-4) << w << "x" << hgt;
    // The size in units is the screen divided by the scale: 844 x 390 gives about 1558 x 720. One
    // side therefore meets the reference exactly, and the small allowance absorbs the rounding
    // there.
    const Vec2 size = h.object("Canvas").get<Canvas>()->size();
    EXPECT_GE(size.x + 1e-2f, 1280);
    EXPECT_GE(size.y + 1e-2f, 720);
  }
  h.object("Canvas").get<Canvas>()->expand = false;

  h.world().device().setScreenSize(1280, 720);
  h.object("Canvas").get<Canvas>()->matchWidthOrHeight = 0;
  // Bar's anchors span the canvas, so its width is 1280 plus sizeDelta.x. To become 400 wide the
  // delta has to turn into -880; storing 400 there would make it 1680.
  rectOf("Bar").setSize({400, 50});
  EXPECT_NEAR(rectOf("Bar").rect().width, 400, 1e-3);
}

// Back and Front overlap in the middle; Glass covers both but lets touches through; Overlay's
// canvas is earlier in the file but sorts above.
constexpr const char* kStack = R"(
  {"id": 10, "name": "OverlayCanvas", "components": [{"type": "Canvas", "sortOrder": 1}]},
  {"id": 11, "name": "Overlay", "parent": 10, "components": [{"type": "RectTransform",
     "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [100, 100]}, {"type": "Image"}]},
  {"id": 1, "name": "Canvas", "components": [{"type": "Canvas"}]},
  {"id": 2, "name": "Back", "parent": 1, "components": [{"type": "RectTransform", "sizeDelta": [400, 400]}, {"type": "Image"}]},
  {"id": 3, "name": "Front", "parent": 1, "components": [{"type": "RectTransform", "sizeDelta": [200, 200]}, {"type": "Image"}]},
  {"id": 4, "name": "Glass", "parent": 1, "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
     "sizeDelta": [0, 0]}, {"type": "Image", "catchesTouches": false}]},
  {"id": 5, "name": "Hidden", "parent": 1, "active": false, "components": [{"type": "RectTransform",
     "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Image"}]}
)";

TEST_F(UiTest, HitTestTakesTheTopmostGraphicThatCatchesTouches) {
  load(kStack);
  auto hit = [&](float x, float y) -> std::string {
    Graphic* g = h.ui().hitTest({x, y});
    // A miss comes back as a null graphic, which is turned into "none" so that hits and misses
    // compare alike.
    return g ? g->object().name() : "none";
  };
  // Both squares are centred on (640, 360). Front reaches 100 pixels to each side and Back 200, so
  // a point 150 to the right is on Back alone.
  EXPECT_EQ(hit(640, 360), "Front");
  EXPECT_EQ(hit(640 + 150, 360), "Back");
  EXPECT_EQ(hit(50, 50), "Overlay");
  // Glass, which lets touches through, and the inactive Hidden are the only graphics over this
  // point.
  EXPECT_EQ(hit(1200, 700), "none");

  h.object("Front").get<Image>()->catchesTouches = false;
  EXPECT_EQ(hit(640, 360), "Back");
  // Disabling goes further than clearing catchesTouches: Front also drops out of the draw order
  // checked below.
  h.object("Front").get<Image>()->setEnabled(false);
  h.object("Hidden").setActive(true);
  // Once active, Hidden is the last child of its canvas and covers all of it, yet Overlay still
  // wins at (50, 50) because the canvas order counts first.
  EXPECT_EQ(hit(1200, 700), "Hidden");
  EXPECT_EQ(hit(50, 50), "Overlay");

  std::vector<std::string> order;
  for (Graphic* g : h.ui().drawOrder()) order.push_back(g->object().name());
  // Glass is drawn although it catches nothing. Overlay comes last through its canvas's sortOrder,
  // despite standing first in the file.
  EXPECT_EQ(order, (Lines{"Back", "Glass", "Hidden", "Overlay"}));
}

// A panel that hears pointers, a button with a label child, and a slider.
constexpr const char* kControls = R"(
  {"id": 1, "name": "Canvas", "components": [{"type": "Canvas"}]},
  {"id": 2, "name": "Panel", "parent": 1, "components": [{"type": "RectTransform", "sizeDelta": [1000, 600]},
     {"type": "Image"}, {"type": "PointerLog"}]},
  {"id": 3, "name": "Play", "parent": 2, "components": [{"type": "RectTransform", "sizeDelta": [200, 100]},
     {"type": "Image"}, {"type": "Trace"},
     {"type": "Button",
      "onClick": [{"target": 3, "component": "Trace", "method": "Say", "arg": "click"}],
      "onPress": [{"target": 3, "component": "Trace", "method": "Say", "arg": "press"}],
      "onRelease": [{"target": 3, "component": "Trace", "method": "Say", "arg": "release"}]}]},
  {"id": 4, "name": "Label", "parent": 3, "components": [{"type": "RectTransform", "sizeDelta": [180, 40]},
     {"type": "Text", "text": "Play", "fontSize": 30, "alignment": "MiddleCenter"}]},
  {"id": 5, "name": "Volume", "parent": 2, "components": [{"type": "RectTransform", "anchoredPosition": [0, -200],
     "sizeDelta": [400, 40]}, {"type": "Image"}, {"type": "Trace"},
     {"type": "Slider", "minValue": 0, "maxValue": 10, "wholeNumbers": true, "value": 5, "fillRect": {"object": 6},
      "onValueChanged": [{"target": 2, "component": "PointerLog", "method": "Value", "arg": 0}]}]},
  {"id": 6, "name": "Fill", "parent": 5, "components": [{"type": "RectTransform", "anchorMin": [0, 0],
     "anchorMax": [0.5, 1], "sizeDelta": [0, 0]}, {"type": "Image"}]}
)";

TEST_F(UiTest, PointerSequencesReachTheRightHandlers) {
  load(kControls);
  struct Case {
    const char* what;
    // Run just before the case's frames, so input is queued for one case at a time. The scene is
    // not reloaded, so selection and slider value carry over to the next case.
    std::function<void()> queue;
    Lines expected;
  };
  // Panel covers 140 to 1140 by 60 to 660 and Play 540 to 740 by 310 to 410, so (640, 600) is off
  // the button but on the panel. Volume runs from x 440 to 840: a press at 520 is a fifth of the
  // way, value 2, and 840 gives 10. The move to 940 is past the end, stays at 10 and so brings no
  // further callback.
  const Case cases[] = {
      {"a tap on the label presses and clicks its button, not the panel",
       [&] { drag({640, 360}); },
       {"Play.Say:press", "Play.Say:release", "Play.Say:click"}},
      // The button has no drag handler, so the drag goes on up to the panel.
      {"a release off the button releases without a click",
       [&] { drag({640, 360}, {{640, 600}}); },
       {"Play.Say:press", "Panel.drag 0,240", "Play.Say:release"}},
      {"the panel hears presses, drags and releases on itself",
       [&] { drag({300, 500}, {{310, 495}, {330, 495}}); },
       {"Panel.down", "Panel.drag 10,-5", "Panel.drag 20,0", "Panel.up"}},
      {"the confirm key clicks the selected button",
       [&] {
         // The tap gives the first click and also selects the button, which is what the key then
         // clicks a second time.
         drag({640, 360});
         input.frames.push_back([](Input& in) { in.pressKey(Key::Return); });
       },
       {"Play.Say:press", "Play.Say:release", "Play.Say:click", "Play.Say:click"}},
      {"submit goes to the panel once it was pressed last",
       [&] {
         // The press on the panel takes the selection away from Play, which the case before had
         // selected.
         drag({300, 500});
         input.frames.push_back([](Input& in) { in.pressSubmit(); });
       },
       {"Panel.down", "Panel.up", "Panel.submit"}},
      {"the slider follows a press and a drag along it",
       [&] { drag({640 - 120, 160}, {{640 + 200, 160}, {640 + 300, 160}}); },
       {"Panel.value 2", "Panel.value 10"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    trace().clear();
    c.queue();
    runQueued();
    Lines seen;
    for (const std::string& line : trace()) {
      // Keeps the button's callbacks and the lines that begin with "Panel."; whatever else reaches
      // the shared trace is left out of the comparison.
      if (line.find("Say:") != std::string::npos || line.rfind("Panel.", 0) == 0)
        seen.push_back(line);
    }
    EXPECT_EQ(seen, c.expected);
  }
  // The slider shows its value by moving the fill's right anchor: 10 on a range of 0 to 10 is 1.0,
  // where the scene began with 0.5 for 5.
  auto* fill = h.object("Fill").get<RectTransform>();
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 1.0f);
}

TEST_F(UiTest, ANonInteractableButtonRunsNoCallbacksButPassesNothingThrough) {
  load(kControls);
  auto* button = h.object("Play").get<Button>();
  int clicks = 0;
  struct Counter {
    int* n;
    void hit() { ++*n; }
  } counter{&clicks};
  // A subscriber from code, beside the onClick of the scene, so that both ways of hearing a click
  // are checked.
  button->clicked.subscribe(&counter, &Counter::hit);
  button->setInteractable(false);
  // The tint must change at once; no frame has run since the call.
  EXPECT_EQ(h.object("Play").get<Image>()->tint(), button->disabledColor);

  trace().clear();
  drag({640, 360});
  runQueued();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(test::traceWith("Say:"), Lines{});
  // An empty list here shows that the disabled button still takes the touch: the panel behind it
  // has a handler and would have noted "down".
  EXPECT_EQ(test::traceWith("Panel."), Lines{});

  button->setInteractable(true);
  // Pressed but not yet released, so that the held state can be looked at between the two steps.
  input.frames.push_back([](Input& in) {
    in.setPointer({640, 360});
    in.pressPointer();
  });
  h.frames(2);
  EXPECT_TRUE(button->isPressed());
  EXPECT_EQ(h.object("Play").get<Image>()->tint(), button->pressedColor);
  input.frames.push_back([](Input& in) { in.releasePointer(); });
  h.frames(2);
  // Exactly one click: the tap made while the button was disabled is not delivered later.
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(h.object("Play").get<Image>()->tint(), button->normalColor);
}

TEST_F(UiTest, CrossFadeRunsOnUnscaledTimeWhilePaused) {
  load(kControls);
  auto* image = h.object("Panel").get<Image>();
  auto* text = h.object("Label").get<Text>();
  // Game time stands still from here on, so any progress in the fades must come from unscaled
  // time.
  h.time().setTimeScale(0);
  image->crossFadeAlpha(0, 2);
  // A duration of 0 takes effect within the call, which is why the check follows without a frame.
  text->crossFadeAlpha(0.5f, 0);
  EXPECT_FLOAT_EQ(text->fadeAlpha(), 0.5f);
  h.run(1.0, 50);
  // One second of a two-second fade from 1 to 0 leaves 0.5, and the colour used for drawing
  // carries it in its alpha.
  EXPECT_NEAR(image->fadeAlpha(), 0.5f, 1e-3);
  EXPECT_NEAR(image->drawColor().a, 0.5f, 1e-3);
  // A new fade starts from where the last one stands.
  image->crossFadeAlpha(1, 1);
  h.run(0.5, 50);
  // Half of a one-second fade from 0.5 to 1 gives 0.75; starting again from 0 would give 0.5 and
  // from 1 would give 1.
  EXPECT_NEAR(image->fadeAlpha(), 0.75f, 1e-3);
  // Runs half a second past the end, so the fade must stop at its target and not overshoot.
  h.run(1.0, 50);
  EXPECT_FLOAT_EQ(image->fadeAlpha(), 1.0f);
  EXPECT_EQ(h.time().time(), 0.0);
}

TEST_F(UiTest, BadWidgetFieldsNameTheirPlace) {
  // Written and loaded directly, because the fixture's load() treats a failed load as a test
  // failure, and here the failure is what is wanted.
  h.writeScene("Ui", R"({"objects": [{"id": 1, "name": "Meter", "components": [
      {"type": "Image", "fillMethod": "Diagonal"}]}]})");
  EXPECT_FALSE(h.load("Ui"));
  EXPECT_TRUE(h.logged("Meter")) << h.logText();
  EXPECT_TRUE(h.logged("fillMethod")) << h.logText();
}

}  // namespace
}  // namespace brio
