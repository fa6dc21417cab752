#include "app/backends.h"

#include "engine/ui/ui_system.h"

namespace brio {

Backends::Backends(World& world, const Options&) : world_(world) {
  auto ui = std::make_unique<UiSystem>(world);
  world_.setService<Ui>(ui.get());
  systems_.push_back(std::move(ui));
  for (auto& s : systems_) world_.addSystem(s.get());
}

Backends::~Backends() {
  for (auto& s : systems_) world_.removeSystem(s.get());
  world_.setService<Ui>(nullptr);
}

}  // namespace brio
