// brio-trials: reads the command line, builds the world with its backends and runs the loop.
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/backends.h"
#include "app/data_dir.h"
#include "app/headless_report.h"
#include "app/options.h"
#include "core/register.h"
#include "engine/runtime/frame_loop.h"
#include "engine/runtime/input_script.h"
#include "platform/describe.h"
#include "platform/scenes.h"
#include "platform/settings.h"

using namespace brio;

namespace {
constexpr double kHeadlessSeconds = 10;
constexpr int kHeadlessFps = 60;

std::unique_ptr<Settings> openStore(const Options& o) {
  std::string dir = o.dataDir.empty() ? defaultDataDir() : o.dataDir;
  if (dir.empty()) {
    log::error("no data directory (HOME and XDG_DATA_HOME are unset): progress will not be saved this time");
    return makeMemorySettings();
  }
  auto store = openSqliteSettings(dir);
  if (!store->openNotice().empty()) log::info(store->openNotice());
  return store;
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
  World world(openStore(o), o.contentDir.empty() ? std::string(BRIO_CONTENT_DIR) : o.contentDir);
  Backends backends(world, o);
  if (!o.headless) log::info("the window is not available yet; running headlessly");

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
