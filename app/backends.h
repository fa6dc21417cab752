#pragma once
// The one place that picks which backend stands behind each service of a world.
#include <memory>
#include <vector>

#include "app/options.h"
#include "platform/audio.h"
#include "platform/world.h"

namespace brio {

// Owns the backends of one world; they are detached from the world when this is destroyed.
class Backends {
 public:
  Backends(World& world, const Options& options);
  ~Backends();
  Backends(const Backends&) = delete;
  Backends& operator=(const Backends&) = delete;

 private:
  World& world_;
  std::vector<std::unique_ptr<WorldSystem>> systems_;
  std::unique_ptr<Audio> audio_;  // null: the game runs silently
};

}  // namespace brio
