// Cost of starting a one-shot through an audio source on the OpenAL Soft backend, on its null
// output driver so that the run is silent and needs no sound card. Mixing happens on OpenAL's
// own thread; this measures only the start.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <memory>

#include "engine/runtime/engine_world.h"
#include "engine/settings/open_settings.h"
#include "engine/audio/openal_audio.h"
#include "platform/audio.h"
#include "platform/scene.h"
#include "platform/world.h"

namespace {

using namespace brio;

// A world with one scene object carrying a source; OpenAL reads its driver list once, before
// the first device opens.
struct Stage {
  Stage() {
    ::setenv("ALSOFT_DRIVERS", "null", 1);
    audio = openOpenAlAudio();
    world.setService<Audio>(audio.get());
    SceneObject& pool = scene.create("Pool");
    source = pool.add<AudioSource>();
    scene.start();
    loadClip(world, kClick);
    loadClip(world, kCoin);
  }
  ~Stage() { world.setService<Audio>(nullptr); }

  static inline const AssetRef kClick{"audio", "Click"};
  static inline const AssetRef kCoin{"audio", "Coin"};
  EngineWorld world{makeMemorySettings(), BRIO_CONTENT_DIR};
  std::unique_ptr<Audio> audio;
  Scene scene{world, "Bench", 0};
  AudioSource* source = nullptr;
};

Stage& stage() {
  static Stage s;
  return s;
}

// Starts alternate between two clips; once every voice sounds, each start takes over the
// oldest voice, which is the dearest case.
void BM_StartOneShot(benchmark::State& state) {
  Stage& s = stage();
  if (!s.audio) {
    state.SkipWithError("OpenAL's null driver did not open");
    return;
  }
  bool flip = false;
  for (auto _ : state) {
    s.source->playOneShot(flip ? Stage::kClick : Stage::kCoin, 0.8f);
    flip = !flip;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StartOneShot);

// The same with a free voice every time: the source is stopped every 16 starts, outside the
// timing.
void BM_StartOneShotOnFreeVoice(benchmark::State& state) {
  Stage& s = stage();
  if (!s.audio) {
    state.SkipWithError("OpenAL's null driver did not open");
    return;
  }
  int n = 0;
  for (auto _ : state) {
    s.source->playOneShot(Stage::kClick, 0.8f);
    if (++n % 16 == 0) {
      state.PauseTiming();
      s.source->stop();
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StartOneShotOnFreeVoice);

}  // namespace
