#include "platform/world.h"

#include <algorithm>

#include "engine/runtime/scheduler.h"
#include "platform/scenes.h"
#include "platform/templates.h"

namespace brio {

World::World(std::unique_ptr<Settings> settings, std::string contentDir)
    : settings_(std::move(settings)),
      scheduler_(std::make_unique<Scheduler>(time_)),
      templates_(std::make_unique<Templates>(*this, contentDir + "/templates")),
      scenes_(std::make_unique<Scenes>(*this, contentDir)) {}

World::~World() {
  // Objects go first, while the services their hooks use still exist.
  scenes_->unloadActive();
  scenes_.reset();
  templates_.reset();
  scheduler_.reset();
}

void World::removeSystem(WorldSystem* system) {
  systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

}  // namespace brio
