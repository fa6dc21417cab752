#pragma once
// Scene objects and the scene that owns them. See component.h for components and behaviours,
// transform.h for poses. Template objects live in a scene of their own that never runs.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/component.h"
#include "platform/describe.h"
#include "platform/ref.h"
#include "platform/transform.h"

namespace brio {

class Scene;
class World;

class SceneObject {
 public:
  SceneObject(Scene& scene, std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  // True when the tag contains `part` (tags are matched by substring).
  bool tagContains(std::string_view part) const { return tag_.find(part) != std::string::npos; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  // Hooks of the affected behaviours run at once, depth first.
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }
  World& world() const;
  // Counted up each time the object leaves the active hierarchy; routines use it to stop.
  uint64_t deactivationCount() const { return deactivations_; }
  bool destroyed() const { return !anchor_->alive; }
  const std::shared_ptr<Anchor>& anchor() const { return anchor_; }

  template <class T>
  T* get() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> getAll() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) out.push_back(t);
    }
    return out;
  }
  // This object first, then its descendants depth first; inactive ones only when asked.
  template <class T>
  T* getInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    visit(includeInactive, [&](SceneObject& o) {
      if (!found) found = o.get<T>();
    });
    return found;
  }
  template <class T>
  std::vector<T*> getAllInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    visit(includeInactive, [&](SceneObject& o) {
      for (T* t : o.getAll<T>()) out.push_back(t);
    });
    return out;
  }
  template <class T>
  T* getInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
      if (T* c = t->object().get<T>()) return c;
    }
    return nullptr;
  }

  template <class T>
  T* add() {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>();
    T* raw = owned.get();
    attach(std::move(owned));
    return raw;
  }
  Component* add(std::unique_ptr<Component> component) { return attach(std::move(component)); }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  const std::vector<Behaviour*>& behaviours() const { return behaviours_; }

  // Calls the described method `method` on every behaviour of this object that has one
  // (broadcast: of its active descendants too). No receiver is required.
  void sendMessage(std::string_view method, const MethodArg& arg = {});
  void broadcastMessage(std::string_view method, const MethodArg& arg = {});

  // Calls fn on this object and its descendants, depth first.
  void visit(bool includeInactive, const std::function<void(SceneObject&)>& fn) const;

 private:
  friend class Scene;
  friend struct Lifecycle;
  Component* attach(std::unique_ptr<Component> component);

  Scene* scene_;
  std::string name_;
  std::string tag_;
  bool activeSelf_ = true;
  bool hierarchyActive_ = false;  // what the hooks last saw
  uint64_t deactivations_ = 0;
  Transform transform_{*this};
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<Behaviour*> behaviours_;
  std::shared_ptr<Anchor> anchor_ = std::make_shared<Anchor>();
};

// Owns the objects of one loaded scene (or of the template library). Objects are kept in
// creation order, which is the order hooks run in.
class Scene {
 public:
  Scene(World& world, std::string name, int buildIndex, bool runs = true);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  World& world() const { return *world_; }
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  // A scene that does not run (the template library) never calls hooks.
  bool runs() const { return runs_ && started_; }
  // True while a copy or a file is being built; hooks wait until it is complete.
  bool suspended() const { return building_ > 0; }

  // New objects are active and at the root; hooks run once the object is complete, so create
  // the whole hierarchy before calling start() on a freshly loaded scene.
  SceneObject& create(std::string name);
  // Runs the creation and activation hooks of every object active in the hierarchy, in order.
  void start();

  // Deep copy of `original` (from this or another scene) with its components and children; refs
  // inside the copy point into the copy. The copy's hooks run before this returns.
  SceneObject& instantiate(const SceneObject& original, Transform* parent = nullptr);
  SceneObject& instantiate(const SceneObject& original, Vec3 position, Quat rotation);

  // Deferred to the end of the frame; children go with their parent.
  void destroy(SceneObject& object);
  void destroy(Component& component);
  // Runs the deferred destroys; called by the frame loop.
  void flushDestroyed();

  // Drops every object after the first `keep` at once (a file that failed to load halfway).
  void discardAfter(size_t keep);

  const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }
  std::vector<SceneObject*> roots() const;

  // Active objects only, like every find; a destroyed object is never found.
  SceneObject* find(std::string_view name) const;
  SceneObject* findWithTag(std::string_view tag) const;
  std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
  template <class T>
  T* findObjectOfType() const {
    for (const auto& o : objects_) {
      if (o->destroyed() || !o->activeInHierarchy()) continue;
      if (T* t = o->get<T>()) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> findObjectsOfType() const {
    std::vector<T*> out;
    for (const auto& o : objects_) {
      if (o->destroyed() || !o->activeInHierarchy()) continue;
      for (T* t : o->getAll<T>()) out.push_back(t);
    }
    return out;
  }

 private:
  friend class SceneObject;
  friend struct Lifecycle;
  void erase(SceneObject& object);
  World* world_;
  std::string name_;
  int buildIndex_;
  bool runs_;
  bool started_ = false;
  int building_ = 0;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<Ref<SceneObject>> pendingObjects_;
  std::vector<Ref<Component>> pendingComponents_;
};

}  // namespace brio
