// Cost of one frame of the loop with a level's worth of live behaviours and no backends: the
// walk, onStart bookkeeping, physics-step hooks, frame hooks and the scheduler.
#include <benchmark/benchmark.h>

#include "engine/runtime/engine_world.h"
#include "engine/settings/open_settings.h"
#include "engine/runtime/frame_loop.h"
#include "platform/describe.h"
#include "platform/scene.h"
#include "platform/scenes.h"
#include "platform/settings.h"
#include "platform/world.h"

namespace {

class Spinner : public brio::Behaviour {
 public:
  static void describe(brio::Describe<Spinner>&) {}
  float angle = 0;

 protected:
  void onFrame() override { angle += world().time().deltaTime(); }
  void onPhysicsStep() override { angle -= world().time().deltaTime(); }
};

void BM_FrameWithActiveBehaviours(benchmark::State& state) {
  brio::Registry::instance().add<Spinner>("BenchSpinner");
  brio::EngineWorld world(brio::makeMemorySettings(), BRIO_CONTENT_DIR);
  brio::FrameLoop loop(world);
  brio::Scene& scene = world.scenes().active();
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) scene.create(std::string("S").append(std::to_string(i))).add<Spinner>();
  loop.tick(0.02f);  // every onStart is behind us
  for (auto _ : state) loop.tick(0.02f);  // one physics step and one frame per tick
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithActiveBehaviours)->Arg(1000);

}  // namespace
