#pragma once
// Builds a level scene from its description: the common rig, the area's look, the track with its
// hard-ground twins, the fall volume and catch floor, pits, obstacles, hazards, checkpoints, the
// finish and the star targets. Templates supply every piece; a fault throws DataError naming the
// level file, the line and the problem.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/level/level_plan.h"

namespace brio {

class Scene;
class Templates;

namespace level {

// The limits the course is checked against: the fastest of the bikes in `templatesDir`.
Limits limitsFrom(const std::string& templatesDir);

// The scene the description expands to, as the objects of a scene file.
std::shared_ptr<nlohmann::json> expandLevelFile(const std::string& path, Templates& templates, const Limits& limits);
void readLevelFile(const std::string& path, Scene& scene, Templates& templates, const Limits& limits);

}  // namespace level
}  // namespace brio
