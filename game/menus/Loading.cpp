/*
 * Runs a loading panel in two halves: activation resets the display and starts a routine that
 * waits a second, reads the stored level name and begins an async load, while the frame callback
 * polls that load. The two meet in `async`, which stays empty until the load begins, so earlier
 * frames leave the display as activation set it.
 */
#include "menus/Loading.h"

#include <algorithm>
#include <cmath>

#include "core/Extensions.h"
#include "core/Show.h"
#include "platform/log.h"
#include "platform/text.h"
#include "platform/world.h"
#include "core/SaveKeys.h"

namespace brio {

namespace {
constexpr float kReadComplete = 0.9f;
}

float Loading::fillFor(float progress) {
  // Once the scene is active, progress 1 remaps to about 1.11, and the clamp holds the bar at
  // full; progress 0.45 gives 0.5.
  return std::clamp(Extensions::Remap(progress, 0, kReadComplete, 0, 1, false), 0.0f, 1.0f);
}

std::string Loading::percentFor(float fill) {
  return text::fromInt(static_cast<int64_t>(std::nearbyint(fill * 100))) + "%";
}

size_t Loading::titleIndexFor(float progress, size_t count) {
  // count - 1 is unsigned and would wrap round for an empty list.
  if (count == 0) return 0;
  const float k = std::nearbyint(Extensions::Remap(progress, 0, kReadComplete, 0, static_cast<float>(count - 1), false));
  // With six titles, progress 0.9 gives index 5, while 1 gives about 5.56, which rounds to 6 and
  // is cut back to 5.
  return std::min(static_cast<size_t>(std::max(k, 0.0f)), count - 1);
}

void Loading::onActivate() {
  startRoutine(loadLevel());
  write(loadinTextCount, "1%");
  if (progressBallImage) progressBallImage->fillAmount = 0;
  for (const char* t : {"Loading", "Loading.", "Loading..", "Loading...", "Loading....", "Loading....."}) {
    loadingStrings.emplace_back(t);
  }
}

Routine Loading::loadLevel() {
  co_await seconds(1);
  Scenes& scenes = world().scenes();
  const std::string level = SaveKeys::LevelName.read(world().settings());
  if (scenes.buildIndexOf(level) < 0) {
    // A store written by another version, or a level not built yet: back to a fresh menu
    // rather than a loading panel that never ends.
    log::error("Loading: LevelName \"" + level + "\" names no scene of the build list; back to the main menu");
    scenes.loadAsync(std::string("MainMenu"));
    // `async` is not set on this path, so onFrame shows no progress for the menu's own load.
    co_return;
  }
  async = scenes.loadAsync(level);
  co_await loaded(async);
}

void Loading::onFrame() {
  if (!async) return;
  const float progress = async->progress;
  if (progressBallImage) {
    progressBallImage->fillAmount = fillFor(progress);
    write(loadinTextCount, percentFor(progressBallImage->fillAmount));
  }
  if (loadingHeader && !loadingStrings.empty()) {
    loadingHeader->text = loadingStrings[titleIndexFor(progress, loadingStrings.size())];
  }
}

void Loading::describe(Describe<Loading>& d) {
  d.field("progressBallImage", &Loading::progressBallImage)
      .field("loadinTextCount", &Loading::loadinTextCount)
      .field("loadingHeader", &Loading::loadingHeader);
}

}  // namespace brio
