#include "app/backends.h"

#include "engine/physics/bullet_physics.h"

namespace brio {

Backends::Backends(World& world, const Options&) : world_(world) {
  // Physics is real in every run, headless ones too.
  systems_.push_back(std::make_unique<BulletPhysics>(world_));
  for (auto& s : systems_) world_.addSystem(s.get());
}

Backends::~Backends() {
  for (auto& s : systems_) world_.removeSystem(s.get());
}

}  // namespace brio
