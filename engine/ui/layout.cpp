/*
 * Works out where a UI element lies by climbing its transform parents to the nearest canvas, or to
 * the screen when there is none, then composing anchors, pivots and scales on the way back down.
 * Nothing is cached, so a changed anchor or size shows in the next query. The rectangle methods of
 * RectTransform are readings of that one result: local, in canvas units, or in pixels after
 * multiplying by the canvas scale factor. A canvas measures itself as the screen size divided by
 * the same factor, which keeps the two conversions consistent.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <cmath>

#include "platform/scene.h"
#include "platform/world.h"

namespace brio {

namespace ui {

// Maps two opposite corners and reorders them, because a negative scale swaps them. With origin
// 100, scale -2 and a span from 0 to 10 the corners land on 100 and 80, giving x 80 and width 20.
Rect Layout::toCanvas(Rect r) const {
  Vec2 a{origin.x + scale.x * r.x, origin.y + scale.y * r.y};
  Vec2 b{origin.x + scale.x * (r.x + r.width), origin.y + scale.y * (r.y + r.height)};
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

// The inverse of the mapping in toCanvas. An axis scaled to zero has no inverse and yields 0
// instead of a division by zero.
Vec2 Layout::toLocal(Vec2 p) const {
  return {scale.x != 0 ? (p.x - origin.x) / scale.x : 0, scale.y != 0 ? (p.y - origin.y) / scale.y : 0};
}

namespace {
Vec2 planarScale(const SceneObject& o) {
  Vec3 s = o.transform().localScale();
  return {s.x, s.y};
}

Vec2 times(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

Layout layoutOf(const SceneObject& object) {
  // The first canvas met ends the climb, even one nested under another, so nothing above it adds
  // offset or scale.
  if (const Canvas* canvas = object.get<Canvas>()) {
    Vec2 size = canvas->size();
    Layout root;
    root.local = {0, 0, size.x, size.y};
    root.canvas = canvas;
    return root;
  }
  Layout parent;
  if (const Transform* p = object.transform().parent()) {
    parent = layoutOf(p->object());
  } else {
    // Not under a canvas: laid out against the screen, one unit per pixel.
    const Device& device = object.world().device();
    parent.local = {0, 0, static_cast<float>(device.screenWidth()), static_cast<float>(device.screenHeight())};
  }
  const RectTransform* rt = object.get<RectTransform>();
  Layout out;
  out.canvas = parent.canvas;
  // An object without a RectTransform hands its parent's rectangle and pivot on to its children.
  // Only its scale counts; its position is not read.
  if (!rt) {
    out.local = parent.local;
    out.origin = parent.origin;
    out.scale = times(parent.scale, planarScale(object));
    return out;
  }
  const Rect& pr = parent.local;
  // For a parent spanning -400 to 400 with anchors 0.25 and 0.75, aMin is -200 and aMax 200. A
  // sizeDelta of 20 makes the width 420, and a pivot of 0.5 puts the pivot at 0 plus
  // anchoredPosition, with local.x at -210.
  Vec2 aMin = pr.min() + times(pr.size(), rt->anchorMin);
  Vec2 aMax = pr.min() + times(pr.size(), rt->anchorMax);
  Vec2 size = (aMax - aMin) + rt->sizeDelta;
  Vec2 pivotAt = aMin + times(aMax - aMin, rt->pivot) + rt->anchoredPosition;
  out.local = {-size.x * rt->pivot.x, -size.y * rt->pivot.y, size.x, size.y};
  // The pivot is placed with the parent's scale alone; the element's own scale enters out.scale
  // and so stretches it about its pivot.
  out.origin = parent.origin + times(parent.scale, pivotAt);
  out.scale = times(parent.scale, planarScale(object));
  return out;
}

}  // namespace ui

float Canvas::scaleFactor() const {
  const Device& device = world().device();
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  // The ratios are blended as logarithms so that doubling and halving cancel: ratios 2 and 0.5 at
  // an even match give 1, not 1.25. Raising the screen size to at least 1 keeps the logarithm
  // finite.
  float w = std::log2(static_cast<float>(std::max(1, device.screenWidth())) / referenceResolution.x);
  float h = std::log2(static_cast<float>(std::max(1, device.screenHeight())) / referenceResolution.y);
  if (expand) return std::exp2(std::min(w, h));
  return std::exp2(mathf::lerpUnclamped(w, h, mathf::clamp01(matchWidthOrHeight)));
}

Vec2 Canvas::size() const {
  const Device& device = world().device();
  float s = scaleFactor();
  return {static_cast<float>(device.screenWidth()) / s, static_cast<float>(device.screenHeight()) / s};
}

void Canvas::describe(Describe<Canvas>& d) {
  d.field("referenceResolution", &Canvas::referenceResolution)
      .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .field("expand", &Canvas::expand)
      .field("sortOrder", &Canvas::sortOrder);
}

Rect RectTransform::rect() const { return ui::layoutOf(object()).local; }

Rect RectTransform::canvasRect() const {
  ui::Layout l = ui::layoutOf(object());
  return l.toCanvas(l.local);
}

Rect RectTransform::screenRect() const {
  ui::Layout l = ui::layoutOf(object());
  Rect r = l.toCanvas(l.local);
  float s = l.canvas ? l.canvas->scaleFactor() : 1;
  return {r.x * s, r.y * s, r.width * s, r.height * s};
}

// Solves the size formula of layoutOf for sizeDelta, leaving the anchors alone. In a parent 800
// wide with anchors 0 and 1, a width of 300 needs a sizeDelta of -500.
void RectTransform::setSize(Vec2 size) {
  Vec2 parentSize;
  if (const Transform* p = object().transform().parent()) {
    parentSize = ui::layoutOf(p->object()).local.size();
  } else {
    const Device& device = world().device();
    parentSize = {static_cast<float>(device.screenWidth()), static_cast<float>(device.screenHeight())};
  }
  Vec2 span{(anchorMax.x - anchorMin.x) * parentSize.x, (anchorMax.y - anchorMin.y) * parentSize.y};
  sizeDelta = size - span;
}

Canvas* RectTransform::canvas() const { return object().getInParent<Canvas>(); }

void RectTransform::describe(Describe<RectTransform>& d) {
  d.field("anchorMin", &RectTransform::anchorMin)
      .field("anchorMax", &RectTransform::anchorMax)
      .field("pivot", &RectTransform::pivot)
      .field("anchoredPosition", &RectTransform::anchoredPosition)
      .field("sizeDelta", &RectTransform::sizeDelta);
}

}  // namespace brio
