/*
 * Loads template files on first request into one store scene and hands out their root objects.
 * readObjectsFile gets this object as well, so a template can draw in others through nested calls;
 * loading_ is the stack of names in progress that exposes a cycle. Failures are not remembered, so
 * a later request tries the file again.
 */
#include "platform/templates.h"

#include <filesystem>

#include "engine/data/scene_file.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace brio {

// Without slashes or a leading dot, a name cannot lead out of the folder it is joined to: "a.b"
// passes, ".." does not.
bool isPlainName(std::string_view name) {
  if (name.empty() || name.size() > 128 || name[0] == '.') return false;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
              c == '.';
    if (!ok) return false;
  }
  return true;
}

Templates::Templates(World& world, std::string directory)
    : world_(world), directory_(std::move(directory)), store_(std::make_unique<Scene>(world, "templates", -1, false)) {}

Templates::~Templates() = default;

SceneObject& Templates::require(std::string_view name) {
  if (!isPlainName(name)) throw DataError("\"" + std::string(name) + "\" is not a template name");
  // Before the finished ones: while a file loads, its half-built objects may carry any name,
  // the template's own included.
  for (const std::string& loading : loading_) {
    if (loading == name) throw DataError("template \"" + std::string(name) + "\" contains itself");
  }
  for (const auto& [done, root] : loaded_) {
    if (done == name) return *root;
  }
  std::string path = directory_ + "/" + std::string(name) + ".json";
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) throw DataError("no template \"" + std::string(name) + "\"");
  loading_.emplace_back(name);
  size_t before = store_->objects().size();
  size_t loadedBefore = loaded_.size();
  try {
    std::vector<SceneObject*> roots = readObjectsFile(path, *store_, *this);
    loading_.pop_back();
    if (roots.size() != 1) throw DataError(path + ": a template has exactly one root object");
    // Found again by the template's name, whatever its root is called.
    roots[0]->setName(std::string(name));
    loaded_.emplace_back(std::string(name), roots[0]);
    return *roots[0];
  } catch (...) {
    // A wrong root count throws after the name was popped; the back entry is then an enclosing
    // template, which must stay.
    if (!loading_.empty() && loading_.back() == name) loading_.pop_back();
    // Templates first loaded inside this one go with it.
    loaded_.resize(loadedBefore);
    // Entries in loaded_ point into the store, so both are cut back to their earlier sizes
    // together.
    store_->discardAfter(before);
    throw;
  }
}

SceneObject* Templates::find(std::string_view name) {
  try {
    return &require(name);
  } catch (const DataError& e) {
    log::error(std::string("template: ") + e.what());
    return nullptr;
  }
}

}  // namespace brio
