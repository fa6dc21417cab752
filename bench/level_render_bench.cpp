// Frame cost of AirportLevel_1 as the window shows it: the real scene, bike, HUD and Bullet
// behind the real renderer at 1280x720 on the offscreen SDL driver (Mesa's software renderer
// here), with the bike standing at the start; with the argument 1 the bike throws a landing's
// dust and a crash's sparks again whenever the last ones have died. Target: at most 8 ms median per
// frame, as for the synthetic scene of render_bench.cpp.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <stdlib.h>

#include <filesystem>

#include "app/backends.h"
#include "app/register.h"
#include "core/Brio.h"
#include "core/BrioEvents.h"
#include "engine/runtime/engine_world.h"
#include "engine/runtime/frame_loop.h"
#include "engine/settings/open_settings.h"
#include "platform/scenes.h"
#include "platform/settings.h"
#include "riding/BikeEffects.h"
#include "riding/InputController.h"
#include "riding/bikeController.h"

namespace brio {
namespace {

void BM_LevelFrameAt1280x720(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  registerAllTypes(Registry::instance());
  bikeController::instance = {};
  InputController::Static = {};
  Brio::RetryCountLeft = 0;
  std::string data = (std::filesystem::temp_directory_path() / ("brio-bench-data-" + std::to_string(::getpid()))).string();
  {
    EngineWorld world(makeMemorySettings(), BRIO_CONTENT_DIR);
    // The app's own wiring: the window, its renderer and the rest, with physics shown in between
    // steps.
    BackendProfile profile;
    profile.window = true;
    profile.vsync = false;
    profile.contentDir = BRIO_CONTENT_DIR;
    profile.dataDir = data;
    Backends backends(world, profile);
    if (!backends.error().empty() || !backends.glRenderer()) {
      state.SkipWithError(backends.error().c_str());
      return;
    }
    FrameLoop loop(world);
    if (!world.scenes().load("AirportLevel_1")) {
      state.SkipWithError("AirportLevel_1 did not load");
      return;
    }
    for (int i = 0; i < 90; ++i) loop.tick(1.0f / 60);  // the bike spawns and settles
    BrioEvents::OnGameStart.raise(Sender(), {});
    loop.tick(1.0f / 60);
    glFinish();
    BikeEffects* effects = bikeController::instance ? bikeController::instance->object().get<BikeEffects>() : nullptr;
    const bool particles = state.range(0) != 0;
    if (particles && (!effects || !effects->Dust || !effects->Sparks)) {
      state.SkipWithError("the bike has no dust and sparks");
      return;
    }
    for (auto _ : state) {
      if (particles) {
        Vec3 at = effects->transform().position();
        if (effects->Dust->particles().empty()) effects->Dust->emitAt(effects->DustCount, at);
        if (effects->Sparks->particles().empty()) effects->Sparks->emitAt(effects->SparkCount, at + Vec3{0.7f, 0.5f, 0});
      }
      loop.tick(1.0f / 60);
      glFinish();
    }
    world.scenes().unloadActive();
  }
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_LevelFrameAt1280x720)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace brio
