#pragma once
// Where a UI element lies: its rectangle relative to its own pivot and the mapping from that
// frame to canvas units, computed up the hierarchy from the element's canvas.
#include "platform/ui.h"

namespace brio::ui {

struct Layout {
  Rect local;        // relative to the element's pivot, before scales
  Vec2 origin;       // the pivot in canvas units
  Vec2 scale{1, 1};  // canvas units per local unit
  const Canvas* canvas = nullptr;

  Rect toCanvas(Rect r) const;
  Vec2 toLocal(Vec2 canvasPoint) const;
};

Layout layoutOf(const SceneObject& object);

}  // namespace brio::ui
