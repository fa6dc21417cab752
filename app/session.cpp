/*
 * Builds a playable session from the command's options and tears it down again. Script and replay
 * files are read first, so a bad one is refused before any world exists; then come the types, the
 * settings store, the world, its backends, the first level and finally the loop with its input.
 * The session owns all of these, and they refer to one another, so the order of building and of
 * destruction matters. A replay takes the place of the chosen scene and of the timed headless run.
 */
#include "app/session.h"

#include <cstdio>
#include <stdexcept>

#include "app/data_dir.h"
#include "app/register.h"
#include "core/SaveValueRules.h"
#include "engine/settings/open_settings.h"
#include "platform/describe.h"
#include "platform/scenes.h"
#include "platform/text.h"

namespace brio {

namespace {
// These stand in for options that are not positive: with seconds 0 and fps 30, a headless run is
// asked for 10 seconds at 30 frames each.
constexpr double kHeadlessSeconds = 10;
constexpr int kHeadlessFps = 60;
// A file's path and what is wrong with it; anything longer is cut.
constexpr size_t kLongestMessage = 400;

std::unique_ptr<Settings> openStore(const std::string& dir) {
  // With no folder to save in, the game still runs, on settings held in memory.
  if (dir.empty()) {
    log::error("no data directory (HOME and XDG_DATA_HOME are unset): progress will not be saved this time");
    return makeMemorySettings();
  }
  auto store = openSqliteSettings(dir, saveValueProblem);
  if (!store->openNotice().empty()) log::info(store->openNotice());
  return store;
}
}  // namespace

// Window events first, then the script's commands, so that a scripted windowed run can still
// be closed.
class Session::BothSources final : public InputSource {
 public:
  // Neither source is owned; the session keeps both the script and the window's backends alive
  // while the loop feeds from here.
  BothSources(InputSource& first, InputSource& second) : first_(first), second_(second) {}
  void feed(Input& input, double realTime) override {
    first_.feed(input, realTime);
    second_.feed(input, realTime);
  }

 private:
  InputSource& first_;
  InputSource& second_;
};

// Status becomes 2 for an unreadable script or replay, 1 when a later stage fails and 0 on
// success.
std::unique_ptr<Session> Session::start(const Options& o, int& status) {
  std::unique_ptr<Session> s(new Session);
  s->options_ = o;
  if (!o.inputFile.empty()) {
    try {
      s->script_ = std::make_unique<InputScript>(InputScript::load(o.inputFile));
    } catch (const std::runtime_error& e) {
      std::fprintf(stderr, "brio-trials: bad input script: %s\n", e.what());
      status = 2;
      return nullptr;
    }
  }
  std::optional<Replay> replay;
  if (!o.replayFile.empty()) {
    std::string error;
    replay = ReplayRun::read(o.replayFile, error);
    if (!replay) {
      std::fprintf(stderr, "brio-trials: %s\n", text::printable(error, kLongestMessage).c_str());
      status = 2;
      return nullptr;
    }
  }
  registerAllTypes(Registry::instance());
  std::string dataDir = o.dataDir.empty() ? defaultDataDir() : o.dataDir;
  std::string contentDir = o.contentDir.empty() ? std::string(BRIO_CONTENT_DIR) : o.contentDir;
  // A replay rides on a store of its own: re-simulating a finish must not pay the player again.
  std::unique_ptr<Settings> store = replay ? makeMemorySettings() : openStore(dataDir);
  // The bike and upgrades must be in the store before it is moved into the world below.
  if (replay) ReplayRun::prepareStore(*store, *replay);
  s->world_ = std::make_unique<EngineWorld>(std::move(store), contentDir);
  EngineWorld& world = *s->world_;
  BackendProfile profile = profileFor(o, contentDir, dataDir);
  // The store's lock decides for every file: a copy that does not hold it writes nothing there.
  profile.writeFiles = world.settings().ownsDataFolder();
  s->backends_ = std::make_unique<Backends>(world, profile);
  // Set once for the early returns that follow; it stays 1 until the session is complete.
  status = 1;
  if (!s->backends_->error().empty()) {
    std::fprintf(stderr, "brio-trials: %s (try --headless)\n", s->backends_->error().c_str());
    return nullptr;
  }
  const auto& scenes = world.scenes().buildList();
  if (scenes.empty()) {
    std::fprintf(stderr, "brio-trials: the build list is empty or unreadable\n");
    return nullptr;
  }
  std::string scene = o.scene.empty() ? scenes.front() : o.scene;
  if (replay) {
    s->replay_ = std::make_unique<ReplayRun>(world, std::move(*replay));
    std::string error;
    if (!s->replay_->begin(error)) {
      std::fprintf(stderr, "brio-trials: %s\n", error.c_str());
      return nullptr;
    }
  } else if (!world.scenes().load(scene)) {
    std::fprintf(stderr, "brio-trials: scene \"%s\" could not be loaded (see the error above)\n",
                 text::printable(scene).c_str());
    return nullptr;
  }
  s->loop_ = std::make_unique<FrameLoop>(world);
  // The script alone feeds the loop when there is no window, a window alone when there is no
  // script. With neither, the loop is given null.
  InputSource* input = s->script_.get();
  if (InputSource* window = s->backends_->windowInput()) {
    input = window;
    if (s->script_) {
      s->both_ = std::make_unique<BothSources>(*window, *s->script_);
      input = s->both_.get();
    }
  }
  s->loop_->setInputSource(input);
  status = 0;
  return s;
}

Session::~Session() {
  // The loop and the backends go before the world they serve.
  replay_.reset();
  loop_.reset();
  backends_.reset();
  world_.reset();
}

void Session::runHeadless() {
  std::string replayed;
  if (replay_) {
    // The replay's findings are held back so that they print after the general report.
    replayed = replay_->play(*loop_);
  } else {
    loop_->run(options_.seconds > 0 ? options_.seconds : kHeadlessSeconds, options_.fps > 0 ? options_.fps : kHeadlessFps);
  }
  std::fputs(headlessReport(*world_, events_).c_str(), stdout);
  std::fputs(replayed.c_str(), stdout);
}

}  // namespace brio
