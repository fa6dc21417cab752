// The most colliders a file may place (4096), loaded and handed to Bullet in its first physics
// step: as crates all at one spot and as crates spread along a course. Target: under 1 s each.
#include <benchmark/benchmark.h>

#include <string>

#include "fixture/headless_world.h"

namespace brio {
namespace {

// 2048 copies of a template with two box colliders, as a crate has.
std::string crowdedScene(float spacing) {
  std::string objects;
  for (int k = 1; k <= 2048; ++k) {
    if (k > 1) objects += ", ";
    objects += R"({"id": )" + std::to_string(k) + R"(, "template": "Crate", "transform": {"position": [)" +
               std::to_string(spacing * static_cast<float>(k)) + ", 0, 0]}}";
  }
  return R"({"objects": [)" + objects + "]}";
}

void BM_LoadMostColliders(benchmark::State& state) {
  test::HeadlessWorld h({"Crowd"}, test::headlessProfile(true));
  h.writeTemplate("Crate", R"({"objects": [{"id": 1, "name": "Crate", "components": [{"type": "BoxCollider"}]},
      {"id": 2, "name": "Solid", "parent": 1, "components": [{"type": "BoxCollider"}]}]})");
  h.writeScene("Crowd", crowdedScene(static_cast<float>(state.range(0))));
  for (auto _ : state) {
    if (!h.load("Crowd")) return state.SkipWithError("the scene was refused");
    h.frames(1);
  }
}
BENCHMARK(BM_LoadMostColliders)->ArgName("spacing_m")->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brio
