#pragma once
// The lock and stars of one area level button, named a prefix, "_" and the level number: open
// once the level before is complete ("Level_" + n - 1 non-zero), stars from the key under the
// button's own name. A level whose scene is not in the build list stays locked and says so.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene.h"
#include "platform/settings.h"
#include "platform/ui.h"

namespace brio {

// Whether the area scheme opens level n (numbered from 1 across the areas).
bool areaLevelOpen(const Settings& settings, int32_t n);

class LevelUnLocker : public Behaviour {
 public:
  Ref<SceneObject> lockButton;
  Ref<Text> levelCount;
  Ref<Image> buttonImage;
  std::vector<Ref<SceneObject>> Stars;
  int32_t awardedStars = 0;
  // Shown instead of the stars when the level's scene is missing.
  Ref<SceneObject> notBuilt;
  // The level's practice button, shown while the level is open; its id names the level.
  Ref<Image> practiceButton;
  // The time of the level's next star, from the scene's LevelTargets; empty when it has none.
  Ref<Text> targets;
  // Where a tap on the lock says what opens the level: a label on a notice that hides itself.
  Ref<Text> lockNote;

  void ShowStars();
  void TellLocked();

  static void describe(Describe<LevelUnLocker>& d);

 protected:
  void onActivate() override;

 private:
  std::string lockReason_;
};

}  // namespace brio
