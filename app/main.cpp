// brio-trials: reads the command line, starts the game and runs its loop: headless, in a desktop
// window, or on the browser's animation frames.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "app/browser.h"
#include "app/options.h"
#include "app/session.h"
#include "engine/gl/gl_renderer.h"
#include "platform/log.h"
#include "platform/text.h"

using namespace brio;

namespace {

// Ticks with the real frame time until the game quits (or `seconds` pass, or the first frame of
// `untilScene` has run). Frames are paced to `fps` per second, else to the device's target rate,
// else to the default rate; vsync, when the display has it, paces them no faster than that anyway.
// The 3D scene's render scale follows the frames' work time against that pace, unless
// `renderScale` fixes it.
void runWindowed(Session& session, double seconds, int fps, const std::string& untilScene, double renderScale) {
  using Clock = std::chrono::steady_clock;
  EngineWorld& world = session.world();
  GlRenderer* renderer = session.backends().glRenderer();
  auto last = Clock::now();
  float dt = 1.0f / 60;
  while (!world.device().quitRequested()) {
    auto frameStart = Clock::now();
    if (renderer && renderScale > 0) renderer->renderScale().set(static_cast<float>(renderScale));
    // A scene switch happens at the end of a tick: a tick that begins in the scene is one of its frames.
    const bool inScene = !untilScene.empty() && world.scenes().activeName() == untilScene;
    session.loop().tick(dt);
    if (seconds > 0 && world.time().realTime() >= seconds) break;
    if (inScene) break;
    int target = world.device().targetFrameRate();
    int cap = fps > 0 ? fps : target > 0 ? target : kDefaultWindowFps;
    if (renderer && renderScale <= 0) {
      RenderScale& scale = renderer->renderScale();
      const float before = scale.value();
      scale.adapt(std::chrono::duration<double>(Clock::now() - frameStart).count(), 1.0 / cap);
      if (scale.value() != before) log::debug("render scale " + text::fromFloat(scale.value()));
    }
    std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / cap)));
    auto now = Clock::now();
    dt = std::chrono::duration<float>(now - last).count();
    last = now;
  }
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
  if (inBrowser()) return runInBrowser(o);
  int status = 0;
  std::unique_ptr<Session> session = Session::start(o, status);
  if (!session) return status;
  if (o.headless) {
    session->runHeadless();
  } else {
    runWindowed(*session, o.seconds, o.fps, o.untilScene, o.renderScale);
  }
  return 0;
}
