/*
 * Delivers touches and submits to the scene's UI objects. Each touch is matched by id to a Press
 * that remembers the object it first hit, and later drags and the release start from that object,
 * not from whatever lies under the finger. Events climb from there through the parents until an
 * object takes them or a canvas has been passed. Hit tests walk the draw order backwards, so what
 * is drawn last is touched first. The object that takes a press becomes the selected one, which
 * receives submits.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/scene/pointer_defaults.h"
#include "engine/ui/layout.h"
#include "platform/scene.h"
#include "platform/scenes.h"

namespace brio {

namespace {
// Adds a parent before its children, so children draw over it, and an inactive object hides its
// whole subtree. A nested canvas is walked as part of its root, so its own sortOrder plays no
// part.
void collect(SceneObject& o, std::vector<Graphic*>& out) {
  if (!o.activeSelf()) return;
  for (Graphic* g : o.getAll<Graphic>()) {
    if (g->enabled()) out.push_back(g);
  }
  for (Transform* child : o.transform().children()) collect(child->object(), out);
}

bool hasCanvasAbove(const SceneObject& o) {
  const Transform* p = o.transform().parent();
  return p && p->object().getInParent<Canvas>();
}
}  // namespace

std::vector<Graphic*> UiSystem::drawOrder() const {
  std::vector<Canvas*> roots;
  for (const auto& o : world_.scenes().active().objects()) {
    if (o->destroyed() || !o->activeInHierarchy()) continue;
    Canvas* c = o->get<Canvas>();
    if (c && c->enabled() && !hasCanvasAbove(*o)) roots.push_back(c);
  }
  // Stability keeps canvases of equal sortOrder in the order of the scene's object list.
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  std::vector<Graphic*> out;
  for (Canvas* c : roots) collect(c->object(), out);
  return out;
}

Graphic* UiSystem::hitTest(Vec2 screenPoint) const {
  std::vector<Graphic*> order = drawOrder();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    Graphic* g = *it;
    if (!g->catchesTouches) continue;
    ui::Layout l = ui::layoutOf(g->object());
    Rect r = l.toCanvas(l.local);
    float s = l.canvas ? l.canvas->scaleFactor() : 1;
    // The layout is in canvas units and the touch in pixels, hence the scaling before the test.
    if (Rect(r.x * s, r.y * s, r.width * s, r.height * s).contains(screenPoint)) return g;
  }
  return nullptr;
}

// Each enabled behaviour on an object gets the event, even after a neighbour has taken it; only
// the climb to the parent stops. The canvas object itself still gets its turn before the climb
// ends.
SceneObject* UiSystem::bubble(SceneObject& origin, Kind kind, const PointerEvent& e) {
  for (SceneObject* o = &origin; o && !o->destroyed();) {
    bool taken = false;
    std::vector<Behaviour*> behaviours = o->behaviours();
    for (Behaviour* b : behaviours) {
      if (!b->isActiveAndEnabled()) continue;
      // The flag is shared by all handlers, so it is cleared before each call. A behaviour counts
      // as taking the event when defaultRan() is false afterwards.
      pointer_defaults::reset();
      switch (kind) {
        case Kind::Down: b->onPointerDown(e); break;
        case Kind::Up: b->onPointerUp(e); break;
        case Kind::Drag: b->onDrag(e); break;
        case Kind::Submit: b->onSubmit(); break;
      }
      if (!pointer_defaults::defaultRan()) taken = true;
    }
    if (taken) return o;
    if (o->get<Canvas>()) break;
    const Transform* parent = o->transform().parent();
    o = parent ? &parent->object() : nullptr;
  }
  return nullptr;
}

// Converts pixels to the units of the origin's canvas, which Selectable::contains and the slider
// expect. At a scale factor of 2 a touch at x 300 becomes 150.
PointerEvent UiSystem::eventAt(const SceneObject& origin, const Touch& touch) const {
  ui::Layout l = ui::layoutOf(origin);
  float s = l.canvas ? l.canvas->scaleFactor() : 1;
  PointerEvent e;
  e.pointerId = touch.id;
  e.x = touch.position.x / s;
  e.y = touch.position.y / s;
  e.deltaX = touch.deltaPosition.x / s;
  e.deltaY = touch.deltaPosition.y / s;
  return e;
}

// A touch that hits nothing still yields a Press, with an empty origin. Recording it keeps a
// finger that later moves over a control from starting a press there.
UiSystem::Press UiSystem::pressAt(const Touch& touch) {
  Press p;
  p.touchId = touch.id;
  if (Graphic* g = hitTest(touch.position)) {
    p.origin = Ref<SceneObject>(&g->object());
    if (SceneObject* target = bubble(g->object(), Kind::Down, eventAt(g->object(), touch))) {
      p.targeted = true;
      selected_ = Ref<SceneObject>(target);
    }
  }
  return p;
}

namespace {
Button* slidingButton(const SceneObject& o) {
  Button* b = o.getInParent<Button>();
  return b && b->takesSlidingFingers && b->interactable && b->isActiveAndEnabled() ? b : nullptr;
}
}  // namespace

// Needs a press with an origin, which the caller checks. Returning true means the move has been
// used up and no drag is sent for it.
bool UiSystem::slide(Press& p, const Touch& touch) {
  Button* from = slidingButton(*p.origin);
  if (!from) return false;
  Graphic* g = hitTest(touch.position);
  Button* to = g ? slidingButton(g->object()) : nullptr;
  if (!to || to == from) return false;
  // The old button gets its release before the new one gets its press; pressAt then overwrites the
  // entry in place, still under the same touch id.
  release(p, touch);
  p = pressAt(touch);
  return true;
}

void UiSystem::release(Press& p, const Touch& touch) {
  if (!p.origin) return;
  SceneObject* target = bubble(*p.origin, Kind::Up, eventAt(*p.origin, touch));
  // Changes the selection only when nobody took the press but somebody takes the release.
  if (target && !p.targeted) selected_ = Ref<SceneObject>(target);
}

void UiSystem::deliverUiEvents() {
  const Input& input = world_.input();
  std::vector<Touch> touches = input.touches();
  for (const Touch& t : touches) {
    auto it = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.touchId == t.id; });
    bool ending = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    if (it == presses_.end()) {
      // A touch can begin and end within one frame.
      if (t.phase != TouchPhase::Began && !ending) continue;
      press(t);
      it = presses_.end() - 1;
    } else if (t.phase == TouchPhase::Began) {
      // The id was reused after an end this source never reported.
      presses_.erase(it);
      press(t);
      it = presses_.end() - 1;
    } else if (t.phase == TouchPhase::Moved && it->origin && (t.deltaPosition.x != 0 || t.deltaPosition.y != 0)) {
      if (!slide(*it, t)) bubble(*it->origin, Kind::Drag, eventAt(*it->origin, t));
    }
    if (ending) {
      // The entry is copied and erased first, so presses_ no longer holds this touch while the
      // release handlers run.
      Press p = *it;
      presses_.erase(it);
      release(p, t);
    }
  }
  // Presses whose touch vanished without an end (a replaced touch list) are dropped.
  presses_.erase(std::remove_if(presses_.begin(), presses_.end(),
                                [&](const Press& p) {
                                  return std::none_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.id == p.touchId; });
                                }),
                 presses_.end());
  // Comes after the touches, so a submit in the same frame reaches an object they have just
  // selected.
  if (input.submitDown() && selected_ && selected_->activeInHierarchy()) bubble(*selected_, Kind::Submit, PointerEvent());
}

}  // namespace brio
