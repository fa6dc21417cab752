#include "app/backends.h"

namespace brio {

Backends::Backends(World& world, const Options&) : world_(world) {
  for (auto& s : systems_) world_.addSystem(s.get());
}

Backends::~Backends() {
  for (auto& s : systems_) world_.removeSystem(s.get());
}

}  // namespace brio
