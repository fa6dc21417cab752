// Opens the settings store in DATA_DIR over the content in CONTENT_DIR, goes from the main menu
// to the airport levels by button ids as a player would, and prints what the bike selection and
// each airport level button show, one line each. The menu flow test starts it as a new process
// to see what a restart of the game finds.
#include <cstdio>
#include <string>

#include "core/BrioButton.h"
#include "core/register.h"
#include "engine/runtime/frame_loop.h"
#include "engine/ui/ui_system.h"
#include "platform/describe.h"
#include "platform/scenes.h"
#include "platform/settings.h"
#include "platform/world.h"
#include "progress/LevelUnLocker.h"
#include "progress/PlayerSelectionMenu.h"

int main(int argc, char** argv) {
  using namespace brio;
  if (argc != 3) {
    std::fprintf(stderr, "usage: menu_look DATA_DIR CONTENT_DIR\n");
    return 2;
  }
  registerAllTypes(Registry::instance());
  World world(openSqliteSettings(argv[1]), argv[2]);
  FrameLoop loop(world);
  UiSystem ui(world);
  world.addSystem(&ui);
  world.setService<Ui>(&ui);
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) loop.tick(1.0f / 50);
  };
  if (!world.scenes().load("MainMenu")) return 1;
  frames(5);
  for (const char* id : {"Play", "Next", "Select", "Airport"}) {
    BrioButton::buttonUp.raise(Sender(id), {});
    frames(30);
  }
  if (auto* bikes = world.scenes().active().findObjectOfType<PlayerSelectionMenu>()) {
    std::printf("bike 1 caption=%s\n", bikes->selectButtonText ? bikes->selectButtonText->text.c_str() : "-");
  }
  for (LevelUnLocker* u : world.scenes().active().findObjectsOfType<LevelUnLocker>()) {
    if (!u->object().activeInHierarchy()) continue;
    int stars = 0;
    for (const auto& s : u->Stars) stars += s && s->activeSelf() ? 1 : 0;
    std::printf("%s lock=%d touch=%d stars=%d\n", u->object().name().c_str(), u->lockButton->activeSelf() ? 1 : 0,
                u->buttonImage->catchesTouches ? 1 : 0, stars);
  }
  world.removeSystem(&ui);
  world.setService<Ui>(nullptr);
  return 0;
}
