/*
 * Polls the key each frame and loads the active scene again by its name.
 */
#include "hazards/RestartLevel.h"

#include <string>

#include "platform/scenes.h"
#include "platform/world.h"

namespace brio {

void RestartLevel::onFrame() {
  if (!world().input().keyDown(Key::R)) return;
  const std::string name = world().scenes().activeName();
  world().scenes().load(name);
}

}  // namespace brio
