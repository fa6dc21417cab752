// Readers of the field kinds that data files hold.
#include <cmath>
#include <limits>

#include "platform/describe.h"
#include "platform/scene.h"

namespace brio::data {

namespace {
// Data files hold sizes, speeds, forces and positions; anything past this is a typing slip, and
// past the float range it would not even convert.
constexpr double kLargest = 1e9;

// Throws before reading any element if the kind or the length is wrong; both counts are inclusive,
// and `what` completes the message "expected ...". Elements pass through number(), so each is
// finite and within 1e9 in size before it is narrowed to float.
std::vector<float> numbers(const DataNode& node, size_t minCount, size_t maxCount, const char* what) {
  // The kind has to be tested as well as the size: a JSON object with two members also has size 2
  // and would otherwise pass for an [x, y].
  if (!node.is(DataNode::Kind::Array) || node.size() < minCount || node.size() > maxCount) {
    throw DataError(std::string("expected ") + what);
  }
  std::vector<float> out;
  for (size_t i = 0; i < node.size(); ++i) out.push_back(static_cast<float>(number(*node.at(i))));
  return out;
}

// Returns 0 to 15, or -1 for a character that is no hex digit; 'b' gives 1 + 10 = 11. Callers must
// test for the -1 before doing sums with it.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

// The range check that the float, double, vector and colour array readers share. NaN needs the
// isfinite test, since a comparison with NaN is false and would let it through the bound.
double number(const DataNode& node) {
  double v = node.asNumber();
  if (!std::isfinite(v) || std::fabs(v) > kLargest) throw DataError("expected a number from -1e9 to 1e9");
  return v;
}

// Judges the value, not how it was written: 3.0 gives 3, while 3.5 throws. Callers that want to
// turn 3.0 away test isInteger() first.
int64_t wholeNumber(const DataNode& node, const char* what) {
  // Exact in a double and far beyond any id or count a file needs.
  constexpr double kWhole = 9007199254740992.0;  // 2^53
  if (!node.is(DataNode::Kind::Number)) throw DataError(std::string("expected ") + what);
  double v = node.asNumber();
  // Infinity equals its own floor, so the finite test cannot be left to the floor test. The bound
  // keeps the cast below well inside int64_t.
  if (!std::isfinite(v) || std::floor(v) != v || std::fabs(v) > kWhole) throw DataError(std::string("expected ") + what);
  return static_cast<int64_t>(v);
}

void read(bool& out, const DataNode& node) { out = node.asBool(); }

// The limits are compared as doubles before the cast, because converting a double outside the
// int32_t range is undefined. 2147483647 passes and 2147483648 throws; `out` is untouched on a
// throw.
void read(int32_t& out, const DataNode& node) {
  double v = node.asNumber();
  if (!std::isfinite(v) || std::floor(v) != v || v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
    throw DataError("expected a whole number within 32 bits");
  }
  out = static_cast<int32_t>(v);
}

// number() runs before the narrowing, and its bound of 1e9 lies well inside the range of a float.
void read(float& out, const DataNode& node) { out = static_cast<float>(number(node)); }
void read(double& out, const DataNode& node) { out = number(node); }
void read(std::string& out, const DataNode& node) { out = node.asString(); }

void read(Vec2& out, const DataNode& node) {
  auto v = numbers(node, 2, 2, "[x, y]");
  out = {v[0], v[1]};
}

void read(Vec3& out, const DataNode& node) {
  auto v = numbers(node, 3, 3, "[x, y, z]");
  out = {v[0], v[1], v[2]};
}

// The length of the array chooses the meaning: three numbers go to Quat::fromEuler, four are taken
// as x, y, z, w and normalized, so a file may hold rounded components.
void read(Quat& out, const DataNode& node) {
  auto v = numbers(node, 3, 4, "Euler angles [x, y, z] or a quaternion [x, y, z, w]");
  out = v.size() == 3 ? Quat::fromEuler({v[0], v[1], v[2]}) : Quat{v[0], v[1], v[2], v[3]}.normalized();
}

// A text is read as hex digits and an array as plain factors; both forms may leave out alpha,
// which then is 1.
void read(Color& out, const DataNode& node) {
  if (node.is(DataNode::Kind::String)) {
    std::string s = node.asString();
    // Seven characters are '#' and three pairs, nine are '#' and four. The odd total also keeps
    // s[i + 1] below inside the text.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') throw DataError("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
      int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
      if (hi < 0 || lo < 0) throw DataError("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
      // Two digits make one byte, scaled to 0..1: "80" gives 8 * 16 + 0 = 128, and 128 / 255 is
      // about 0.502.
      c[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {c[0], c[1], c[2], c[3]};
    return;
  }
  auto v = numbers(node, 3, 4, "a colour [r, g, b] or [r, g, b, a]");
  // Array components are not clamped to 0..1; the limit on them is the one in number().
  out = {v[0], v[1], v[2], v.size() == 4 ? v[3] : 1.0f};
}

// Null clears the reference. Otherwise the node must have an "asset" text that splits into two
// parts, neither of them empty.
void read(AssetRef& out, const DataNode& node) {
  if (node.is(DataNode::Kind::Null)) {
    out = {};
    return;
  }
  auto ref = node.member("asset");
  if (!ref) throw DataError("expected {\"asset\": \"kind/name\"}");
  std::string text = ref->asString();
  size_t slash = text.find('/');
  // The split is at the first slash, so "a/b/c" gives "a" and "b/c", while "/b" and "a/" are
  // refused.
  if (slash == std::string::npos || slash == 0 || slash + 1 == text.size()) {
    throw DataError("asset \"" + text + "\" is not written kind/name");
  }
  out = {text.substr(0, slash), text.substr(slash + 1)};
}

// Keeps the type the file used, since the wanted type is not known here; coerceArg later fits the
// value to the method. Arrays and objects throw, so readCallbacks handles object references before
// it calls this.
void read(MethodArg& out, const DataNode& node) {
  switch (node.kind()) {
    case DataNode::Kind::Null: out = std::monostate{}; return;
    case DataNode::Kind::Bool: out = node.asBool(); return;
    case DataNode::Kind::Number:
      // With JsonNode, 3 becomes an int32_t and 3.0 a float, as the parser tells the two apart.
      if (node.isInteger()) {
        int32_t i = 0;
        read(i, node);
        out = i;
      } else {
        out = static_cast<float>(number(node));
      }
      return;
    case DataNode::Kind::String: out = node.asString(); return;
    default: throw DataError("expected null, a boolean, a number or a text as argument");
  }
}

// Null gives an empty reference, but an id that is not found throws, so a mistyped id is not
// mistaken for "none". If both members are present, "object" wins over "template".
void readObjectRef(Ref<SceneObject>& out, const DataNode& node, LoadContext& ctx) {
  if (node.is(DataNode::Kind::Null)) {
    out = nullptr;
    return;
  }
  if (auto id = node.member("object")) {
    // Stricter than wholeNumber alone, which would accept an id written as 3.0.
    if (!id->is(DataNode::Kind::Number) || !id->isInteger()) throw DataError("an object id is a whole number");
    int64_t number = wholeNumber(*id, "an object id as a whole number");
    out = ctx.object(number);
    if (!out) throw DataError("no object with id " + std::to_string(number));
    return;
  }
  if (auto name = node.member("template")) {
    out = ctx.templateRoot(name->asString());
    return;
  }
  throw DataError("expected null, {\"object\": id} or {\"template\": \"Name\"}");
}

// A node without "component" leaves `out` null and does not throw. Once the member is there, it
// must be a complete pair that names an existing component.
void readComponentRef(Ref<Component>& out, const DataNode& node, LoadContext& ctx, std::string_view) {
  out = nullptr;
  auto pair = node.member("component");
  if (!pair) return;
  // The size is tested before at(0), so an empty array ends in the error and its first element is
  // not asked for.
  if (!pair->is(DataNode::Kind::Array) || pair->size() != 2 || !pair->at(0)->is(DataNode::Kind::Number)) {
    throw DataError("expected {\"component\": [id, \"Type\"]}");
  }
  int64_t id = wholeNumber(*pair->at(0), "an object id as a whole number");
  std::string type = pair->at(1)->asString();
  out = ctx.component(id, type);
  if (!out) throw DataError("object " + std::to_string(id) + " has no component " + type);
}

// Replaces the list's old entries. Names and arguments are checked against the registry at load,
// so a wrong method name fails here with its index and not when the callback fires. If an entry
// throws, the ones before it are already in `out`.
void readCallbacks(CallbackList& out, const DataNode& node, LoadContext& ctx) {
  if (!node.is(DataNode::Kind::Array)) throw DataError("a callback list is an array");
  out.entries.clear();
  for (size_t i = 0; i < node.size(); ++i) {
    auto e = node.at(i);
    try {
      Callback c;
      auto target = e->member("target");
      auto component = e->member("component");
      auto method = e->member("method");
      if (!target || !component || !method) throw DataError("needs \"target\", \"component\" and \"method\"");
      // A target may be a bare id or one of the forms of readObjectRef. The second way admits
      // null, and CallbackList::invoke skips such an entry.
      if (target->is(DataNode::Kind::Number)) {
        int32_t id = 0;
        read(id, *target);
        c.target = ctx.object(id);
        if (!c.target) throw DataError("no object with id " + std::to_string(id));
      } else {
        readObjectRef(c.target, *target, ctx);
      }
      c.component = component->asString();
      c.method = method->asString();
      const TypeInfo* type = Registry::instance().find(c.component);
      if (!type) throw DataError("unknown component type \"" + c.component + "\"");
      const MethodInfo* m = type->method(c.method);
      if (!m) throw DataError(c.component + " has no method \"" + c.method + "\" that data may call");
      if (auto arg = e->member("arg")) {
        // An object here can only mean a reference to a scene object. Without an "arg" member,
        // c.arg keeps its default value and still has to pass the check below.
        if (arg->is(DataNode::Kind::Object)) {
          Ref<SceneObject> object;
          readObjectRef(object, *arg, ctx);
          c.arg = object;
        } else {
          read(c.arg, *arg);
        }
      }
      MethodArg check;
      // A trial run: `check` is dropped and the entry keeps the argument as read.
      // CallbackList::invoke coerces it again for the call.
      if (!coerceArg(c.arg, m->arg, check)) throw DataError("the argument does not suit " + c.component + "." + c.method);
      out.entries.push_back(std::move(c));
    } catch (const DataError& err) {
      // The index goes in front of the inner message, giving for example "[2]: needs ...", and
      // callers can add the field and object in front of that.
      throw DataError("[" + std::to_string(i) + "]: " + err.what());
    }
  }
}

// Names are compared exactly, case included, and the first match wins. Numbers must be whole and
// fit 32 bits.
int64_t readEnumNumber(const DataNode& node, const std::vector<std::pair<const char*, int64_t>>& names) {
  if (node.is(DataNode::Kind::String)) {
    std::string s = node.asString();
    for (const auto& [name, value] : names) {
      if (s == name) return value;
    }
    throw DataError("\"" + s + "\" is not one of the values of this field");
  }
  int64_t v = wholeNumber(node, "an enumeration value as a name or a whole number");
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
    throw DataError(std::to_string(v) + " is not one of the values of this field");
  }
  return v;
}

// The pointers are borrowed: the object keeps ownership. Components marked destroyed can still be
// in its list and are left out.
std::vector<Component*> componentsOf(SceneObject& object) {
  std::vector<Component*> out;
  for (const auto& c : object.components()) {
    if (!c->destroyed()) out.push_back(c.get());
  }
  return out;
}

// An empty reference gives an empty result, here and in the two objectOf functions below, so
// callers can convert without a null test.
Ref<Transform> transformOf(const Ref<SceneObject>& object) {
  return object ? Ref<Transform>(&object->transform()) : Ref<Transform>();
}

Ref<SceneObject> objectOf(const Ref<Transform>& transform) {
  return transform ? Ref<SceneObject>(&transform->object()) : Ref<SceneObject>();
}

Ref<SceneObject> objectOf(const Ref<Component>& component) {
  return component ? Ref<SceneObject>(&component->object()) : Ref<SceneObject>();
}

}  // namespace brio::data
