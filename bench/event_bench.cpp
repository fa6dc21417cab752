// Cost of one bus raise with a typical crowd of listeners (OnGameStart has a handful in a level).
#include <benchmark/benchmark.h>

#include <array>

#include "core/BrioEvents.h"

namespace {

struct Counter {
  void OnGameStart(const brio::Sender&, const brio::EventArgs&) { ++calls; }
  long calls = 0;
};

void BM_RaiseWithTenSubscribers(benchmark::State& state) {
  std::array<Counter, 10> counters;
  for (Counter& c : counters) brio::BrioEvents::OnGameStart.subscribe(&c, &Counter::OnGameStart);
  for (auto _ : state) {
    brio::BrioEvents::OnGameStart.raise(brio::Sender{}, brio::EventArgs{});
    benchmark::DoNotOptimize(counters.data());
  }
  for (Counter& c : counters) brio::BrioEvents::OnGameStart.unsubscribe(&c, &Counter::OnGameStart);
  state.SetItemsProcessed(state.iterations() * static_cast<long>(counters.size()));
}
BENCHMARK(BM_RaiseWithTenSubscribers);

}  // namespace
