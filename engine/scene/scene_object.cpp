/*
 * Handles an object's activity, its components and the messages sent to them by method name.
 * Activity depends on the whole chain of parents, so a change of the own flag is passed down the
 * tree through Lifecycle. Messages look the method up in the type registry and skip components
 * that lack it.
 */
#include "engine/scene/lifecycle.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace brio {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

SceneObject::~SceneObject() { anchor_->alive = false; }

World& SceneObject::world() const { return scene_->world(); }

// The object's own flag is checked first, then each parent's up to the root; one that is off is
// enough to make the result false.
bool SceneObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent()) {
    if (!t->object().activeSelf_) return false;
  }
  return true;
}

void SceneObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Lifecycle::refreshTree(*this);
}

Component* SceneObject::attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  // Must be set before the refresh below, which reads the object through it and may run onCreate
  // and onActivate at once.
  raw->object_ = this;
  // A second, non-owning list; components_ holds the ownership.
  if (auto* b = dynamic_cast<Behaviour*>(raw)) behaviours_.push_back(b);
  components_.push_back(std::move(component));
  Lifecycle::refresh(*raw);
  return raw;
}

void SceneObject::visit(bool includeInactive, const std::function<void(SceneObject&)>& fn) const {
  auto& self = const_cast<SceneObject&>(*this);
  // Returning here leaves out the whole subtree, not just this object.
  if (destroyed() || (!includeInactive && !activeInHierarchy())) return;
  fn(self);
  for (Transform* child : transform_.children()) child->object().visit(includeInactive, fn);
}

namespace {
void callOn(SceneObject& object, std::string_view method, const MethodArg& arg) {
  // A copy: a receiver may add or remove components.
  std::vector<Ref<Component>> receivers;
  for (Behaviour* b : object.behaviours()) receivers.emplace_back(b);
  for (const Ref<Component>& r : receivers) {
    // An earlier receiver may have caused this one to be removed.
    if (!r) continue;
    const TypeInfo* info = Registry::instance().of(*r);
    const MethodInfo* m = info ? info->method(method) : nullptr;
    if (!m) continue;
    MethodArg converted;
    if (!coerceArg(arg, m->arg, converted)) {
      log::error("sendMessage: " + info->name + "." + std::string(method) + " on \"" + object.name() +
                 "\" cannot take the argument given");
      continue;
    }
    m->call(static_cast<Component*>(r.get()), converted);
  }
}
}  // namespace

void SceneObject::sendMessage(std::string_view method, const MethodArg& arg) {
  if (!destroyed()) callOn(*this, method, arg);
}

void SceneObject::broadcastMessage(std::string_view method, const MethodArg& arg) {
  // All targets are gathered before the first call, so receivers may reparent or remove objects
  // without upsetting the walk.
  std::vector<Ref<SceneObject>> targets;
  visit(false, [&](SceneObject& o) { targets.emplace_back(&o); });
  for (const Ref<SceneObject>& t : targets) {
    if (t) callOn(*t, method, arg);
  }
}

}  // namespace brio
