#pragma once
// Panels and labels that a scene may leave unset: showing, hiding and writing them skips what is
// absent or destroyed.
#include <string>

#include "platform/scene.h"
#include "platform/ui.h"

namespace brio {

inline void show(const Ref<SceneObject>& panel, bool on) {
  if (panel) panel->setActive(on);
}

inline void write(const Ref<Text>& label, std::string value) {
  if (label) label->text = std::move(value);
}

}  // namespace brio
