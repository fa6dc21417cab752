/*
 * Owns the objects of one scene and carries out their creation, copying, lookup and removal. New
 * objects are appended to one list, and lookups walk it from the front. Destroy requests are only
 * queued; flushDestroyed later retires the components and frees the memory, so pointers stay
 * usable until then. Copying builds the whole tree first, then fills in fields, and only
 * afterwards refreshes the lifecycle of the result.
 */
#include "platform/scene.h"

#include <algorithm>
#include <unordered_map>

#include "engine/scene/lifecycle.h"
#include "platform/log.h"

namespace brio {

Scene::Scene(World& world, std::string name, int buildIndex, bool runs)
    : world_(&world), name_(std::move(name)), buildIndex_(buildIndex), runs_(runs) {}

Scene::~Scene() {
  // Unloading: every object is retired, roots in order, each depth first.
  for (SceneObject* root : roots()) {
    root->visit(true, [](SceneObject& o) {
      for (auto& c : o.components_) Lifecycle::retire(*c);
    });
  }
  // Emptied before any object is freed, so no child list names a freed transform during the
  // teardown.
  for (auto& o : objects_) o->transform_.children_.clear();
  objects_.clear();
}

SceneObject& Scene::create(std::string name) {
  objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
  SceneObject& o = *objects_.back();
  Lifecycle::refreshTree(o);
  return o;
}

void Scene::start() {
  if (started_) return;
  started_ = true;
  // Hooks may create objects and grow the list, so it is walked by index and its size is read
  // again each time; objects added meanwhile are reached too.
  for (size_t i = 0; i < objects_.size(); ++i) {
    SceneObject& o = *objects_[i];
    if (o.destroyed()) continue;
    // Recorded here so that a later refreshTree can recognise the first deactivation and count it.
    o.hierarchyActive_ = o.activeInHierarchy();
    for (size_t c = 0; c < o.components_.size(); ++c) Lifecycle::refresh(*o.components_[c]);
  }
}

std::vector<SceneObject*> Scene::roots() const {
  std::vector<SceneObject*> out;
  for (const auto& o : objects_) {
    if (!o->transform_.parent()) out.push_back(o.get());
  }
  return out;
}

namespace {

// Redirects references during a copy: a target inside the copied tree becomes its counterpart, and
// a target outside it is kept, so the copy shares it with the original.
class CopyMap final : public CopyContext {
 public:
  std::unordered_map<const SceneObject*, SceneObject*> objects;
  std::unordered_map<const Component*, Component*> components;

  Ref<SceneObject> remap(const Ref<SceneObject>& original) override {
    auto it = objects.find(original.get());
    return it == objects.end() ? original : Ref<SceneObject>(it->second);
  }
  Ref<Component> remap(const Ref<Component>& original) override {
    auto it = components.find(original.get());
    return it == components.end() ? original : Ref<Component>(it->second);
  }
};

}  // namespace

SceneObject& Scene::instantiate(const SceneObject& original, Transform* parent) {
  ++building_;
  CopyMap map;
  // Kept in visiting order for the second pass, which needs both maps complete: a field on the
  // first object may refer to a component on the last.
  std::vector<std::pair<const Component*, Component*>> pairs;
  SceneObject* root = nullptr;
  // Objects first, so that every reference inside the copy can be remapped.
  original.visit(true, [&](SceneObject& from) {
    SceneObject& to = create(from.name());
    if (!root) root = &to;
    to.tag_ = from.tag_;
    to.activeSelf_ = from.activeSelf_;
    to.transform_.localPosition_ = from.transform_.localPosition_;
    to.transform_.localRotation_ = from.transform_.localRotation_;
    to.transform_.localScale_ = from.transform_.localScale_;
    Transform* fromParent = from.transform_.parent();
    // A parent is visited before its children, so its copy is already in the map. The root's own
    // parent is not taken over; the caller's parent is set at the end.
    if (&from != &original && fromParent) {
      to.transform_.setParent(&map.objects.at(&fromParent->object())->transform_, false);
    }
    map.objects[&from] = &to;
    for (const auto& c : from.components_) {
      if (c->destroyed()) continue;
      const TypeInfo* info = Registry::instance().of(*c);
      if (!info || !info->create) {
        log::error("copy of \"" + original.name() + "\": component of an unregistered type on \"" + from.name() +
                   "\" was left out");
        continue;
      }
      std::unique_ptr<Component> made = info->create();
      // Written directly, before the component has an object, so no refresh is triggered.
      made->enabled_ = c->enabled_;
      Component* copy = to.attach(std::move(made));
      map.components[c.get()] = copy;
      pairs.emplace_back(c.get(), copy);
    }
  });
  root->name_ = original.name() + "(Clone)";
  for (auto& [from, to] : pairs) {
    const TypeInfo* info = Registry::instance().of(*from);
    for (const FieldInfo& f : info->fields) {
      // Each copied component came from a registered type, so the info found here is the one that
      // passed the check above.
      f.copy(static_cast<const void*>(from), static_cast<void*>(to), map);
    }
  }
  // The local pose is kept, so the copy sits relative to the new parent as the original sat
  // relative to its own.
  if (parent) root->transform_.setParent(parent, false);
  --building_;
  Lifecycle::refreshTree(*root);
  return *root;
}

SceneObject& Scene::instantiate(const SceneObject& original, Vec3 position, Quat rotation) {
  // The count nests: the inner call takes it from 1 to 2 and back to 1, and it falls to its
  // earlier value only once the world pose is set. The tree is then refreshed again.
  ++building_;
  SceneObject& copy = instantiate(original);
  copy.transform().setPositionAndRotation(position, rotation);
  --building_;
  Lifecycle::refreshTree(copy);
  return copy;
}

void Scene::destroy(SceneObject& object) {
  if (&object.scene() != this) {
    object.scene().destroy(object);
    return;
  }
  // Held as a Ref, so an object queued twice, or already erased along with its parent, tests false
  // at the flush and is skipped.
  pendingObjects_.emplace_back(&object);
}

void Scene::destroy(Component& component) { pendingComponents_.emplace_back(&component); }

void Scene::erase(SceneObject& object) {
  std::vector<SceneObject*> doomed;
  object.visit(true, [&](SceneObject& o) { doomed.push_back(&o); });
  // The hooks run while the whole subtree still exists and is linked. Only then is it detached,
  // marked dead and freed in one sweep, so an onDestroy may still reach its parent or children.
  for (SceneObject* o : doomed) {
    for (auto& c : o->components_) Lifecycle::retire(*c);
  }
  object.transform_.detach();
  for (SceneObject* o : doomed) o->anchor_->alive = false;
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                [](const std::unique_ptr<SceneObject>& o) { return o->destroyed(); }),
                 objects_.end());
}

void Scene::discardAfter(size_t keep) {
  // Removes from the back, newest first: with 5 objects and keep at 3, the fifth goes and then the
  // fourth.
  while (objects_.size() > keep) {
    SceneObject& last = *objects_.back();
    // A child that outlives this object must not keep a pointer to its transform.
    for (Transform* child : last.transform_.children()) child->parent_ = nullptr;
    last.transform_.children_.clear();
    for (auto& c : last.components_) Lifecycle::retire(*c);
    last.transform_.detach();
    objects_.pop_back();
  }
}

void Scene::flushDestroyed() {
  // Hooks run by a round may queue more destruction, so rounds repeat until both queues are empty.
  // Each round works on lists moved out of the members, which keeps new requests from disturbing
  // the loops.
  while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
    auto components = std::move(pendingComponents_);
    pendingComponents_.clear();
    for (const Ref<Component>& ref : components) {
      if (!ref) continue;
      Component& c = *ref;
      SceneObject& o = c.object();
      Lifecycle::retire(c);
      auto& bs = o.behaviours_;
      // The behaviour list holds plain pointers, so the entry goes before the component is freed
      // below. For a component that is no behaviour the cast gives null and nothing matches.
      bs.erase(std::remove(bs.begin(), bs.end(), dynamic_cast<Behaviour*>(&c)), bs.end());
      auto& cs = o.components_;
      cs.erase(std::remove_if(cs.begin(), cs.end(), [&](const auto& p) { return p.get() == &c; }), cs.end());
    }
    auto objects = std::move(pendingObjects_);
    pendingObjects_.clear();
    for (const Ref<SceneObject>& ref : objects) {
      if (ref) erase(*ref);
    }
  }
}

// Returns the first match in list order; an object that is inactive, itself or through a parent,
// is not found.
SceneObject* Scene::find(std::string_view name) const {
  for (const auto& o : objects_) {
    if (!o->destroyed() && o->activeInHierarchy() && o->name() == name) return o.get();
  }
  return nullptr;
}

SceneObject* Scene::findWithTag(std::string_view tag) const {
  for (const auto& o : objects_) {
    if (!o->destroyed() && o->activeInHierarchy() && o->tag() == tag) return o.get();
  }
  return nullptr;
}

std::vector<SceneObject*> Scene::findAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  for (const auto& o : objects_) {
    if (!o->destroyed() && o->activeInHierarchy() && o->tag() == tag) out.push_back(o.get());
  }
  return out;
}

}  // namespace brio
