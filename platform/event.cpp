/*
 * Resolves a Sender's payload to an object, a component or text, and holds the one process-wide
 * observer that each raise of a named Event reports to before its handlers run.
 */
#include "platform/event.h"

#include "platform/scene.h"

namespace brio {

Ref<SceneObject> Sender::object() const {
  if (auto* o = std::get_if<Ref<SceneObject>>(&value_)) return *o;
  // An empty component reference has no owner to ask, so it skips the dereference and yields an
  // empty object.
  if (auto* c = std::get_if<Ref<Component>>(&value_); c && *c) return Ref<SceneObject>(&(*c)->object());
  return {};
}

Ref<Component> Sender::component() const {
  if (auto* c = std::get_if<Ref<Component>>(&value_)) return *c;
  return {};
}

std::string Sender::toText() const {
  if (auto* s = std::get_if<std::string>(&value_)) return *s;
  if (auto* i = std::get_if<int32_t>(&value_)) return std::to_string(*i);
  if (Ref<SceneObject> o = object()) return o->name();
  return {};
}

namespace detail {
namespace {
RaiseObserver& observer() {
  static RaiseObserver o;
  return o;
}
}  // namespace

void setRaiseObserver(RaiseObserver o) { observer() = std::move(o); }

void notifyRaise(std::string_view eventName, const Sender* sender) {
  if (observer()) observer()(eventName, sender);
}
}  // namespace detail

}  // namespace brio
