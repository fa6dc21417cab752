// The framework's pieces wired together by a scene file, as menus use them: a button calls a
// tweener by name, the tweener's completion list fires a scripted action.
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "core/BrioTweener.h"
#include "fixture/bus_recorder.h"
#include "fixture/game_world.h"
#include "fixture/queued_input.h"
#include "fixture/headless_world.h"

namespace brio {
namespace {


TEST(CoreFramework, AButtonSlidesAPanelInWhoseArrivalPlaysASound) {
  test::ContentDir content;
  content.writeBuildList({"Menu"});
  // The chain is held together by names and ids: the button's brioActionScriptIDName must equal
  // the panel's ScriptName, and the completion entry's target 4 is the id of the object with the
  // action. That action sends "Ding", the text the recorder hears.
  content.writeScene("Menu", R"({"objects": [
    {"id": 1, "name": "Canvas", "components": [{"type": "Canvas"}]},
    {"id": 2, "name": "Open", "parent": 1, "components": [
      {"type": "RectTransform", "anchoredPosition": [0, -200]}, {"type": "Image"},
      {"type": "BrioButton", "SelectedButtonType": "BrioTweenScriptCall", "brioActionScriptIDName": "PanelIn",
       "canVibrate": false}]},
    {"id": 3, "name": "Panel", "parent": 1, "components": [
      {"type": "RectTransform", "anchoredPosition": [0, 100]},
      {"type": "BrioTweener", "ScriptName": "PanelIn", "PlayTweenOnStart": false, "ease": "EaseOutBack",
       "tweenBegin": [800, 100, 0], "tweenFinish": [0, 100, 0], "timetoFinishTween": 0.5,
       "rect": {"object": 3},
       "SceneAction": [{"target": 4, "component": "BrioAction", "method": "ProcessAction"}]}]},
    {"id": 4, "name": "Ding", "components": [
      {"type": "BrioAction", "SelectionState": "ScriptCall", "selectedTask": "PlaySingleShotSound", "value": "Ding"}]}
  ]})");
  test::GameWorld w(content.path());
  w.world().device().setScreenSize(1280, 720);
  test::QueuedInput input;
  w.loop().setInputSource(&input);
  ASSERT_TRUE(w.load("Menu"));
  // Gets past the first 0.1 s of the scene, in which the tweener refuses starts.
  w.frames(10);
  test::BusRecorder sounds(BrioEvents::PlaySingleShotSound);
  RectTransform* panel = w.scene().find("Panel")->get<RectTransform>();
  EXPECT_EQ(panel->anchoredPosition, Vec2(800, 100)) << "placed at the begin point, waiting to be called";

  input.frames.push_back([](Input& in) {
    // The middle of the 1280 by 720 screen, (640, 360), shifted by the button's anchored position
    // (0, -200).
    in.setPointer({640, 160});
    in.pressPointer();
  });
  input.frames.push_back([](Input& in) { in.releasePointer(); });
  w.frames(3);
  // EaseOutBack starts fast: two frames of 0.02 s into the 0.5 s run it has covered about a third
  // of the way, which leaves x near 530.
  EXPECT_GT(panel->anchoredPosition.x, 500);
  // Thirty frames are 0.6 s, enough to finish the run whichever of the earlier frames started it.
  w.frames(30);
  EXPECT_EQ(panel->anchoredPosition, Vec2(0, 100));
  EXPECT_EQ(sounds.heardTexts, std::vector<std::string>{"Ding"});
  w.frames(20);
  EXPECT_EQ(sounds.heardTexts.size(), 1u) << "the completion list fires once per start";
}

}  // namespace
}  // namespace brio
