#pragma once
// The loading panel of the menu scene: a second after it opens it loads the level stored under
// "LevelName" and shows the progress as a fill, a percentage and a "Loading" title whose dots
// grow.
#include <string>
#include <vector>

#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/scenes.h"
#include "platform/ui.h"

namespace brio {

class Loading : public Behaviour {
 public:
  Ref<Image> progressBallImage;
  Ref<Text> loadinTextCount;
  Ref<Text> loadingHeader;
  AsyncLoad async;
  std::vector<std::string> loadingStrings;

  Routine loadLevel();

  // What the panel shows for a load progress (0 to 0.9 while reading, 1 once active).
  static float fillFor(float progress);
  // The percentage label for an image fill: the fill × 100, halves to even, and "%".
  static std::string percentFor(float fill);
  // The index of the title text for a progress, with `count` texts.
  static size_t titleIndexFor(float progress, size_t count);

  static void describe(Describe<Loading>& d);

 protected:
  void onActivate() override;
  void onFrame() override;
};

}  // namespace brio
