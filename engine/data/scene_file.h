#pragma once
// Reading scene and template files. The whole file is read into a scene that has not started;
// any fault throws DataError naming the file, the object and the field.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/scene.h"

namespace brio {

class Templates;

// Returns the root objects the file created, in file order.
std::vector<SceneObject*> readObjectsFile(const std::string& path, Scene& scene, Templates& templates);
// The same for a document built in memory; `path` names it in errors.
std::vector<SceneObject*> readObjects(const std::string& path, std::shared_ptr<const nlohmann::json> document,
                                      Scene& scene, Templates& templates);

}  // namespace brio
