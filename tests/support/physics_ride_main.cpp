// physics_ride: runs the physics determinism course in a fresh process and prints the state hash
// after the last step, so tests can compare runs of the same build.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "engine/runtime/engine_world.h"
#include "engine/settings/open_settings.h"
#include "engine/physics/bullet_physics.h"
#include "engine/runtime/frame_loop.h"
#include "platform/settings.h"
#include "platform/world.h"
#include "tests/fixture/bike_course.h"

int main(int argc, char** argv) {
  int steps = argc > 1 ? std::atoi(argv[1]) : 300;
  brio::EngineWorld world(brio::makeMemorySettings(), BRIO_CONTENT_DIR);
  brio::BulletPhysics physics(world);
  world.addSystem(&physics);
  brio::FrameLoop loop(world);
  std::vector<uint64_t> hashes = brio::test::rideCourse(world, loop, steps);
  std::printf("%016" PRIx64 "\n", hashes.back());
  world.removeSystem(&physics);
  return 0;
}
