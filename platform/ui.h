#pragma once
// UI widgets as scene components: canvases, rect transforms, images, text, buttons and sliders.
//
// Layout: an object with a Canvas is the root of a screen-space UI. Its rectangle is the whole
// screen in canvas units (the reference resolution scaled to the window, see Canvas). Every
// object below it is placed by its RectTransform relative to its parent's rectangle; an object
// without one fills its parent. Objects' local scales (Transform::localScale x and y) scale an
// element and its children about its pivot. Layout is computed on demand from these values, so
// a change is visible to rect() and screenRect() at once, with or without a renderer.
//
// Units: canvas units for rect transforms, screen pixels (origin bottom-left, as Input) for
// screenRect() and hit tests. Draw order is canvas sortOrder, then scene order of the canvases,
// then depth first through each canvas's hierarchy in child order: later draws on top.
//
// Events: every frame the world's UI system hit-tests new touches against the graphics that
// catch touches, topmost first. Each event of that touch (press, drag while it moves, release
// wherever it ends) goes to the first object, from the pressed graphic's object up to its
// canvas, that has a live behaviour overriding that handler, and there to all its live
// behaviours. The object that took the press (or else the release) becomes the selected one; the
// confirm input (Input::submitDown) sends onSubmit up from it the same way. A touch that slides
// from a button that takes sliding fingers onto another that does is released from the first
// (no click) and pressed on the second, as a thumb rolled from pad to pad expects.
#include <string>

#include "platform/component.h"
#include "platform/describe.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace brio {

class RectTransform;
class SceneObject;

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // x, y: the bottom-left corner
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  constexpr Vec2 min() const { return {x, y}; }
  constexpr Vec2 max() const { return {x + width, y + height}; }
  constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
  constexpr Vec2 size() const { return {width, height}; }
  // Edges included, so touches on a shared border reach the element on top.
  constexpr bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  constexpr bool operator==(const Rect&) const = default;
};

// The root of a screen-space UI. Its canvas units are the screen's pixels divided by
// scaleFactor(), which blends the width ratio and the height ratio of the screen to the
// reference resolution (logarithmically, by matchWidthOrHeight: 0 width, 1 height); with
// `expand`, it is the smaller of the two ratios instead, so that the whole reference resolution
// always fits the screen (a wide phone gets more room at the sides, never less height).
class Canvas : public Component {
 public:
  Vec2 referenceResolution{1280, 720};
  float matchWidthOrHeight = 0.5f;
  bool expand = false;
  int sortOrder = 0;

  // Screen pixels per canvas unit for the world's current screen size.
  float scaleFactor() const;
  // The canvas's own rectangle in canvas units: (0, 0) to the screen size / scaleFactor().
  Vec2 size() const;

  static void describe(Describe<Canvas>& d);
};

// Placement of a UI element within its parent's rectangle. The anchors are fractions of the
// parent's rectangle (anchorMin = anchorMax: a point; apart: a stretched span); sizeDelta is
// added to the anchors' span to give the size (so it is the size when the anchors meet);
// anchoredPosition is the pivot's offset from its anchor point; the pivot is a fraction of
// this element's own rectangle.
class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};

  // This element's rectangle relative to its own pivot, in canvas units, before scales.
  Rect rect() const;
  Vec2 size() const { return rect().size(); }
  // In canvas units from the canvas's bottom-left corner, with the local scales of this object
  // and its parents applied.
  Rect canvasRect() const;
  // In screen pixels; what hit tests use.
  Rect screenRect() const;
  // Sets sizeDelta so that the size becomes `size` with the current anchors.
  void setSize(Vec2 size);
  // The canvas this element lies under; null when it lies under none.
  Canvas* canvas() const;

  static void describe(Describe<RectTransform>& d);
};

// Something drawn in the UI: a colour, an alpha cross-fade, and whether it catches touches.
// The drawn colour is color × tint (set by a button or slider) with its alpha times the fade.
class Graphic : public Component {
 public:
  Color color;
  // Off: touches pass through to what lies below.
  bool catchesTouches = true;

  // Fades the alpha multiplier from its current value to `alpha` over `duration` seconds of
  // unscaled time, so it proceeds while the game is paused. 0 or less: at once.
  void crossFadeAlpha(float alpha, float duration);
  // The fade's alpha multiplier now (1 until a fade is started).
  float fadeAlpha() const;
  Color tint() const { return tint_; }
  void setTint(Color tint) { tint_ = tint; }
  Color drawColor() const;

  // The RectTransform of this object; null when it has none.
  RectTransform* rectTransform() const;
  // False when disabled, on an inactive object, or not under a canvas.
  bool visible() const;

  static void describe(Describe<Graphic>& d);

 private:
  Color tint_;
  float fadeFrom_ = 1, fadeTo_ = 1;
  double fadeStart_ = 0;
  float fadeDuration_ = 0;
};

enum class ImageType { Simple, Filled };
// Horizontal: from the left (origin 0) or the right (1). Vertical: from the bottom (0) or the
// top (1). Radial360: a pie starting at the bottom (0), right (1), top (2) or left (3).
enum class FillMethod { Horizontal, Vertical, Radial360 };

// A rectangle of plain colour, or a sprite tinted by the colour. A Filled image shows only the
// fillAmount (0..1) fraction of itself, cut by fillMethod from fillOrigin. A cornerRadius above 0
// rounds the corners of a whole image (at most to half its shorter side); touches still take the
// whole rectangle.
class Image : public Graphic {
 public:
  AssetRef sprite;  // a texture ("texture/Name"); empty: plain colour
  float cornerRadius = 0;  // canvas units
  ImageType imageType = ImageType::Simple;  // ("type" names the component in scene files)
  FillMethod fillMethod = FillMethod::Radial360;
  float fillAmount = 1;
  int fillOrigin = 0;
  bool fillClockwise = true;

  static void describe(Describe<Image>& d);
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// A label drawn in its rectangle. Lines break at '\n' only. The font is DejaVu Sans unless
// `font` names another ("font/Name", a TrueType file in the content's fonts folder).
class Text : public Graphic {
 public:
  std::string text;
  int fontSize = 14;  // canvas units
  TextAnchor alignment = TextAnchor::UpperLeft;
  AssetRef font;

  static void describe(Describe<Text>& d);
};

// The base of buttons and sliders: an interactable flag and a colour tint on a target graphic
// (this object's graphic unless targetGraphic is set). A non-interactable selectable runs no
// callbacks of its own; other behaviours on its object still hear pointer events.
class Selectable : public Behaviour {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  void setInteractable(bool on);
  bool isPressed() const { return pressed_; }
  Graphic* graphic() const;

  static void describe(Describe<Selectable>& d);

 protected:
  void onActivate() override;
  void onDeactivate() override;
  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void applyTint();
  // Whether a pointer event in canvas units lies on this element.
  bool contains(const PointerEvent& e) const;

 private:
  bool pressed_ = false;
};

// Pressed: onPress and `pressed`; released: onRelease and `released`; released over the button
// after a press on it, or submitted while selected: onClick and `clicked`. The lists are
// configured in scenes, the events are for code.
class Button : public Selectable {
 public:
  CallbackList onClick;
  CallbackList onPress;
  CallbackList onRelease;
  // A finger sliding onto it from another such button moves its press here (see Events above).
  bool takesSlidingFingers = false;
  Event<> clicked;
  Event<> pressed;
  Event<> released;

  // Runs the click as a release over the button would.
  void click();

  static void describe(Describe<Button>& d);

 protected:
  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void onSubmit() override;
};

// A horizontal slider, minimum at the left. Pressing or dragging sets the value from the
// pointer's place along the slider's rectangle. fillRect's right anchor and handleRect's
// anchors follow the normalised value.
class Slider : public Selectable {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  float value = 0;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  // Called with the new value as their float argument (an entry's own arg is ignored).
  CallbackList onValueChanged;
  Event<float> valueChanged;

  // Clamps (and rounds, with wholeNumbers); notifies only when the value changes.
  void setValue(float v);
  // Sets the value without notifying.
  void setValueWithoutNotify(float v);
  float normalizedValue() const;

  static void describe(Describe<Slider>& d);

 protected:
  void onActivate() override;
  void onPointerDown(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;

 private:
  void setFromPointer(const PointerEvent& e);
  void updateVisuals();
};

// The UI system of a world, found as world().service<Ui>().
class Ui {
 public:
  virtual ~Ui() = default;
  // The object that receives submit: the last pressed one, or the one set here.
  virtual Ref<SceneObject> selected() const = 0;
  virtual void setSelected(Ref<SceneObject> object) = 0;
  // The topmost graphic catching touches at a screen point; null when none.
  virtual Graphic* hitTest(Vec2 screenPoint) const = 0;
};

}  // namespace brio

BRIO_ENUM_NAMES(brio::ImageType, {"Simple", brio::ImageType::Simple}, {"Filled", brio::ImageType::Filled});
BRIO_ENUM_NAMES(brio::FillMethod, {"Horizontal", brio::FillMethod::Horizontal}, {"Vertical", brio::FillMethod::Vertical},
                {"Radial360", brio::FillMethod::Radial360});
BRIO_ENUM_NAMES(brio::TextAnchor, {"UpperLeft", brio::TextAnchor::UpperLeft}, {"UpperCenter", brio::TextAnchor::UpperCenter},
                {"UpperRight", brio::TextAnchor::UpperRight}, {"MiddleLeft", brio::TextAnchor::MiddleLeft},
                {"MiddleCenter", brio::TextAnchor::MiddleCenter}, {"MiddleRight", brio::TextAnchor::MiddleRight},
                {"LowerLeft", brio::TextAnchor::LowerLeft}, {"LowerCenter", brio::TextAnchor::LowerCenter},
                {"LowerRight", brio::TextAnchor::LowerRight});
