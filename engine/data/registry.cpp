/*
 * Looks up registered types, fields and methods by name or C++ type, and uses them to run
 * callbacks that were stored as text. An invocation goes from the target object to a live
 * component whose registered name matches, then to the method, and coerceArg fits the stored
 * argument to what the method takes. Failed lookups return null, so callers word the error
 * themselves.
 */
#include <cmath>

#include "platform/describe.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace brio {

const char* DataNode::kindName(Kind k) {
  switch (k) {
    case Kind::Null: return "null";
    case Kind::Bool: return "a boolean";
    case Kind::Number: return "a number";
    case Kind::String: return "a text";
    case Kind::Array: return "an array";
    case Kind::Object: return "an object";
  }
  return "?";
}

const FieldInfo* TypeInfo::field(std::string_view fieldName) const {
  for (const FieldInfo& f : fields) {
    if (f.name == fieldName) return &f;
  }
  return nullptr;
}

const MethodInfo* TypeInfo::method(std::string_view methodName) const {
  for (const auto& [name, info] : methods) {
    if (name == methodName) return &info;
  }
  return nullptr;
}

// Returns false if the value does not fit, leaving `out` unwritten. A method without a parameter
// accepts any argument and drops it.
bool coerceArg(const MethodArg& in, ArgKind kind, MethodArg& out) {
  switch (kind) {
    case ArgKind::None: out = std::monostate{}; return true;
    case ArgKind::Bool:
      if (auto* b = std::get_if<bool>(&in)) { out = *b; return true; }
      return false;
    case ArgKind::Int:
      if (auto* i = std::get_if<int32_t>(&in)) { out = *i; return true; }
      // A float passes only if it has no fraction: 3.0 becomes 3, while 2.5 is refused and not
      // rounded.
      if (auto* f = std::get_if<float>(&in); f && std::floor(*f) == *f) { out = static_cast<int32_t>(*f); return true; }
      return false;
    case ArgKind::Float:
      if (auto* f = std::get_if<float>(&in)) { out = *f; return true; }
      if (auto* i = std::get_if<int32_t>(&in)) { out = static_cast<float>(*i); return true; }
      return false;
    case ArgKind::Text:
      if (auto* s = std::get_if<std::string>(&in)) { out = *s; return true; }
      // A missing or null argument counts as an empty text here and as an empty reference below;
      // booleans and numbers have no such default.
      if (std::holds_alternative<std::monostate>(in)) { out = std::string(); return true; }
      return false;
    case ArgKind::Object:
      if (auto* o = std::get_if<Ref<SceneObject>>(&in)) { out = *o; return true; }
      if (std::holds_alternative<std::monostate>(in)) { out = Ref<SceneObject>(); return true; }
      return false;
  }
  return false;
}

Registry& Registry::instance() {
  static Registry registry;
  return registry;
}

const TypeInfo* Registry::find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* Registry::of(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

// typeid on a reference gives the object's dynamic type, so a Component& finds the entry of its
// derived class.
const TypeInfo* Registry::of(const Component& component) const { return of(std::type_index(typeid(component))); }

void CallbackList::invoke() const {
  // Entries are copied first: a callback may change the list's owner.
  std::vector<Callback> copy = entries;
  for (const Callback& e : copy) {
    // An empty target is skipped silently; a target that lacks the component or method is logged.
    if (!e.target) continue;
    bool called = false;
    for (const auto& c : e.target->components()) {
      if (c->destroyed()) continue;
      const TypeInfo* info = Registry::instance().of(*c);
      if (!info || info->name != e.component) continue;
      const MethodInfo* m = info->method(e.method);
      MethodArg arg;
      // Leaves the search with `called` still false, so the error below is logged. Later
      // components of the same type are not tried.
      if (!m || !coerceArg(e.arg, m->arg, arg)) break;
      m->call(c.get(), arg);
      called = true;
      break;
    }
    if (!called) {
      log::error("callback: no " + e.component + "." + e.method + " taking the given argument on \"" +
                 e.target->name() + "\"");
    }
  }
}

}  // namespace brio
