#pragma once
// A world is one running game: its clocks, services, the active scene and the template library.
// Behaviours reach every service through their world; a process may hold several worlds.
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/device.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/settings.h"
#include "platform/time.h"

namespace brio {

class Scenes;
class Templates;
class Scheduler;

// A backend that takes part in the frame loop (physics, UI, audio, rendering). Each hook is
// called at its place in the tick; see engine/runtime/frame_loop.h.
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  // Around the frame's fixed steps (also when there are none): `fraction` is how far the frame's
  // time has gone past the last step, 0..1, for showing moving bodies in between two steps.
  virtual void beforePhysicsSteps() {}
  virtual void afterPhysicsSteps(float /*fraction*/) {}
  // One fixed step of the simulation, after the behaviours' onPhysicsStep, with its contacts.
  virtual void physicsStep(float) {}
  // Pointer events hit-tested and delivered to widgets and pointer handlers.
  virtual void deliverUiEvents() {}
  // Animation on unscaled time (UI cross-fades).
  virtual void animate(float) {}
  virtual void render() {}
  // After deferred destroys, before a scene switch.
  virtual void endFrame() {}
};

class World {
 public:
  // The world keeps the settings store it is given; `contentDir` holds scenes and templates.
  World(std::unique_ptr<Settings> settings, std::string contentDir);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Time& time() { return time_; }
  Input& input() { return input_; }
  Device& device() { return device_; }
  Settings& settings() { return *settings_; }
  Random& random() { return random_; }
  Scenes& scenes() { return *scenes_; }
  Templates& templates() { return *templates_; }
  Scheduler& scheduler() { return *scheduler_; }

  // Services a backend provides (physics, audio, rendering, UI, adverts), found by their
  // platform interface; null until the app sets one. The world does not own them.
  template <class S>
  S* service() const {
    auto it = services_.find(std::type_index(typeid(S)));
    return it == services_.end() ? nullptr : static_cast<S*>(it->second);
  }
  template <class S>
  void setService(S* service) {
    services_[std::type_index(typeid(S))] = service;
  }

  // Systems run in the order they were added; the world does not own them.
  void addSystem(WorldSystem* system) { systems_.push_back(system); }
  void removeSystem(WorldSystem* system);
  const std::vector<WorldSystem*>& systems() const { return systems_; }

 private:
  Time time_;
  Input input_;
  Device device_;
  std::unique_ptr<Settings> settings_;
  Random random_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<Templates> templates_;
  std::unique_ptr<Scenes> scenes_;
  std::vector<WorldSystem*> systems_;
  std::unordered_map<std::type_index, void*> services_;
};

}  // namespace brio
