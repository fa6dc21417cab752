#pragma once
// The UI system of a world: hit tests, pointer and submit delivery, and the draw order that a
// renderer's UI pass walks. Layout and fades need no system (see platform/ui.h); this is the
// same with and without a window.
#include <vector>

#include "platform/ui.h"
#include "engine/runtime/engine_world.h"

namespace brio {

class UiSystem final : public WorldSystem, public Ui {
 public:
  explicit UiSystem(World& world) : world_(world) {}

  void deliverUiEvents() override;

  Ref<SceneObject> selected() const override { return selected_; }
  void setSelected(Ref<SceneObject> object) override { selected_ = object; }
  Graphic* hitTest(Vec2 screenPoint) const override;

  // The visible graphics of the active scene, back to front.
  std::vector<Graphic*> drawOrder() const;

 private:
  enum class Kind { Down, Up, Drag, Submit };
  struct Press {
    int touchId = 0;
    Ref<SceneObject> origin;  // the pressed graphic's object; empty when the press hit nothing
    bool targeted = false;    // some object took the press
  };
  // Sends the event up from `origin`; returns the object that took it.
  SceneObject* bubble(SceneObject& origin, Kind kind, const PointerEvent& e);
  PointerEvent eventAt(const SceneObject& origin, const Touch& touch) const;
  // The press of `touch` on whatever it lands on.
  Press pressAt(const Touch& touch);
  void press(const Touch& touch) { presses_.push_back(pressAt(touch)); }
  void release(Press& press, const Touch& touch);
  // Moves `press` onto the button `touch` has slid onto, when both take sliding fingers; false
  // when it stays where it is.
  bool slide(Press& press, const Touch& touch);

  World& world_;
  std::vector<Press> presses_;
  Ref<SceneObject> selected_;
};

}  // namespace brio
