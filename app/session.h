#pragma once
// One run of the game: the world with its backends, the first scene loaded, and the frame loop
// fed by the window (and the input script, when there is one). main() drives it on the desktop,
// the browser's animation frames in the browser.
#include <memory>
#include <string>

#include "app/backends.h"
#include "app/headless_report.h"
#include "app/options.h"
#include "app/replay_run.h"
#include "engine/runtime/engine_world.h"
#include "engine/runtime/frame_loop.h"
#include "engine/runtime/input_script.h"

namespace brio {

class Session {
 public:
  // Null, with the message printed and `status` set to the exit status, when the game cannot
  // start (a bad input script, no window, an unreadable build list or first scene).
  static std::unique_ptr<Session> start(const Options& options, int& status);
  ~Session();

  EngineWorld& world() { return *world_; }
  FrameLoop& loop() { return *loop_; }
  Backends& backends() { return *backends_; }
  // A headless run for the options' span (or a replay's frames), then its report on standard output.
  void runHeadless();

 private:
  Session() = default;
  class BothSources;

  Options options_;
  std::unique_ptr<InputScript> script_;
  std::unique_ptr<EngineWorld> world_;
  std::unique_ptr<Backends> backends_;
  std::unique_ptr<BothSources> both_;
  std::unique_ptr<FrameLoop> loop_;
  std::unique_ptr<ReplayRun> replay_;
  EventTally events_;
};

// The window's pace when neither --fps nor the game sets one: vsync may be missing (software
// renderers, offscreen drivers), and an unpaced loop burns a core for frames nobody sees.
inline constexpr int kDefaultWindowFps = 60;

}  // namespace brio
