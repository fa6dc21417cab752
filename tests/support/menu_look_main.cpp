// Opens the settings store in DATA_DIR over the content in CONTENT_DIR, goes from the main menu
// to the airport levels by button ids as a player would, and prints what the bike selection and
// each airport level button show, one line each. The menu flow test starts it as a new process
// to see what a restart of the game finds.
#include <cstdio>
#include <string>

#include "app/backends.h"
#include "app/register.h"
#include "core/BrioButton.h"
#include "engine/runtime/engine_world.h"
#include "engine/runtime/frame_loop.h"
#include "engine/settings/open_settings.h"
#include "platform/describe.h"
#include "platform/scenes.h"
#include "progress/LevelUnLocker.h"
#include "progress/PlayerSelectionMenu.h"

int main(int argc, char** argv) {
  using namespace brio;
  if (argc != 3) {
    std::fprintf(stderr, "usage: menu_look DATA_DIR CONTENT_DIR\n");
    return 2;
  }
  registerAllTypes(Registry::instance());
  EngineWorld world(openSqliteSettings(argv[1]), argv[2]);
  FrameLoop loop(world);
  BackendProfile profile;
  profile.physics = false;
  profile.contentDir = argv[2];
  profile.dataDir = argv[1];
  Backends backends(world, profile);
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) loop.tick(1.0f / 50);
  };
  if (!world.scenes().load("MainMenu")) return 1;
  frames(5);
  // The bike selection opens on the bike the player rides.
  for (const char* id : {"Play", "Select", "Airport"}) {
    BrioButton::buttonUp.raise(Sender(id), {});
    frames(30);
  }
  if (auto* bikes = world.scenes().active().findObjectOfType<PlayerSelectionMenu>()) {
    std::printf("bike %d caption=%s\n", bikes->playerIndex,
                bikes->selectButtonText ? bikes->selectButtonText->text.c_str() : "-");
  }
  for (LevelUnLocker* u : world.scenes().active().findObjectsOfType<LevelUnLocker>()) {
    if (!u->object().activeInHierarchy()) continue;
    int stars = 0;
    for (const auto& s : u->Stars) stars += s && s->activeSelf() ? 1 : 0;
    std::printf("%s lock=%d touch=%d stars=%d\n", u->object().name().c_str(), u->lockButton->activeSelf() ? 1 : 0,
                u->buttonImage->catchesTouches ? 1 : 0, stars);
  }
  return 0;
}
