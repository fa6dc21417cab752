/*
 * Turns pointer events into the behaviour of buttons and sliders. Selectable keeps the pressed
 * state and recolours its graphic after each change; Button and Slider call its handlers first and
 * then add their own effects. A button click comes from a release that began as a press and ends
 * inside the rectangle, or from a submit. A slider maps the pointer's x to a value and moves its
 * fill and handle through their anchors. Event positions are in canvas units, the same units as
 * the rectangles they are tested against.
 */
#include <cmath>

#include "engine/ui/layout.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace brio {

Graphic* Selectable::graphic() const { return targetGraphic ? targetGraphic.get() : object().get<Graphic>(); }

void Selectable::setInteractable(bool on) {
  interactable = on;
  // Dropping the press here means that a control disabled and enabled again under a held finger
  // does not click on release.
  if (!on) pressed_ = false;
  applyTint();
}

void Selectable::applyTint() {
  // Disabled outranks pressed, and pressed outranks normal.
  if (Graphic* g = graphic()) g->setTint(!interactable ? disabledColor : pressed_ ? pressedColor : normalColor);
}

void Selectable::onActivate() {
  pressed_ = false;
  applyTint();
}

void Selectable::onDeactivate() {
  pressed_ = false;
  applyTint();
}

void Selectable::onPointerDown(const PointerEvent&) {
  pressed_ = interactable;
  applyTint();
}

void Selectable::onPointerUp(const PointerEvent&) {
  pressed_ = false;
  applyTint();
}

bool Selectable::contains(const PointerEvent& e) const {
  ui::Layout l = ui::layoutOf(object());
  return l.toCanvas(l.local).contains({e.x, e.y});
}

void Selectable::describe(Describe<Selectable>& d) {
  d.field("interactable", &Selectable::interactable)
      .field("targetGraphic", &Selectable::targetGraphic)
      .field("normalColor", &Selectable::normalColor)
      .field("pressedColor", &Selectable::pressedColor)
      .field("disabledColor", &Selectable::disabledColor)
      .method("setInteractable", &Selectable::setInteractable);
}

void Button::click() {
  if (!interactable || !isActiveAndEnabled()) return;
  onClick.invoke();
  clicked.raise();
}

void Button::onPointerDown(const PointerEvent& e) {
  Selectable::onPointerDown(e);
  if (!interactable) return;
  onPress.invoke();
  pressed.raise();
}

void Button::onPointerUp(const PointerEvent& e) {
  // Read before the base handler clears it; afterwards the click test below would fail for each
  // release.
  bool wasPressed = isPressed();
  Selectable::onPointerUp(e);
  if (!interactable) return;
  onRelease.invoke();
  released.raise();
  // Release listeners run wherever the finger lifts, but sliding off the button first prevents the
  // click.
  if (wasPressed && contains(e)) click();
}

void Button::onSubmit() { click(); }

void Button::describe(Describe<Button>& d) {
  d.base<Selectable>()
      .field("onClick", &Button::onClick)
      .field("onPress", &Button::onPress)
      .field("onRelease", &Button::onRelease)
      .field("takesSlidingFingers", &Button::takesSlidingFingers)
      .method("click", &Button::click);
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero. A reversed one works: from 10 to 0, the value 5 gives -5
  // / -10 = 0.5.
  if (maxValue == minValue) return 0;
  return mathf::clamp01((value - minValue) / (maxValue - minValue));
}

void Slider::setValueWithoutNotify(float v) {
  // Ordering the ends first lets the clamp work when minValue exceeds maxValue.
  float lo = std::fmin(minValue, maxValue), hi = std::fmax(minValue, maxValue);
  v = mathf::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  value = v;
  updateVisuals();
}

void Slider::setValue(float v) {
  float before = value;
  setValueWithoutNotify(v);
  // Compared after clamping and rounding, so dragging within one whole-number step or past an end
  // notifies nobody.
  if (value == before) return;
  CallbackList calls = onValueChanged;
  for (Callback& c : calls.entries) c.arg = value;
  calls.invoke();
  valueChanged.raise(value);
}

void Slider::updateVisuals() {
  float t = normalizedValue();
  if (fillRect) fillRect->anchorMax.x = t;
  if (handleRect) handleRect->anchorMin.x = handleRect->anchorMax.x = t;
}

void Slider::onActivate() {
  Selectable::onActivate();
  // Brings the stored value into range and places the fill and handle without telling listeners.
  setValueWithoutNotify(value);
}

void Slider::setFromPointer(const PointerEvent& e) {
  if (!interactable) return;
  ui::Layout l = ui::layoutOf(object());
  Vec2 p = l.toLocal({e.x, e.y});
  if (l.local.width <= 0) return;
  // local.x is the left edge measured from the pivot. With width 200 and pivot 0.5 it is -100, so
  // a pointer at 50 gives 0.75, which is 7.5 on a range of 0 to 10, or 8 in whole numbers.
  float t = mathf::clamp01((p.x - l.local.x) / l.local.width);
  setValue(mathf::lerpUnclamped(minValue, maxValue, t));
}

void Slider::onPointerDown(const PointerEvent& e) {
  Selectable::onPointerDown(e);
  setFromPointer(e);
}

void Slider::onDrag(const PointerEvent& e) { setFromPointer(e); }

void Slider::describe(Describe<Slider>& d) {
  d.base<Selectable>()
      .field("minValue", &Slider::minValue)
      .field("maxValue", &Slider::maxValue)
      .field("wholeNumbers", &Slider::wholeNumbers)
      .field("value", &Slider::value)
      .field("fillRect", &Slider::fillRect)
      .field("handleRect", &Slider::handleRect)
      .field("onValueChanged", &Slider::onValueChanged)
      .method("setValue", &Slider::setValue);
}

}  // namespace brio
