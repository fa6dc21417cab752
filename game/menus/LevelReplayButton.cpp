#include "menus/LevelReplayButton.h"

#include "core/Menus.h"
#include "core/SaveKeys.h"
#include "core/Show.h"
#include "platform/scenes.h"
#include "platform/storage.h"
#include "platform/world.h"
#include "replay/ReplayStore.h"
#include "replay/ReplayViewer.h"

namespace brio {

void LevelReplayButton::describe(Describe<LevelReplayButton>& d) {
  d.field("replay", &LevelReplayButton::replay).method("Watch", &LevelReplayButton::Watch).method("Refresh", &LevelReplayButton::Refresh);
}

// As the level's lock does, once the button creator has named its copies.
void LevelReplayButton::onActivate() { invoke("Refresh", 0.2f); }

// Only whether the file is there: the viewer reads it, and says so when it cannot.
void LevelReplayButton::Refresh() {
  const std::string& level = object().name();
  show(replay, world().scenes().buildIndexOf(level) >= 0 && world().storage().exists(ReplayStore::bestName(level)));
}

void LevelReplayButton::Watch() {
  const std::string level = object().name();
  if (world().scenes().buildIndexOf(level) < 0) return;
  ReplayViewer::requestedLevel = level;
  Menus::returnTo = Menus::currentMenu;
  SaveKeys::LevelName.write(world().settings(), level);
  world().scenes().load(level);
}

}  // namespace brio
