// Cost of easing and of a menu's worth of running tweeners in one frame.
#include <benchmark/benchmark.h>

#include "engine/runtime/engine_world.h"
#include "engine/settings/open_settings.h"
#include "core/BrioTweener.h"
#include "core/Equations.h"
#include "app/register.h"
#include "engine/runtime/frame_loop.h"
#include "platform/scenes.h"
#include "platform/world.h"

namespace {

// One ChangeVector per curve: a sweep over all 41.
void BM_ChangeVectorAllCurves(benchmark::State& state) {
  float t = 0.37f;
  for (auto _ : state) {
    for (int32_t e = 0; e < brio::kEaseCount; ++e) {
      brio::Vec3 v = brio::Equations::ChangeVector(t, {1, 2, 3}, {4, -5, 6}, 1.0f, static_cast<brio::Ease>(e));
      benchmark::DoNotOptimize(v);
    }
  }
  state.SetItemsProcessed(state.iterations() * brio::kEaseCount);
}
BENCHMARK(BM_ChangeVectorAllCurves);

// A frame of the world with `range(0)` world-position tweeners that loop, all moving.
void BM_FrameWithTweeners(benchmark::State& state) {
  brio::registerAllTypes(brio::Registry::instance());
  brio::EngineWorld world(brio::makeMemorySettings(), BRIO_CONTENT_DIR);
  brio::FrameLoop loop(world);
  brio::Scene& scene = world.scenes().active();
  loop.tick(0.2f);
  for (int64_t i = 0; i < state.range(0); ++i) {
    brio::SceneObject& o = scene.create("Panel");
    o.setActive(false);
    auto* t = o.add<brio::BrioTweener>();
    t->UseSlidersForPosition = false;
    t->loopTween = true;
    t->tweenFinish = {static_cast<float>(i), 1, 0};
    o.setActive(true);
  }
  for (auto _ : state) loop.tick(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithTweeners)->Arg(50)->Arg(500);

}  // namespace
