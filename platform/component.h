#pragma once
// Components belong to one scene object. Behaviour adds the per-frame hooks, delayed calls by
// name and routines. The engine calls the hooks; game code overrides them.
#include <memory>
#include <string>
#include <string_view>

#include "platform/describe.h"
#include "platform/ref.h"
#include "platform/routine.h"

namespace brio {

class SceneObject;
class Transform;
class World;
class Scheduler;
class Collider;
struct Collision;
struct PointerEvent;

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  SceneObject& object() const { return *object_; }
  Transform& transform() const;
  World& world() const;
  const std::string& name() const;

  // A disabled component keeps its state but gets no hooks; what "disabled" means for an
  // engine component (a silent audio source, a collider that touches nothing) is its own.
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // True between onActivate and onDeactivate: enabled, on an object active in the hierarchy.
  bool isActiveAndEnabled() const { return live_; }
  bool destroyed() const { return !anchor_->alive; }

  const std::shared_ptr<Anchor>& anchor() const { return anchor_; }

  static void describe(Describe<Component>&) {}

 protected:
  virtual void onCreate() {}
  virtual void onActivate() {}
  virtual void onDeactivate() {}
  virtual void onDestroy() {}

 private:
  friend class SceneObject;
  friend class Scene;
  friend struct Lifecycle;

  SceneObject* object_ = nullptr;
  std::shared_ptr<Anchor> anchor_ = std::make_shared<Anchor>();
  bool enabled_ = true;
  bool created_ = false;
  bool live_ = false;
};

// One hit-tested pointer event delivered to UI behaviours.
struct PointerEvent {
  int pointerId = 0;
  float x = 0, y = 0;  // canvas pixels
  float deltaX = 0, deltaY = 0;
};

class Behaviour : public Component {
 public:
  // Calls the described method `method` after `delay` seconds (0: on the next frame, even while
  // paused; positive: scaled time). Repeats every `period` seconds when repeating.
  void invoke(std::string_view method, float delay);
  void invokeRepeating(std::string_view method, float first, float period);
  void cancelInvoke(std::string_view method);
  void cancelInvoke();
  bool isInvoking(std::string_view method) const;

  // Runs the routine at once up to its first wait; it stops when this object is deactivated or
  // destroyed, or on stopAllRoutines.
  void startRoutine(Routine routine);
  void stopAllRoutines();

  bool started() const { return started_; }

  static void describe(Describe<Behaviour>&) {}

  virtual void onStart() {}
  virtual void onFrame() {}
  virtual void onPhysicsStep() {}
  virtual void onCollisionBegin(const Collision&) {}
  virtual void onCollisionStay(const Collision&) {}
  virtual void onCollisionEnd(const Collision&) {}
  virtual void onTriggerEnter(Collider&) {}
  virtual void onTriggerExit(Collider&) {}
  virtual void onPreCull() {}
  virtual void onPreRender() {}
  virtual void onGui() {}
  // The UI sends a pointer event to the first object up the hierarchy that overrides one of
  // these; the defaults tell it that they were not overridden.
  virtual void onPointerDown(const PointerEvent&);
  virtual void onPointerUp(const PointerEvent&);
  virtual void onSubmit();
  virtual void onDrag(const PointerEvent&);

 private:
  friend struct Lifecycle;
  Scheduler& scheduler() const;
  bool started_ = false;
};

}  // namespace brio
