#include "menus/LevelHandler.h"

#include "core/LevelName.h"
#include "core/Show.h"
#include "platform/log.h"
#include "platform/scenes.h"
#include "platform/text.h"
#include "platform/world.h"
#include "core/SaveKeys.h"
#include "progress/LevelUnLocker.h"

namespace brio {

bool LevelHandler::built(int32_t i) const {
  const int index = sceneIndex + i;
  const auto& list = world().scenes().buildList();
  return index >= 0 && static_cast<size_t>(index) < list.size() && world().scenes().isWritten(list[static_cast<size_t>(index)]);
}

// A level open in the area scheme is open here too. The two schemes keep their own keys; where
// they must agree, the list writes its marker as well, so both say the level is open.
bool LevelHandler::openInAreas(int32_t i) const {
  const int index = sceneIndex + i;
  const auto& list = world().scenes().buildList();
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return false;
  std::string prefix;
  int32_t number = 0;
  return parseLevelName(list[static_cast<size_t>(index)], prefix, number) && areaLevelOpen(world().settings(), number);
}

void LevelHandler::onCreate() {
  Settings& store = world().settings();
  if (!SaveKeys::levelListEntry(key, 0).isMarked(store)) SaveKeys::levelListEntry(key, 0).setMarker(store);
  for (size_t i = 0; i < levels.size(); ++i) {
    const auto n = static_cast<int32_t>(i);
    if (!SaveKeys::levelListEntry(key, n).isMarked(store) && openInAreas(n)) SaveKeys::levelListEntry(key, n).setMarker(store);
    // A level whose scene is not built yet stays shut, open or not.
    if (levels[i]) levels[i]->setInteractable(SaveKeys::levelListEntry(key, n).isMarked(store) && built(n));
  }
}

void LevelHandler::loadlevel(int32_t i) {
  if (!built(i)) {
    log::error("LevelHandler: " + key + " level " + text::fromInt(i) + " has no scene at build index " +
               text::fromInt(sceneIndex + i) + "; nothing is loaded");
    return;
  }
  Settings& store = world().settings();
  const int32_t theme = SaveKeys::selecttheme.read(store);
  SaveKeys::select(theme).write(store, i);
  SaveKeys::themename.write(store, key);
  show(loading, true);
  startRoutine(load(sceneIndex + i));
}

Routine LevelHandler::load(int buildIndex) {
  co_await nextFrame();
  AsyncLoad async = world().scenes().loadAsync(buildIndex);
  async->allowSceneActivation = true;
  while (!async->isDone) {
    if (loadingbike) loadingbike->fillAmount = async->progress;
    co_await nextFrame();
  }
}

void LevelHandler::describe(Describe<LevelHandler>& d) {
  d.field("key", &LevelHandler::key)
      .field("levels", &LevelHandler::levels)
      .field("sceneIndex", &LevelHandler::sceneIndex)
      .field("loading", &LevelHandler::loading)
      .field("loadingbike", &LevelHandler::loadingbike)
      .method("loadlevel", &LevelHandler::loadlevel);
}

}  // namespace brio
