// Frame cost of a level as the window shows it: the real scene, bike, HUD and Bullet behind the
// real renderer at 1280x720 on the offscreen SDL driver (Mesa's software renderer here).
// AirportLevel_1 with the bike standing at the start; with the argument 1 the bike throws a
// landing's dust and a crash's sparks again whenever the last ones have died. And the busiest
// level of each area (bench/level_picks.h) while the automatic rider rides it; an area with no
// built level yet is skipped. Target: at most 8 ms median per frame, as for the synthetic scene
// of render_bench.cpp. Each reports the draw calls and triangles of its last frame ("draws",
// "triangles"); AirportLevel_1 is also drawn with its 3D scene at 100, 75 and 50 % of the window
// (the render scale).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <stdlib.h>

#include <filesystem>

#include "app/backends.h"
#include "app/register.h"
#include "core/Brio.h"
#include "core/BrioEvents.h"
#include "engine/gl/gl_renderer.h"
#include "engine/runtime/engine_world.h"
#include "engine/runtime/frame_loop.h"
#include "engine/settings/open_settings.h"
#include "platform/scenes.h"
#include "platform/settings.h"
#include "level_picks.h"
#include "autorider/AutoRider.h"
#include "riding/BikeEffects.h"
#include "riding/InputController.h"
#include "riding/bikeController.h"

namespace brio {
namespace {

// `riding`: the automatic rider rides; `particles`: dust and sparks thrown again and again; the 3D
// scene at `scale` of the window.
void levelFrame(benchmark::State& state, const std::string& level, bool riding, bool particles, float scale = 1) {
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
    if (!world.scenes().load(level)) {
      state.SkipWithError((level + " did not load").c_str());
      return;
    }
    for (int i = 0; i < 90; ++i) loop.tick(1.0f / 60);  // the bike spawns and settles
    BrioEvents::OnGameStart.raise(Sender(), {});
    loop.tick(1.0f / 60);
    glFinish();
    BikeEffects* effects = bikeController::instance ? bikeController::instance->object().get<BikeEffects>() : nullptr;
    if (particles && (!effects || !effects->Dust || !effects->Sparks)) {
      state.SkipWithError("the bike has no dust and sparks");
      return;
    }
    AutoRider rider;
    backends.glRenderer()->renderScale().set(scale);
    for (auto _ : state) {
      bikeController* bike = bikeController::instance.get();
      if (riding && bike && InputController::Static) rider.drive(*bike, *InputController::Static);
      if (particles) {
        Vec3 at = effects->transform().position();
        if (effects->Dust->particles().empty()) effects->Dust->emitAt(effects->DustCount, at);
        if (effects->Sparks->particles().empty()) effects->Sparks->emitAt(effects->SparkCount, at + Vec3{0.7f, 0.5f, 0});
      }
      loop.tick(1.0f / 60);
      glFinish();
    }
    state.counters["draws"] = backends.glRenderer()->lastFrameStats().drawCalls;
    state.counters["triangles"] = static_cast<double>(backends.glRenderer()->lastFrameStats().triangles);
    world.scenes().unloadActive();
  }
  std::filesystem::remove_all(data);
  state.SetLabel(level);
}

void BM_LevelFrameAt1280x720(benchmark::State& state) { levelFrame(state, "AirportLevel_1", false, state.range(0) != 0); }
BENCHMARK(BM_LevelFrameAt1280x720)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The argument: the render scale in per cent.
void BM_LevelFrameAtRenderScale(benchmark::State& state) {
  levelFrame(state, "AirportLevel_1", false, false, static_cast<float>(state.range(0)) / 100);
}
BENCHMARK(BM_LevelFrameAtRenderScale)->Arg(100)->Arg(75)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BusiestLevelFrameAt1280x720(benchmark::State& state, const char* area) {
  const std::string level = bench::busiestLevelOf(area);
  if (level.empty()) return state.SkipWithError("no level of this area is built yet");
  levelFrame(state, level, true, false);
}
BENCHMARK_CAPTURE(BM_BusiestLevelFrameAt1280x720, Airport, "Airport")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_BusiestLevelFrameAt1280x720, Forest, "Forest")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_BusiestLevelFrameAt1280x720, Water, "Water")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_BusiestLevelFrameAt1280x720, Sky, "Sky")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace brio
