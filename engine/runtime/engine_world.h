#pragma once
// The engine's side of a world: building it, wiring its backends in as services and frame-loop
// systems, and the scheduler behind delayed calls and routines. Only the app's backends, the
// engine and tests see this; game code sees platform/world.h.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/device_backend.h"
#include "platform/world.h"

namespace brio {

class Camera;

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
  // The application went to the background (true) or came back (false); see application_focus.h.
  virtual void applicationPaused(bool /*paused*/) {}
};

class EngineWorld final : public World {
 public:
  // The world keeps the settings store it is given; `contentDir` holds scenes and templates.
  EngineWorld(std::unique_ptr<Settings> settings, std::string contentDir);
  ~EngineWorld() override;

  // Every world is an engine world; engine code reached through a World& comes back here.
  static EngineWorld& of(World& world) { return static_cast<EngineWorld&>(world); }

  DeviceBackend& device() { return static_cast<DeviceBackend&>(*device_); }
  Scheduler& scheduler() { return *scheduler_; }

  // Services a backend provides (physics, audio, rendering, UI, adverts), found by their
  // platform interface; null until a backend sets one. The world does not own them.
  template <class S>
  S* service() const {
    return find<S>();
  }
  template <class S>
  void setService(S* service) {
    services_[std::type_index(typeid(S))] = service;
  }

  // Systems run in the order they were added; the world does not own them.
  void addSystem(WorldSystem* system) { systems_.push_back(system); }
  void removeSystem(WorldSystem* system);
  const std::vector<WorldSystem*>& systems() const { return systems_; }

  // The live cameras (enabled, on objects active in the running scene), in the order they came
  // alive; the renderers draw them by depth.
  std::vector<Camera*>& cameras() { return cameras_; }

 private:
  std::vector<WorldSystem*> systems_;
  std::vector<Camera*> cameras_;
};

}  // namespace brio
