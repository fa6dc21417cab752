#pragma once
// The one place that picks which backend stands behind each service of a world: headless ones
// for --headless, the SDL window with its OpenGL renderer and input otherwise.
#include <memory>
#include <string>
#include <vector>

#include "app/options.h"
#include "engine/runtime/frame_loop.h"
#include "platform/audio.h"
#include "platform/world.h"

namespace brio {

class SdlWindow;
class SdlInput;

// Owns the backends of one world; they are detached from the world when this is destroyed.
class Backends {
 public:
  Backends(World& world, const Options& options, const std::string& contentDir, const std::string& dataDir);
  ~Backends();
  Backends(const Backends&) = delete;
  Backends& operator=(const Backends&) = delete;

  // Empty when every backend started; otherwise why the window could not open.
  const std::string& error() const { return error_; }
  // The window's events; null in headless runs.
  InputSource* windowInput() const;

 private:
  World& world_;
  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<SdlInput> input_;
  std::vector<std::unique_ptr<WorldSystem>> systems_;
  std::string error_;
  std::unique_ptr<Audio> audio_;  // null: the game runs silently
};

}  // namespace brio
