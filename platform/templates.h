#pragma once
// The template library: objects kept outside the scenes (content/templates/NAME.json), loaded on
// first use and copied into scenes on demand. Template objects belong to a scene that never runs,
// so their behaviours get no hooks until they are copied.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brio {

class Scene;
class SceneObject;
class World;

class Templates {
 public:
  Templates(World& world, std::string directory);
  ~Templates();

  // The template's root object, or null (with a logged error naming the template and what was
  // wrong) when the name is not a plain name, has no file, or the file is malformed.
  SceneObject* find(std::string_view name);
  // Like find, but a fault is thrown as DataError (used while loading files).
  SceneObject& require(std::string_view name);

  Scene& store() { return *store_; }

 private:
  World& world_;
  std::string directory_;
  std::unique_ptr<Scene> store_;
  std::vector<std::string> loading_;
  std::vector<std::pair<std::string, SceneObject*>> loaded_;
};

// True for names made only of letters, digits, '_', '-' and '.', not starting with '.'.
bool isPlainName(std::string_view name);

}  // namespace brio
