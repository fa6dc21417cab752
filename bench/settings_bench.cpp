// Cost of the settings store: a durable SQLite set, and gets from both stores.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "engine/runtime/engine_world.h"
#include "engine/settings/open_settings.h"
#include "platform/settings.h"

namespace {

class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "brio-bench-XXXXXX").string();
    // mkdtemp writes the final name over the X's in place, hence the mutable buffer; path_ stays
    // empty if it fails.
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchDir() {
    // The error_code overload reports a failed removal without throwing, which a destructor must
    // not do.
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// A store holding as many keys as a well-played save does.
void fill(brio::Settings& store) {
  for (int n = 0; n < 200; ++n) store.setInt("level." + std::to_string(n) + ".stars", n % 4);
}

void BM_SqliteSetInt(benchmark::State& state) {
  ScratchDir dir;
  // Declared after dir, so the store is destroyed first and the directory is removed only
  // afterwards.
  auto store = brio::openSqliteSettings(dir.path());
  int32_t value = 0;
  // The value changes on each pass, so no set repeats what is already stored.
  for (auto _ : state) store->setInt("level.42.best", ++value);
}
BENCHMARK(BM_SqliteSetInt)->Unit(benchmark::kMicrosecond);

void getInt(benchmark::State& state, brio::Settings& store) {
  fill(store);
  // fill gave this key 117 % 4 = 1, so the lookup is timed on a key that was set, not on the
  // fallback.
  for (auto _ : state) benchmark::DoNotOptimize(store.getInt("level.117.stars", -1));
}

void BM_SqliteGetInt(benchmark::State& state) {
  ScratchDir dir;
  auto store = brio::openSqliteSettings(dir.path());
  getInt(state, *store);
}
BENCHMARK(BM_SqliteGetInt)->Unit(benchmark::kMicrosecond);

void BM_MemoryGetInt(benchmark::State& state) {
  auto store = brio::makeMemorySettings();
  getInt(state, *store);
}
BENCHMARK(BM_MemoryGetInt)->Unit(benchmark::kMicrosecond);

}  // namespace
