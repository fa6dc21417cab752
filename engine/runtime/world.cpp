#include <algorithm>
#include <stdexcept>

#include "engine/runtime/engine_world.h"
#include "engine/scene/scheduler.h"
#include "platform/ads.h"
#include "platform/audio.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "platform/ui.h"
#include "platform/scenes.h"
#include "platform/storage.h"
#include "platform/templates.h"

namespace brio {

World::World(std::unique_ptr<Settings> settings, std::string contentDir)
    : device_(std::make_unique<DeviceBackend>()),
      settings_(std::move(settings)),
      scheduler_(std::make_unique<Scheduler>(time_)),
      templates_(std::make_unique<Templates>(*this, contentDir + "/templates")),
      scenes_(std::make_unique<Scenes>(*this, contentDir)) {}

World::~World() {
  scenes_.reset();
  templates_.reset();
  scheduler_.reset();
}

namespace {
// A world that lacks a service was wired wrongly; that is a fault of the wiring, not of the game.
template <class S>
S& required(S* service, const char* name) {
  if (!service) throw std::logic_error(std::string("this world has no ") + name + " service");
  return *service;
}
}  // namespace

Ui& World::ui() const { return required(find<Ui>(), "UI"); }
Rendering& World::rendering() const { return required(find<Rendering>(), "rendering"); }
Audio& World::audio() const { return required(find<Audio>(), "audio"); }
Ads& World::ads() const { return required(find<Ads>(), "adverts"); }
Storage& World::storage() const { return required(find<Storage>(), "file storage"); }
const ContentFiles& World::contentFiles() const { return required(find<ContentFiles>(), "content files"); }
Physics* World::physics() const { return find<Physics>(); }

EngineWorld::EngineWorld(std::unique_ptr<Settings> settings, std::string contentDir)
    : World(std::move(settings), std::move(contentDir)) {}

// Objects go first, while this is still an engine world and the services their hooks use exist.
EngineWorld::~EngineWorld() { scenes_->unloadActive(); }

void EngineWorld::removeSystem(WorldSystem* system) {
  systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

}  // namespace brio
