#pragma once
// A world is one running game: its clocks, services, the active scene and the template library.
// Behaviours reach every service through their world; a process may hold several worlds. The
// engine builds worlds and wires their backends (engine/runtime/engine_world.h); game code only
// reads what is here.
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "platform/device.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/settings.h"
#include "platform/time.h"

namespace brio {

class Ads;
class Audio;
class ContentFiles;
class Physics;
class Rendering;
class Scenes;
class Scheduler;
class Storage;
class Templates;
class Ui;

class World {
 public:
  virtual ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Time& time() { return time_; }
  Input& input() { return input_; }
  Device& device() { return *device_; }
  Settings& settings() { return *settings_; }
  Random& random() { return random_; }
  Scenes& scenes() { return *scenes_; }
  Templates& templates() { return *templates_; }

  // The backends' services. Every world a game runs in has all of them (headless runs and tests
  // get the do-nothing or recording twins), so game code never checks for one.
  Ui& ui() const;
  Rendering& rendering() const;
  Audio& audio() const;
  Ads& ads() const;
  // The game's own files in the data folder (in memory when the run has none).
  Storage& storage() const;
  const ContentFiles& contentFiles() const;
  // The simulation; null in a world that does not step physics (tests of rules alone).
  Physics* physics() const;

 protected:
  World(std::unique_ptr<Settings> settings, std::string contentDir);
  // A behaviour's delayed calls and routines go to the scheduler of its world.
  friend class Behaviour;

  template <class S>
  S* find() const {
    auto it = services_.find(std::type_index(typeid(S)));
    return it == services_.end() ? nullptr : static_cast<S*>(it->second);
  }

  Time time_;
  Input input_;
  std::unique_ptr<Device> device_;
  std::unique_ptr<Settings> settings_;
  Random random_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<Templates> templates_;
  std::unique_ptr<Scenes> scenes_;
  std::unordered_map<std::type_index, void*> services_;
};

}  // namespace brio
