// Riding AirportLevel_1 headlessly with the real bike template, HUD and Bullet: one simulated
// second (50 frames of 20 ms) per iteration at full throttle, which jumps the level's crate,
// pit and barrier. Target: at least 200 simulated seconds per wall-clock second.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/Brio.h"
#include "core/register.h"
#include "engine/physics/bullet_physics.h"
#include "engine/runtime/frame_loop.h"
#include "engine/ui/ui_system.h"
#include "platform/scenes.h"
#include "platform/settings.h"
#include "platform/world.h"
#include "riding/InputController.h"
#include "riding/bikeController.h"

namespace {

using namespace brio;

struct LevelRide {
  World world{makeMemorySettings(), BRIO_CONTENT_DIR};
  FrameLoop loop{world};
  UiSystem ui{world};
  BulletPhysics physics{world};

  LevelRide() {
    registerAllTypes(Registry::instance());
    Brio::RetryCountLeft = 0;
    bikeController::instance = {};
    world.addSystem(&ui);
    world.setService<Ui>(&ui);
    world.addSystem(&physics);
    world.scenes().load("AirportLevel_1");
    seconds(0.02f);
    Scene& level = world.scenes().active();
    InputController* input = level.findObjectOfType<InputController>();
    if (!input) input = level.create("Input").add<InputController>();
    input->OnUpwardKeyPress();
    seconds(1);
    BrioEvents::OnGameStart.raise(Sender(), {});
  }
  ~LevelRide() {
    world.removeSystem(&physics);
    world.removeSystem(&ui);
    world.setService<Ui>(nullptr);
  }
  void seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 50 + 0.5f); ++i) loop.tick(Time::kFixedStep);
  }
  float bikeX() const { return bikeController::instance ? bikeController::instance->transform().position().x : 0; }
};

void BM_RideAirportLevel1(benchmark::State& state) {
  auto ride = std::make_unique<LevelRide>();
  for (auto _ : state) {
    ride->seconds(1);
    // Start again before the finish, which stops the bike.
    if (ride->bikeX() > 200) {
      state.PauseTiming();
      ride = std::make_unique<LevelRide>();
      state.ResumeTiming();
    }
  }
  state.counters["bike_x"] = ride->bikeX();
  state.counters["sim_s_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RideAirportLevel1)->Unit(benchmark::kMillisecond);

}  // namespace
