#pragma once
// The area levels' button handler, and the main menu's endless ride: a pressed level button's id
// is the level's scene name; it is stored under "LevelName" and the control-mode choice (or the
// loading panel) comes up.
#include "core/Brio.h"

namespace brio {

class LevelSelectScript : public Brio {
 public:
  Ref<SceneObject> LoadingScene;

  // Whether an id names a level to ride: it holds one of the areas' level words, or is the
  // endless ride's.
  static bool isLevelId(const std::string& id);

  void OnButtonClick(const Sender& obj, const EventArgs& args) override;

  static void describe(Describe<LevelSelectScript>& d);
};

}  // namespace brio
