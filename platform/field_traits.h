/*
 * Turns data nodes into typed field values and copies those values between instances, with one
 * FieldTraits specialization chosen per field type at compile time. Vectors, optionals and records
 * hand each part to the traits of its own type, so nesting works to any depth. The LoadContext
 * travels down the reads to resolve references, and the CopyContext travels down the copies to
 * remap them. DataNode, the contexts, the primary FieldTraits and the record descriptions must be
 * declared before this point.
 */
#pragma once
// How each field type is read from data and copied; included by describe.h.
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace brio {

namespace data {
// Readers of the plain kinds; each throws DataError naming what it expected.
void read(bool& out, const DataNode& node);
// A number of a data file: finite and within ±1e9; a whole number exactly held by a double.
double number(const DataNode& node);
int64_t wholeNumber(const DataNode& node, const char* what);
void read(int32_t& out, const DataNode& node);
void read(float& out, const DataNode& node);
void read(double& out, const DataNode& node);
void read(std::string& out, const DataNode& node);
void read(Vec2& out, const DataNode& node);
void read(Vec3& out, const DataNode& node);
void read(Quat& out, const DataNode& node);
void read(Color& out, const DataNode& node);
void read(AssetRef& out, const DataNode& node);
void read(MethodArg& out, const DataNode& node);
void readObjectRef(Ref<SceneObject>& out, const DataNode& node, LoadContext& ctx);
void readComponentRef(Ref<Component>& out, const DataNode& node, LoadContext& ctx, std::string_view wanted);
void readCallbacks(CallbackList& out, const DataNode& node, LoadContext& ctx);
int64_t readEnumNumber(const DataNode& node, const std::vector<std::pair<const char*, int64_t>>& names);

std::vector<Component*> componentsOf(SceneObject& object);
Ref<Transform> transformOf(const Ref<SceneObject>& object);
Ref<SceneObject> objectOf(const Ref<Transform>& transform);
Ref<SceneObject> objectOf(const Ref<Component>& component);
}  // namespace data

// These types hold no scene reference, so assignment is a full copy. An arithmetic type without a
// data::read overload of its own fails to compile, because a non-const reference can't bind to a
// converted value.
template <class F>
struct FieldTraits<F, std::enable_if_t<std::is_arithmetic_v<F> || std::is_same_v<F, std::string> ||
                                       std::is_same_v<F, Vec2> || std::is_same_v<F, Vec3> ||
                                       std::is_same_v<F, Quat> || std::is_same_v<F, Color> ||
                                       std::is_same_v<F, AssetRef>>> {
  static void read(F& out, const DataNode& node, LoadContext&) { data::read(out, node); }
  static void copy(const F& from, F& to, CopyContext&) { to = from; }
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void read(E& out, const DataNode& node, LoadContext&) {
    // Values are widened to int64_t so that one non-template reader serves enums of different
    // types. An enum without EnumNames passes an empty list and skips the check below, so its
    // number is cast as it stands.
    std::vector<std::pair<const char*, int64_t>> names;
    if constexpr (EnumNames<E>::known) {
      for (auto& [n, v] : EnumNames<E>::get()) names.emplace_back(n, static_cast<int64_t>(v));
    }
    int64_t value = data::readEnumNumber(node, names);
    if constexpr (EnumNames<E>::known) {
      // A number must be one of the values too: code indexes tables by them.
      bool listed = false;
      for (auto& [n, v] : names) listed = listed || v == value;
      // With listed values 0, 1 and 2, a 7 in the data ends here and out keeps its old value.
      if (!listed) throw DataError(std::to_string(value) + " is not one of the values of this field");
    }
    out = static_cast<E>(value);
  }
  static void copy(const E& from, E& to, CopyContext&) { to = from; }
};

template <>
struct FieldTraits<Ref<SceneObject>> {
  static void read(Ref<SceneObject>& out, const DataNode& node, LoadContext& ctx) {
    data::readObjectRef(out, node, ctx);
  }
  static void copy(const Ref<SceneObject>& from, Ref<SceneObject>& to, CopyContext& ctx) { to = ctx.remap(from); }
};

template <>
struct FieldTraits<Ref<Transform>> {
  // The data refers to the owning object; the transform is then looked up from it.
  static void read(Ref<Transform>& out, const DataNode& node, LoadContext& ctx) {
    Ref<SceneObject> object;
    data::readObjectRef(object, node, ctx);
    out = data::transformOf(object);
  }
  static void copy(const Ref<Transform>& from, Ref<Transform>& to, CopyContext& ctx) {
    // Goes through the owning object, so the copy points at the transform of whichever object the
    // remap returns.
    to = data::transformOf(ctx.remap(data::objectOf(from)));
  }
};

template <class T>
struct FieldTraits<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static void read(Ref<T>& out, const DataNode& node, LoadContext& ctx) {
    Ref<Component> any;
    data::readComponentRef(any, node, ctx, typeid(T).name());
    // The cast gives null both for an empty reference and for a component of another type; the
    // next line tells them apart by checking any.
    out = Ref<T>(dynamic_cast<T*>(any.get()));
    if (any && !out) throw DataError("the referenced component is not of the field's type");
    // A node that does have a "component" member never gets here, so if it resolved to nothing the
    // field stays empty. An object reference that resolves to nothing also leaves it empty,
    // without an error.
    if (!any && node.kind() == DataNode::Kind::Object && !node.member("component")) {
      // {"object": id} or {"template": name}: the first component of the field's type there.
      Ref<SceneObject> object;
      data::readObjectRef(object, node, ctx);
      if (object) {
        for (Component* c : data::componentsOf(*object)) {
          // A component derived from T matches too, so the order of componentsOf decides between
          // several candidates.
          if (auto* t = dynamic_cast<T*>(c)) {
            out = Ref<T>(t);
            return;
          }
        }
        throw DataError("the referenced object has no component of the field's type");
      }
    }
  }
  static void copy(const Ref<T>& from, Ref<T>& to, CopyContext& ctx) {
    to = Ref<T>(dynamic_cast<T*>(ctx.remap(Ref<Component>(from)).get()));
  }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static void read(std::vector<T>& out, const DataNode& node, LoadContext& ctx) {
    if (!node.is(DataNode::Kind::Array)) throw DataError("expected an array");
    // Clearing first makes resize build every element anew. Otherwise a record element would keep
    // old values in the fields its data leaves out.
    out.clear();
    out.resize(node.size());
    for (size_t i = 0; i < out.size(); ++i) {
      try {
        if constexpr (std::is_same_v<T, bool>) {
          // std::vector<bool> hands out proxies instead of bool references, so the value is read
          // into a local and then stored.
          bool b = false;
          FieldTraits<bool>::read(b, *node.at(i), ctx);
          out[i] = b;
        } else {
          FieldTraits<T>::read(out[i], *node.at(i), ctx);
        }
      } catch (const DataError& e) {
        // The index goes in front as the error passes outwards. A bad third element of a field
        // "points" is reported as "points: [2]: ..." once the enclosing record has added its key.
        throw DataError("[" + std::to_string(i) + "]: " + e.what());
      }
    }
  }
  // from and to must be different vectors, since clearing to would otherwise empty the source
  // before it is read.
  static void copy(const std::vector<T>& from, std::vector<T>& to, CopyContext& ctx) {
    to.clear();
    to.resize(from.size());
    for (size_t i = 0; i < from.size(); ++i) {
      if constexpr (std::is_same_v<T, bool>) {
        to[i] = from[i];
      } else {
        FieldTraits<T>::copy(from[i], to[i], ctx);
      }
    }
  }
};

template <>
struct FieldTraits<CallbackList> {
  static void read(CallbackList& out, const DataNode& node, LoadContext& ctx) { data::readCallbacks(out, node, ctx); }
  static void copy(const CallbackList& from, CallbackList& to, CopyContext& ctx) {
    to = from;
    // The assignment brought over the source's targets; each is replaced by its remapped
    // counterpart, and the rest of the entry stays as copied.
    for (auto& e : to.entries) e.target = ctx.remap(e.target);
  }
};

// An optional value: absent unless the data gives it.
template <class T>
struct FieldTraits<std::optional<T>> {
  static void read(std::optional<T>& out, const DataNode& node, LoadContext& ctx) {
    // Reading into a fresh value means a failed read leaves out untouched, and a successful one
    // keeps nothing of the earlier value.
    T value{};
    FieldTraits<T>::read(value, node, ctx);
    out = std::move(value);
  }
  static void copy(const std::optional<T>& from, std::optional<T>& to, CopyContext& ctx) {
    if (!from) {
      to.reset();
      return;
    }
    // A value already present is copied into in place; only an absent one is created first.
    if (!to) to.emplace();
    FieldTraits<T>::copy(*from, *to, ctx);
  }
};

// Plain records with their own describe are written as objects of their fields.
template <class T>
struct FieldTraits<T, std::enable_if_t<Described<T> && !std::is_base_of_v<Component, T>>> {
  static void read(T& out, const DataNode& node, LoadContext& ctx) {
    if (!node.is(DataNode::Kind::Object)) throw DataError("expected an object of fields");
    const TypeInfo& info = recordInfo<T>();
    // Driven by the keys in the data, so a field that isn't mentioned keeps the value it had,
    // normally its default, while a misspelt key is an error instead of being ignored.
    for (const std::string& key : node.keys()) {
      const FieldInfo* f = info.field(key);
      if (!f) throw DataError("unknown field \"" + key + "\"");
      try {
        f->read(&out, *node.member(key), ctx);
      } catch (const DataError& e) {
        throw DataError(key + ": " + e.what());
      }
    }
  }
  static void copy(const T& from, T& to, CopyContext& ctx) {
    // Only described fields are copied; a member missing from the description keeps its value in
    // to.
    for (const FieldInfo& f : recordInfo<T>().fields) f.copy(&from, &to, ctx);
  }
};

}  // namespace brio
