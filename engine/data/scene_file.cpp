/*
 * Turns a JSON "objects" array into scene objects in several passes over the same entries, because
 * an entry may refer to one that comes later. The first pass creates the objects with unread
 * components and records their ids. The next two link parents and check depth. Only then are
 * component fields and template overrides read, when ids looked up through the shared FileContext
 * can resolve to any object of the file. Load checks come last and only log. Nested handlers each
 * put their part of the location in front of a DataError, so the message runs from file to object
 * to field.
 */
#include "engine/data/scene_file.h"

#include <cmath>
#include <set>
#include <unordered_map>

#include "engine/data/json_node.h"
#include "platform/colliders.h"
#include "platform/log.h"
#include "platform/templates.h"

namespace brio {

namespace {
// How many ancestors an object of a file may have: far more than any rig, and a bound on the
// walks that every pose and parent change makes up the chain.
constexpr int kMaxDepth = 64;
// The 64 is spelled out in the text, so it has to change together with kMaxDepth.
constexpr const char* kTooDeep = "parent: the hierarchy is deeper than 64 objects";
// How many colliders one file may place. Bullet's tree of them is built one insertion at a time
// and grows lopsided when they come in file order, so loading costs more than linearly in their
// number (4096: a few tenths of a second; 40000: half a minute). A level with its 1000 obstacles
// places about 2000; the game's own files and levels far fewer.
constexpr size_t kMostColliders = 4096;

// createObject refuses any key not listed here, so a new key must be added to this set as well as
// read, and a misspelt one fails instead of being ignored.
const std::set<std::string>& objectKeys() {
  static const std::set<std::string> keys = {"id",     "name",       "tag",      "active",   "transform",
                                             "parent", "components", "template", "overrides"};
  return keys;
}

// Resolves references for the field readers and keeps the collider count of one file. byId fills
// up during the first pass, so a lookup made before that pass ends would miss later entries.
class FileContext final : public LoadContext {
 public:
  explicit FileContext(Templates& templates) : templates_(templates) {}
  std::unordered_map<int64_t, SceneObject*> byId;

  // Counts the colliders an entry is about to place, refusing the one that goes over the cap.
  void place(size_t colliders) {
    // The total runs over the whole file and exactly 4096 passes: with 4095 counted, a template
    // holding three colliders brings it to 4098 and throws.
    colliders_ += colliders;
    if (colliders_ > kMostColliders) {
      throw DataError("the file places more than " + std::to_string(kMostColliders) + " colliders");
    }
  }

  // An unknown id gives an empty Ref, not an error; the parent pass tests for that and raises its
  // own message.
  Ref<SceneObject> object(int64_t id) override {
    auto it = byId.find(id);
    return it == byId.end() ? Ref<SceneObject>() : Ref<SceneObject>(it->second);
  }
  // Unlike object(), this throws for an unknown id. An object that exists but lacks the type gives
  // an empty Ref, and of several matches the first is returned.
  Ref<Component> component(int64_t id, std::string_view type) override {
    auto it = byId.find(id);
    if (it == byId.end()) throw DataError("no object with id " + std::to_string(id));
    for (const auto& c : it->second->components()) {
      const TypeInfo* info = Registry::instance().of(*c);
      if (info && info->name == type) return Ref<Component>(c.get());
    }
    return {};
  }
  Ref<SceneObject> templateRoot(std::string_view name) override { return Ref<SceneObject>(&templates_.require(name)); }

 private:
  Templates& templates_;
  size_t colliders_ = 0;
};

// Touches just the fields the node names; the others keep the value they already had. `info` must
// describe the component passed in, since its readers are applied to it.
void readFields(Component& component, const TypeInfo& info, const DataNode& fields, LoadContext& ctx,
                const std::set<std::string>& skip) {
  for (const std::string& key : fields.keys()) {
    if (skip.count(key)) continue;
    const FieldInfo* f = info.field(key);
    if (!f) throw DataError(info.name + ": unknown field \"" + key + "\"");
    try {
      f->read(static_cast<Component*>(&component), *fields.member(key), ctx);
    } catch (const DataError& e) {
      throw DataError(info.name + "." + key + ": " + e.what());
    }
  }
}

// Beyond these a float position loses its centimetres and a body flies off or freezes.
constexpr float kFarthest = 1e5f;
constexpr float kLargestScale = 1e4f;

// Both ends of the range are allowed. A NaN fails the comparison, so it is refused along with the
// infinities.
bool within(Vec3 v, float bound) { return std::fabs(v.x) <= bound && std::fabs(v.y) <= bound && std::fabs(v.z) <= bound; }

// Sets local values, and a key that is absent leaves its part of the transform alone. The range
// errors are thrown inside the try so that they gain the prefix too, as in "transform.scale:
// expected factors from -10000 to 10000".
void readTransform(Transform& t, const DataNode& node) {
  if (!node.is(DataNode::Kind::Object)) throw DataError("transform: expected an object");
  for (const std::string& key : node.keys()) {
    auto v = node.member(key);
    try {
      if (key == "position") {
        Vec3 p;
        data::read(p, *v);
        if (!within(p, kFarthest)) throw DataError("expected coordinates from -100000 to 100000");
        t.setLocalPosition(p);
      } else if (key == "euler") {
        Vec3 e;
        data::read(e, *v);
        t.setLocalEuler(e);
      } else if (key == "scale") {
        Vec3 s;
        data::read(s, *v);
        if (!within(s, kLargestScale)) throw DataError("expected factors from -10000 to 10000");
        t.setLocalScale(s);
      } else {
        throw DataError("unknown key");
      }
    } catch (const DataError& e) {
      throw DataError("transform." + key + ": " + e.what());
    }
  }
}

// One array element, kept through all the passes because the later ones read further keys from
// `node`. `object` stays null until createObject has made it.
struct Entry {
  std::unique_ptr<DataNode> node;
  SceneObject* object = nullptr;
  std::string label;
  bool placed = false;  // a template placed with overrides
};

// Runs outside inEntry and before the entry is checked, so a bad id is swallowed here: thrown on,
// its error would lack the file name. Typical results are: object "Gate" (id 12), or object #3 for
// an entry with neither name nor template.
std::string labelOf(const DataNode& node, size_t index) {
  std::string label = "object #" + std::to_string(index);
  if (auto name = node.member("name"); name && name->is(DataNode::Kind::String)) {
    label = "object \"" + name->asString() + "\"";
  } else if (auto t = node.member("template"); t && t->is(DataNode::Kind::String)) {
    label = "object (template \"" + t->asString() + "\")";
  }
  if (auto id = node.member("id"); id && id->is(DataNode::Kind::Number)) {
    try {
      label += " (id " + std::to_string(data::wholeNumber(*id, "an id")) + ")";
    } catch (const DataError&) {
      // The entry's own check names the bad id.
    }
  }
  return label;
}

void createObject(Entry& e, Scene& scene, FileContext& ctx) {
  const DataNode& n = *e.node;
  if (!n.is(DataNode::Kind::Object)) throw DataError("an object entry is a JSON object");
  for (const std::string& key : n.keys()) {
    if (!objectKeys().count(key)) throw DataError("unknown key \"" + key + "\"");
  }
  auto id = n.member("id");
  // isInteger() goes by how the JSON library stored the number, so 3.0 is refused although its
  // value is whole.
  if (!id || !id->is(DataNode::Kind::Number) || !id->isInteger()) throw DataError("id: expected a whole number");
  int64_t number = 0;
  try {
    number = data::wholeNumber(*id, "a whole number");
  } catch (const DataError& err) {
    throw DataError(std::string("id: ") + err.what());
  }
  // Checked before anything is created, so a repeated id neither adds an object nor replaces the
  // first one's entry in byId.
  if (ctx.byId.count(number)) throw DataError("id " + std::to_string(number) + " is used twice");

  if (auto templ = n.member("template")) {
    if (n.member("components")) throw DataError("a placed template takes \"overrides\", not \"components\"");
    SceneObject& original = *ctx.templateRoot(templ->asString());
    // Counted on the template itself, so one that would go over the cap is refused before it is
    // copied.
    ctx.place(original.getAllInChildren<Collider>(true).size());
    e.object = &scene.instantiate(original);
    e.object->setName(original.name());
    e.placed = true;
  } else {
    e.object = &scene.create("");
    auto components = n.member("components");
    if (components) {
      if (!components->is(DataNode::Kind::Array)) throw DataError("components: expected an array");
      for (size_t i = 0; i < components->size(); ++i) {
        auto c = components->at(i);
        auto type = c->member("type");
        if (!type || !type->is(DataNode::Kind::String)) {
          throw DataError("components[" + std::to_string(i) + "]: needs a \"type\"");
        }
        const TypeInfo* info = Registry::instance().find(type->asString());
        // A registered type without a create function cannot be built from a file and gets the
        // same error as an unregistered one.
        if (!info || !info->create) throw DataError("unknown component type \"" + type->asString() + "\"");
        // The fields stay unread until the last reading pass, as they may refer to objects and
        // components that later entries create.
        e.object->add(info->create());
      }
    }
    // Whether a type is a collider shows only on the finished components, so here the count
    // follows creation.
    ctx.place(e.object->getAll<Collider>().size());
  }
  ctx.byId[number] = e.object;
  // Comes after the template's name was set above, so an entry's own name wins.
  if (auto name = n.member("name")) {
    std::string text;
    data::read(text, *name);
    e.object->setName(std::move(text));
  }
  if (auto tag = n.member("tag")) e.object->setTag(tag->asString());
  if (auto active = n.member("active")) e.object->setActive(active->asBool());
  if (auto t = n.member("transform")) readTransform(e.object->transform(), *t);
}

// Applies changes to a placed template, in the same pass that reads ordinary fields, so an
// override may refer to any object in the file.
void readOverrides(Entry& e, FileContext& ctx) {
  auto overrides = e.node->member("overrides");
  if (!overrides) return;
  if (!overrides->is(DataNode::Kind::Array)) throw DataError("overrides: expected an array");
  for (size_t i = 0; i < overrides->size(); ++i) {
    auto o = overrides->at(i);
    std::string where = "overrides[" + std::to_string(i) + "]";
    auto type = o->member("component");
    auto fields = o->member("fields");
    if (!type || !fields) throw DataError(where + ": needs \"component\" and \"fields\"");
    Transform* target = &e.object->transform();
    // A missing or empty path means the root of the placed template.
    if (auto path = o->member("path"); path && !path->asString().empty()) {
      target = target->find(path->asString());
      if (!target) throw DataError(where + ": the template has no child \"" + path->asString() + "\"");
    }
    std::string typeName = type->asString();
    Component* component = nullptr;
    // The loop runs to the end, so of several components of the named type the last one is
    // changed.
    for (const auto& c : target->object().components()) {
      const TypeInfo* info = Registry::instance().of(*c);
      if (info && info->name == typeName) component = c.get();
    }
    if (!component) throw DataError(where + ": \"" + target->object().name() + "\" has no " + typeName);
    readFields(*component, *Registry::instance().of(*component), *fields, ctx, {});
  }
}

}  // namespace

std::vector<SceneObject*> readObjectsFile(const std::string& path, Scene& scene, Templates& templates) {
  return readObjects(path, readJsonFile(path), scene, templates);
}

std::vector<SceneObject*> readObjects(const std::string& path, std::shared_ptr<const nlohmann::json> document,
                                      Scene& scene, Templates& templates) {
  JsonNode root = JsonNode::root(document);
  auto objects = root.member("objects");
  if (!objects || !objects->is(DataNode::Kind::Array)) throw DataError(path + ": needs an \"objects\" array");

  FileContext ctx(templates);
  std::vector<Entry> entries(objects->size());
  // Relies on the label being set before the first call; together with the inner prefixes a
  // message reads like: path: object "Gate" (id 12): transform.position: why.
  auto inEntry = [&](size_t i, auto&& fn) {
    try {
      fn(entries[i]);
    } catch (const DataError& err) {
      throw DataError(path + ": " + entries[i].label + ": " + err.what());
    }
  };
  for (size_t i = 0; i < entries.size(); ++i) {
    entries[i].node = objects->at(i);
    entries[i].label = labelOf(*entries[i].node, i);
    inEntry(i, [&](Entry& e) { createObject(e, scene, ctx); });
  }
  for (size_t i = 0; i < entries.size(); ++i) {
    inEntry(i, [&](Entry& e) {
      auto parent = e.node->member("parent");
      if (!parent || parent->is(DataNode::Kind::Null)) return;
      int32_t id = 0;
      data::read(id, *parent);
      Ref<SceneObject> p = ctx.object(id);
      if (!p) throw DataError("parent: no object with id " + std::to_string(id));
      // One walk up from the new parent finds a loop and bounds the depth, so that a file's
      // chain costs at most kMaxDepth steps an object rather than its whole length.
      int depth = 1;
      // `depth` is the number of ancestors the object would get: the parent counts as 1, 64 pass
      // and the 65th throws. Testing before setParent means no loop is ever linked, and an object
      // naming itself is caught on the first step.
      for (const Transform* t = &p->transform(); t; t = t->parent(), ++depth) {
        if (t == &e.object->transform()) throw DataError("parent: the hierarchy has a loop");
        if (depth > kMaxDepth) throw DataError(kTooDeep);
      }
      e.object->transform().setParent(&p->transform(), false);
    });
  }
  // A chain laid from its foot up reaches its depth only as its top is placed.
  for (size_t i = 0; i < entries.size(); ++i) {
    // This count includes the object itself, hence the + 1. If 66 entries each name the next as
    // parent, every walk above sees one ancestor, yet the first entry ends with 65; here it counts
    // to 66 and throws.
    inEntry(i, [&](Entry& e) {
      int depth = 0;
      for (const Transform* t = &e.object->transform(); t; t = t->parent()) {
        if (++depth > kMaxDepth + 1) throw DataError(kTooDeep);
      }
    });
  }
  for (size_t i = 0; i < entries.size(); ++i) {
    inEntry(i, [&](Entry& e) {
      if (e.placed) {
        readOverrides(e, ctx);
        return;
      }
      auto components = e.node->member("components");
      if (!components) return;
      for (size_t c = 0; c < components->size(); ++c) {
        auto node = components->at(c);
        // Pairs by position: createObject added one component per array element in file order, so
        // anything else inserted into that list would shift the fields onto the wrong component.
        Component& component = *e.object->components()[c];
        if (auto enabled = node->member("enabled")) component.setEnabled(enabled->asBool());
        // "type" and "enabled" are handled elsewhere and are not looked up as fields; without the
        // skip set readFields would look for them in the type's field list.
        readFields(component, *Registry::instance().of(component), *node, ctx, {"type", "enabled"});
      }
    });
  }
  // Warnings only: the file has loaded.
  for (Entry& e : entries) {
    // Only components listed in this file are checked, not those that came with a template.
    if (e.placed) continue;
    for (const auto& c : e.object->components()) {
      const TypeInfo* info = Registry::instance().of(*c);
      if (!info) continue;
      for (const auto& check : info->loadChecks) {
        std::string warning = check(static_cast<Component*>(c.get()));
        if (!warning.empty()) log::error(path + ": " + e.label + ": " + info->name + ": " + warning);
      }
    }
  }
  std::vector<SceneObject*> roots;
  // Looks at parents after all links are made. A placed template counts as one entry, so its inner
  // children are not listed.
  for (Entry& e : entries) {
    if (!e.object->transform().parent()) roots.push_back(e.object);
  }
  return roots;
}

}  // namespace brio
