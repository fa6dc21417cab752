/*
 * Applies a mode in one pass: show() clamps and stores it, showLayers() switches the layers in the
 * tree below this object, and the highlights follow.
 */
#include "menus/LevelGridMode.h"

#include <algorithm>

#include "core/Show.h"

namespace brio {

namespace {
constexpr int32_t kModes = 3;

void showLayers(Transform& t, bool practice, bool replay) {
  for (Transform* child : t.children()) {
    const std::string& name = child->object().name();
    if (name == "PracticeLayer") {
      child->object().setActive(practice);
    } else if (name == "ReplayLayer") {
      child->object().setActive(replay);
    } else {
      // Layers may sit at any depth, so other children are searched in turn; a layer itself is not
      // searched further.
      showLayers(*child, practice, replay);
    }
  }
}
}  // namespace

void LevelGridMode::onActivate() { show(0); }

void LevelGridMode::show(int32_t mode) {
  mode_ = std::clamp<int32_t>(mode, 0, kModes - 1);
  showLayers(transform(), mode_ == 1, mode_ == 2);
  // The brio:: is needed because the member show() hides the free function of that name.
  for (size_t i = 0; i < highlights.size(); ++i) brio::show(highlights[i], static_cast<int32_t>(i) == mode_);
}

void LevelGridMode::describe(Describe<LevelGridMode>& d) {
  d.field("highlights", &LevelGridMode::highlights).method("show", &LevelGridMode::show);
}

}  // namespace brio
