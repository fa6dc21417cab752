#pragma once
// Reflection: every class that appears in data declares
//   static void describe(Describe<T>& d)
// listing its serialised fields (names exactly as the class spells them) and the methods that
// data (callback lists, sendMessage, delayed calls by name) may call. One registry serves the
// scene loader, copies of objects, callback lists, sendMessage and invoke.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "platform/math.h"
#include "platform/ref.h"

namespace brio {

class SceneObject;
class Component;
class Transform;

// A fault in data, with the place it was found; the loader adds file, object and field.
class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Read-only view of one value of a data file.
class DataNode {
 public:
  enum class Kind { Null, Bool, Number, String, Array, Object };
  virtual ~DataNode() = default;
  virtual Kind kind() const = 0;
  virtual bool asBool() const = 0;
  virtual double asNumber() const = 0;
  virtual bool isInteger() const = 0;
  virtual std::string asString() const = 0;
  virtual size_t size() const = 0;
  virtual std::unique_ptr<DataNode> at(size_t index) const = 0;
  // Null when the member is absent.
  virtual std::unique_ptr<DataNode> member(std::string_view key) const = 0;
  virtual std::vector<std::string> keys() const = 0;

  bool is(Kind k) const { return kind() == k; }
  static const char* kindName(Kind k);
};

// Resolves references while a file loads.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  virtual Ref<SceneObject> object(int64_t id) = 0;
  virtual Ref<Component> component(int64_t id, std::string_view type) = 0;
  virtual Ref<SceneObject> templateRoot(std::string_view name) = 0;
};

// Maps references into a copied hierarchy onto the copy; others stay as they are.
class CopyContext {
 public:
  virtual ~CopyContext() = default;
  virtual Ref<SceneObject> remap(const Ref<SceneObject>& original) = 0;
  virtual Ref<Component> remap(const Ref<Component>& original) = 0;
};

// A named asset ("audio/EngineSound", "texture/Sky"), found by the service that owns the kind.
struct AssetRef {
  std::string kind;
  std::string name;
  bool empty() const { return name.empty(); }
  bool operator==(const AssetRef&) const = default;
};

// The argument a method called from data receives.
using MethodArg = std::variant<std::monostate, bool, int32_t, float, std::string, Ref<SceneObject>>;

enum class ArgKind { None, Bool, Int, Float, Text, Object };

struct MethodInfo {
  ArgKind arg = ArgKind::None;
  std::function<void(void* self, const MethodArg& arg)> call;
};

struct FieldInfo {
  std::string name;
  std::function<void(void* self, const DataNode& node, LoadContext& ctx)> read;
  std::function<void(const void* from, void* to, CopyContext& ctx)> copy;
};

struct TypeInfo {
  std::string name;
  bool isComponent = false;
  std::function<std::unique_ptr<Component>()> create;  // components only
  std::vector<FieldInfo> fields;
  std::vector<std::pair<std::string, MethodInfo>> methods;
  // Checks of authored values, run once a scene or template file has set the fields; each gives
  // a warning to log, or nothing.
  std::vector<std::function<std::string(void* self)>> loadChecks;

  const FieldInfo* field(std::string_view fieldName) const;
  const MethodInfo* method(std::string_view methodName) const;
};

// Converts a method argument to the kind a method takes (a number to int or float, and so on);
// false when it cannot.
bool coerceArg(const MethodArg& in, ArgKind kind, MethodArg& out);

// Names of an enumeration's values as data may spell them; specialise for each enum in data.
template <class E>
struct EnumNames {
  static constexpr bool known = false;
};

#define BRIO_ENUM_NAMES(E, ...)                                                  \
  template <>                                                                    \
  struct brio::EnumNames<E> {                                                    \
    static constexpr bool known = true;                                          \
    static const std::vector<std::pair<const char*, E>>& get() {                 \
      static const std::vector<std::pair<const char*, E>> names = {__VA_ARGS__}; \
      return names;                                                              \
    }                                                                            \
  }

template <class T>
class Describe;

template <class T>
concept Described = requires(Describe<T>& d) { T::describe(d); };

// How one field type is read from data and copied.
template <class F, class = void>
struct FieldTraits;

// Entries of a scene-configured callback list: call `method` on the `component` of `target`.
struct Callback {
  Ref<SceneObject> target;
  std::string component;
  std::string method;
  MethodArg arg;
};

class CallbackList {
 public:
  std::vector<Callback> entries;
  // Calls each entry whose target still exists; unknown methods are logged once per call.
  void invoke() const;
  bool empty() const { return entries.empty(); }
};

class Registry {
 public:
  static Registry& instance();

  template <class T>
  void add(const std::string& name);

  const TypeInfo* find(std::string_view name) const;
  const TypeInfo* of(const Component& component) const;
  const TypeInfo* of(std::type_index type) const;

 private:
  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::unordered_map<std::string, TypeInfo*> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
};

// Field tables of plain records (types with describe that are not components).
template <class T>
const TypeInfo& recordInfo();

template <class T>
class Describe {
 public:
  explicit Describe(TypeInfo& info) : info_(info) {}

  template <class F>
  Describe& field(const char* name, F T::*member) {
    FieldInfo f;
    f.name = name;
    f.read = [member](void* self, const DataNode& node, LoadContext& ctx) {
      FieldTraits<F>::read(cast(self)->*member, node, ctx);
    };
    f.copy = [member](const void* from, void* to, CopyContext& ctx) {
      FieldTraits<F>::copy(cast(const_cast<void*>(from))->*member, cast(to)->*member, ctx);
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // A field whose value must also pass `check`, which returns null for a good value and else
  // says what is wrong; the loader names the file, object and field around it.
  template <class F>
  Describe& field(const char* name, F T::*member, const char* (*check)(const F&)) {
    field(name, member);
    FieldInfo& f = info_.fields.back();
    f.read = [read = std::move(f.read), member, check](void* self, const DataNode& node, LoadContext& ctx) {
      read(self, node, ctx);
      if (const char* problem = check(cast(self)->*member)) throw DataError(problem);
    };
    return *this;
  }

  Describe& method(const char* name, void (T::*fn)()) {
    return add(name, ArgKind::None, [fn](T* self, const MethodArg&) { (self->*fn)(); });
  }
  Describe& method(const char* name, void (T::*fn)(bool)) {
    return add(name, ArgKind::Bool, [fn](T* self, const MethodArg& a) { (self->*fn)(std::get<bool>(a)); });
  }
  Describe& method(const char* name, void (T::*fn)(int32_t)) {
    return add(name, ArgKind::Int, [fn](T* self, const MethodArg& a) { (self->*fn)(std::get<int32_t>(a)); });
  }
  Describe& method(const char* name, void (T::*fn)(float)) {
    return add(name, ArgKind::Float, [fn](T* self, const MethodArg& a) { (self->*fn)(std::get<float>(a)); });
  }
  Describe& method(const char* name, void (T::*fn)(std::string)) {
    return add(name, ArgKind::Text, [fn](T* self, const MethodArg& a) { (self->*fn)(std::get<std::string>(a)); });
  }
  Describe& method(const char* name, void (T::*fn)(Ref<SceneObject>)) {
    return add(name, ArgKind::Object,
               [fn](T* self, const MethodArg& a) { (self->*fn)(std::get<Ref<SceneObject>>(a)); });
  }

  // A check of the authored values that runs when a scene or template file has been read; it
  // may correct a value and returns a warning for the log, or "" when all is well.
  Describe& loadCheck(std::string (T::*fn)()) {
    info_.loadChecks.push_back([fn](void* self) { return (cast(self)->*fn)(); });
    return *this;
  }

  // Includes the fields and methods a base class describes.
  template <class B>
  Describe& base() {
    static_assert(std::is_base_of_v<B, T>);
    Describe<B> d(info_);
    B::describe(d);
    return *this;
  }

 private:
  static T* cast(void* self) {
    if constexpr (std::is_base_of_v<Component, T>) {
      return static_cast<T*>(static_cast<Component*>(self));
    } else {
      return static_cast<T*>(self);
    }
  }

  template <class Fn>
  Describe& add(const char* name, ArgKind kind, Fn fn) {
    MethodInfo m;
    m.arg = kind;
    m.call = [fn](void* self, const MethodArg& a) { fn(cast(self), a); };
    for (auto& existing : info_.methods) {
      if (existing.first == name) {
        existing.second = std::move(m);  // a derived class's method hides its base's
        return *this;
      }
    }
    info_.methods.emplace_back(name, std::move(m));
    return *this;
  }

  TypeInfo& info_;
};

template <class T>
void Registry::add(const std::string& name) {
  if (byName_.count(name)) return;
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  info->isComponent = std::is_base_of_v<Component, T>;
  if constexpr (std::is_base_of_v<Component, T>) {
    info->create = [] { return std::unique_ptr<Component>(new T()); };
  }
  Describe<T> d(*info);
  T::describe(d);
  byName_[name] = info.get();
  byType_[std::type_index(typeid(T))] = info.get();
  types_.push_back(std::move(info));
}

template <class T>
const TypeInfo& recordInfo() {
  static const TypeInfo info = [] {
    TypeInfo i;
    Describe<T> d(i);
    T::describe(d);
    return i;
  }();
  return info;
}

}  // namespace brio

#include "platform/field_traits.h"
