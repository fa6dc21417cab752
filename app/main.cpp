// brio-trials: reads the command line, builds the world with its backends and runs the loop.
#include <chrono>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/backends.h"
#include "app/data_dir.h"
#include "app/headless_report.h"
#include "app/options.h"
#include "app/register.h"
#include "engine/runtime/engine_world.h"
#include "engine/runtime/frame_loop.h"
#include "engine/runtime/input_script.h"
#include "engine/settings/open_settings.h"
#include "platform/describe.h"
#include "platform/scenes.h"

using namespace brio;

namespace {
constexpr double kHeadlessSeconds = 10;
constexpr int kHeadlessFps = 60;
// The window's pace when neither --fps nor the game sets one: vsync may be missing (software
// renderers, offscreen drivers), and an unpaced loop burns a core for frames nobody sees.
constexpr int kDefaultWindowFps = 60;

std::unique_ptr<Settings> openStore(const std::string& dir) {
  if (dir.empty()) {
    log::error("no data directory (HOME and XDG_DATA_HOME are unset): progress will not be saved this time");
    return makeMemorySettings();
  }
  auto store = openSqliteSettings(dir);
  if (!store->openNotice().empty()) log::info(store->openNotice());
  return store;
}

// Window events first, then the script's commands, so that a scripted windowed run can still
// be closed.
class BothSources final : public InputSource {
 public:
  BothSources(InputSource& first, InputSource& second) : first_(first), second_(second) {}
  void feed(Input& input, double realTime) override {
    first_.feed(input, realTime);
    second_.feed(input, realTime);
  }

 private:
  InputSource& first_;
  InputSource& second_;
};

// Ticks with the real frame time until the game quits (or `seconds` pass). Frames are paced to
// `fps` per second, else to the device's target rate, else to the default rate; vsync, when the
// display has it, paces them no faster than that anyway.
void runWindowed(EngineWorld& world, FrameLoop& loop, double seconds, int fps) {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  float dt = 1.0f / 60;
  while (!world.device().quitRequested()) {
    auto frameStart = Clock::now();
    loop.tick(dt);
    if (seconds > 0 && world.time().realTime() >= seconds) break;
    int target = world.device().targetFrameRate();
    int cap = fps > 0 ? fps : target > 0 ? target : kDefaultWindowFps;
    std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / cap)));
    auto now = Clock::now();
    dt = std::chrono::duration<float>(now - last).count();
    last = now;
  }
}

int run(const Options& o) {
  std::unique_ptr<InputScript> script;
  if (!o.inputFile.empty()) {
    try {
      script = std::make_unique<InputScript>(InputScript::load(o.inputFile));
    } catch (const std::runtime_error& e) {
      std::fprintf(stderr, "brio-trials: bad input script: %s\n", e.what());
      return 2;
    }
  }
  registerAllTypes(Registry::instance());
  std::string dataDir = o.dataDir.empty() ? defaultDataDir() : o.dataDir;
  std::string contentDir = o.contentDir.empty() ? std::string(BRIO_CONTENT_DIR) : o.contentDir;
  EngineWorld world(openStore(dataDir), contentDir);
  Backends backends(world, profileFor(o, contentDir, dataDir));
  if (!backends.error().empty()) {
    std::fprintf(stderr, "brio-trials: %s (try --headless)\n", backends.error().c_str());
    return 1;
  }

  const auto& scenes = world.scenes().buildList();
  if (scenes.empty()) {
    std::fprintf(stderr, "brio-trials: the build list is empty or unreadable\n");
    return 1;
  }
  std::string scene = o.scene.empty() ? scenes.front() : o.scene;
  EventTally events;
  if (!world.scenes().load(scene)) {
    std::fprintf(stderr, "brio-trials: scene \"%s\" could not be loaded (see the error above)\n", scene.c_str());
    return 1;
  }
  FrameLoop loop(world);
  if (!o.headless) {
    InputSource& window = *backends.windowInput();
    std::unique_ptr<BothSources> both;
    if (script) both = std::make_unique<BothSources>(window, *script);
    loop.setInputSource(both ? static_cast<InputSource*>(both.get()) : &window);
    runWindowed(world, loop, o.seconds, o.fps);
    return 0;
  }
  if (script) loop.setInputSource(script.get());
  loop.run(o.seconds > 0 ? o.seconds : kHeadlessSeconds, o.fps > 0 ? o.fps : kHeadlessFps);
  std::fputs(headlessReport(world, events).c_str(), stdout);
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  ParsedOptions parsed = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.options) {
    std::fprintf(stderr, "%s\n", parsed.error.c_str());
    return 2;
  }
  const Options& o = *parsed.options;
  if (o.help) {
    std::fputs(usageText(), stdout);
    return 0;
  }
  log::setLevel(o.logLevel);
  return run(o);
}
