#include "engine/level/level_scene.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/data/json_node.h"
#include "engine/data/scene_file.h"
#include "platform/colliders.h"
#include "platform/rendering.h"
#include "platform/scene.h"
#include "platform/templates.h"

namespace brio::level {

namespace {

using nlohmann::json;

constexpr double kTrackWidth = 6, kTrackDepth = 7.5;
constexpr double kBackdropStep = 48;  // every Backdrop_ template covers x 0 to 48 of its own
constexpr double kBeyond = 30;        // scenery and the fall volume reach past both ends
constexpr double kPitFloor = -6.9;
// The fall volumes round the course: how far off its ends and its plane they begin, how thick
// they are, and how far above its highest ground they reach.
constexpr double kWallGap = 0.5, kSideGap = 8, kWallThickness = 4, kAbove = 60;

json vec(double x, double y, double z) { return json::array({x, y, z}); }

// Collects the scene's objects and hands out their ids. It keeps references to the plan and the
// templates, so both must outlive it.
class Writer {
 public:
  Writer(const Plan& plan, Templates& templates) : plan_(plan), templates_(templates) {}

  json objects = json::array();

  // The root of template `name`, or the fault naming the line that asked for it.
  SceneObject& require(const std::string& name, int line, const std::string& what) {
    try {
      return templates_.require(name);
    } catch (const DataError& e) {
      // The template store knows nothing of the level file, so its fault is rethrown with the file
      // and line put in front.
      throw DataError(plan_.path + ":" + std::to_string(line) + ": unknown " + what + ": " + e.what());
    }
  }

  // A copy of a template, placed where the template stands plus (x, y).
  json& place(const std::string& templ, int line, const std::string& what, double x, double y,
              const std::string& name = "") {
    // The template's own position is an offset: one standing at y 0.5 and placed on ground of
    // height 2 ends up at 2.5. Its z is kept as it is.
    Vec3 at = require(templ, line, what).transform().localPosition();
    json o = {{"id", nextId()}, {"template", templ}, {"transform", {{"position", vec(at.x + x, at.y + y, at.z)}}}};
    if (!name.empty()) o["name"] = name;
    objects.push_back(std::move(o));
    // The reference points into the array, and the next object added may move the array's storage.
    // Callers finish their changes, or copy the id out, before they add another.
    return objects.back();
  }

  json& plain(const std::string& name, json components) {
    objects.push_back({{"id", nextId()}, {"name", name}, {"components", std::move(components)}});
    return objects.back();
  }

 private:
  // Ids start at 1 and follow the order of the calls, which keeps them unique within one
  // expansion.
  int nextId() { return ++id_; }
  const Plan& plan_;
  Templates& templates_;
  int id_ = 0;
};

// The path (from the template's root) of the first object carrying a component of `type`.
std::optional<std::string> pathTo(SceneObject& root, const std::string& type) {
  auto has = [&](SceneObject& o) {
    for (const auto& c : o.components()) {
      const TypeInfo* info = Registry::instance().of(*c);
      if (info && info->name == type) return true;
    }
    return false;
  };
  // An empty path means the root itself carries the component; nullopt means that nothing in the
  // template does. Callers must keep the two apart.
  if (has(root)) return std::string();
  std::function<std::optional<std::string>(Transform&, const std::string&)> walk =
      [&](Transform& t, const std::string& prefix) -> std::optional<std::string> {
    // Depth first, each child before its own children: a match on Blade under Arm gives
    // "Arm/Blade".
    for (Transform* child : t.children()) {
      std::string path = prefix + child->object().name();
      if (has(child->object())) return path;
      if (auto deeper = walk(*child, path + "/")) return deeper;
    }
    return std::nullopt;
  };
  return walk(root.transform(), "");
}

json profileJson(const std::vector<Point>& profile) {
  json points = json::array();
  for (const Point& p : profile) points.push_back({p.x, p.y});
  return points;
}

std::string at(const Plan& plan, int line) { return plan.path + ":" + std::to_string(line) + ": "; }

void writeTrack(Writer& w, const Plan& plan) {
  const std::string ground = "Ground_" + plan.area;
  const MeshCollider* surface = w.require(ground, plan.areaLine, "area").get<MeshCollider>();
  if (!surface) throw DataError(at(plan, plan.areaLine) + "the template \"" + ground + "\" has no MeshCollider");
  for (size_t i = 0; i < plan.tracks.size(); ++i) {
    json shape = {{"profile", profileJson(plan.tracks[i])}, {"width", kTrackWidth}, {"depth", kTrackDepth}};
    std::string name = "Track_" + std::to_string(i + 1);
    json& visible = w.place(ground, plan.areaLine, "area", 0, 0, name);
    visible["overrides"] = json::array({{{"component", "Track"}, {"fields", shape}}});
    // The same surface again as an obstacle: the wheels ride on either, but a head or frame that
    // strikes the ground throws the rider; the crash switches off only this copy.
    json twin = shape;
    twin["type"] = "Track";
    json& hard = w.plain(name + "_Hard", json::array({{{"type", "MeshCollider"}, {"friction", surface->friction}}, twin}));
    hard["tag"] = "Obstacle";
  }
  const double from = plan.startX(), to = plan.courseEnd(), middle = (from + to) / 2, length = to - from;
  double top = 0;
  for (const std::vector<Point>& track : plan.tracks) {
    for (const Point& p : track) top = std::max(top, p.y);
  }
  top += kAbove;
  // Fall volumes on every way off the course: under it, behind the start, past its end and off
  // either side of the track's plane, so whatever leaves the course is thrown and offered a revive.
  auto fallVolume = [&](const std::string& name, double x, double y, double z, double sx, double sy, double sz) {
    json& v = w.plain(name, json::array({{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", vec(sx, sy, sz)}}}));
    v["tag"] = "FallDownCollider";
    v["transform"] = {{"position", vec(x, y, z)}};
  };
  fallVolume("FallDownCollider", middle, -9, 0, length + 70, 4, 40);
  const double wallBottom = -11, wallHeight = top - wallBottom, wallY = (top + wallBottom) / 2;
  fallVolume("FallDownCollider_BehindTheStart", from - kWallGap - kWallThickness / 2, wallY, 0, kWallThickness, wallHeight,
             2 * kSideGap);
  fallVolume("FallDownCollider_PastTheEnd", to + kWallGap + kWallThickness / 2, wallY, 0, kWallThickness, wallHeight,
             2 * kSideGap);
  for (double side : {-1.0, 1.0}) {
    fallVolume(side < 0 ? "FallDownCollider_Near" : "FallDownCollider_Far", middle, wallY,
               side * (kSideGap + kWallThickness / 2), length + 2 * kWallGap, wallHeight, kWallThickness);
  }
  // What falls through a volume comes to rest on a hidden floor instead of falling for ever.
  json& floor = w.plain("CatchFloor", json::array({{{"type", "BoxCollider"}, {"size", vec(length + 170, 2, 120)}}}));
  floor["transform"] = {{"position", vec(middle, -16, 0)}};

  // Each pit's drawn parts are as wide as its gap.
  const std::string pit = "Pit_" + plan.area;
  for (const Gap& g : plan.gaps) {
    SceneObject& root = w.require(pit, plan.areaLine, "area");
    json& o = w.place(pit, g.line, "area", (g.from + g.to) / 2, 0);
    json overrides = json::array();
    for (Transform* child : root.transform().children()) {
      const MeshRenderer* r = child->object().get<MeshRenderer>();
      if (!r) continue;
      overrides.push_back({{"path", child->object().name()},
                           {"component", "MeshRenderer"},
                           {"fields", {{"size", vec(g.to - g.from, r->size.y, r->size.z)}}}});
    }
    o["overrides"] = overrides;
  }
}

void writeThings(Writer& w, const Plan& plan) {
  std::map<std::string, int> counts;
  for (const Placed& p : plan.obstacles) {
    auto ground = plan.groundAt(p.x);
    // Unnamed obstacles are numbered per kind, as Crate_1 and Crate_2; a named one uses up no
    // number.
    std::string name = p.kind + "_" + (p.name.empty() ? std::to_string(++counts[p.kind]) : p.name);
    if (!p.options.empty()) throw DataError(at(plan, p.line) + "obstacle: unknown option \"" + p.options[0].first + "\"");
    w.place("Obstacle_" + p.kind, p.line, "obstacle", p.x, ground ? *ground : kPitFloor, name);
  }
  for (const Placed& p : plan.hazards) {
    const std::string templ = "Hazard_" + p.kind;
    SceneObject& root = w.require(templ, p.line, "hazard");
    auto ground = plan.groundAt(p.x);
    // An unnamed hazard passes an empty name, and place then writes no name at all.
    json& o = w.place(templ, p.line, "hazard", p.x, ground ? *ground : kPitFloor, p.name.empty() ? "" : p.kind + "_" + p.name);
    // Without options there is no override, so the template's own timing stands.
    if (p.options.empty()) continue;
    // A swinging part's timing: when it first turns and how often after that.
    auto path = pathTo(root, "pingPongRotate");
    // One option alone still writes both values: a period of 4 by itself gives an InvokeTime of 3
    // and 4.
    double first = 3, period = 6;
    for (const auto& [key, value] : p.options) {
      // A hazard with no pingPongRotate part has no timing to set, so any option on it is refused.
      if (!path || (key != "first" && key != "period")) {
        throw DataError(at(plan, p.line) + "hazard " + p.kind + ": unknown option \"" + key + "\"");
      }
      (key == "first" ? first : period) = value;
    }
    if (first < 0 || period <= 0) throw DataError(at(plan, p.line) + "hazard " + p.kind + ": first is at least 0, period above 0");
    o["overrides"] = json::array({{{"path", *path}, {"component", "pingPongRotate"}, {"fields", {{"InvokeTime", {first, period}}}}}});
  }
  int n = 0;
  for (const Placed& c : plan.checkpoints) {
    // Checkpoints have no pit-floor fallback: there must be ground at this x.
    double ground = *plan.groundAt(c.x);
    json& o = w.place("CheckPoint", c.line, "checkpoint", c.x, ground, "CheckPoint_" + std::to_string(++n));
    // The height is written anew from the ground, so the template's own y no longer counts: ground
    // 2 with a value of 1.5 gives 3.5.
    for (const auto& [key, value] : c.options) o["transform"]["position"][1] = ground + value;
  }
  if (plan.finish.line) w.place("Finish", plan.finish.line, "finish", plan.finish.x, *plan.groundAt(plan.finish.x), "LevelComplete");
  w.plain("StarTargets", json::array({{{"type", "LevelStars"},
                                       {"ThreeStars", plan.threeStars},
                                       {"TwoStars", plan.twoStars},
                                       {"OneStar", plan.oneStar}}}));
}

// The spawner (the endless ride's) chains pieces end to start from where the track ends, easy ones
// first; once it has laid them all, the finish's run-out, parked out of sight until then, is moved to their end.
void writeSpawned(Writer& w, const Plan& plan) {
  const Point end = plan.tracks.back().back();
  json& courseEnd = w.plain("CourseEnd", json::array());
  courseEnd["transform"] = {{"position", vec(end.x, end.y, 0)}};
  // Ids are copied out here and below because the next object added may invalidate the reference,
  // and later objects refer to these by id.
  const int endId = courseEnd["id"];
  json& spawner = w.place("TrackSpawner", plan.spawnedLine, "template", 0, 0);
  spawner["parent"] = endId;
  const int spawnerId = spawner["id"];
  json& runOut = w.place("Ground_" + plan.area, plan.spawnedLine, "area", -500, -60, "Finish");
  // Flat for 12, up to 1.5 by x 20, then level to the end of the run-out.
  runOut["overrides"] = json::array({{{"component", "Track"},
                                      {"fields", {{"profile", json::array({{0, 0}, {12, 0}, {20, 1.5}, {kRunOut, 1.5}})},
                                                  {"width", kTrackWidth}, {"depth", kTrackDepth}}}}});
  const int runOutId = runOut["id"];
  // As a child of the run-out it moves along with it. At x 30 it stands on the level stretch,
  // hence the height of 1.5.
  json& line = w.place("Finish", plan.spawnedLine, "finish", 30, 1.5, "LevelComplete");
  line["parent"] = runOutId;
  // Ties the parts together by id: the spawner's component, the number of pieces to wait for and
  // the run-out to move.
  w.plain("CourseLength", json::array({{{"type", "SpawnedCourseEnd"},
                                        {"Creator", {{"component", json::array({spawnerId, "ObjectCreatorOnScene"})}}},
                                        {"PieceCount", plan.spawnedPieces},
                                        {"Finish", {{"object", runOutId}}}}}));
}

void writeScenery(Writer& w, const Plan& plan) {
  w.place("Area_" + plan.area, plan.areaLine, "area", 0, 0);
  const std::string backdrop = "Backdrop_" + plan.area;
  // For a course from 0 to 100 the copies stand at -30, 18, 66 and 114; the last reaches 162, past
  // the 130 that must be covered.
  for (double x = plan.startX() - kBeyond; x < plan.courseEnd() + kBeyond; x += kBackdropStep) {
    w.place(backdrop, plan.areaLine, "area", x, 0);
  }
  // Scenery sets are placed at height 0 whatever the ground does at their x.
  for (const Placed& s : plan.scenery) w.place("Scenery_" + s.kind, s.line, "scenery set", s.x, 0);
}

}  // namespace

Limits limitsFrom(const std::string& templatesDir) {
  Limits limits;
  // With an error code, a folder that cannot be opened gives an empty loop instead of an
  // exception, and the check at the end reports it as a DataError.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(templatesDir, ec)) {
    const std::string file = entry.path().filename().string();
    if (file.rfind("Bike_", 0) != 0 || entry.path().extension() != ".json") continue;
    // The top speed is a field of the bike's controller, wherever it sits in the template.
    std::function<void(const json&)> scan = [&](const json& j) {
      if (j.is_object()) {
        // The largest value found in any bike counts, so the order in which the files are read
        // does not matter.
        if (auto it = j.find("MaxMoveVel"); it != j.end() && it->is_number()) {
          limits.fastestBike = std::max(limits.fastestBike, it->get<double>());
        }
        for (const auto& [key, value] : j.items()) scan(value);
      } else if (j.is_array()) {
        for (const auto& value : j) scan(value);
      }
    };
    scan(*readJsonFile(entry.path().string()));
  }
  if (limits.fastestBike <= 0) throw DataError(templatesDir + ": no bike template (Bike_N.json) gives a top speed");
  return limits;
}

std::shared_ptr<nlohmann::json> expandLevelFile(const std::string& path, Templates& templates, const Limits& limits) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw DataError(path + ": cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  Plan plan = parse(path, text.str(), limits);

  Writer w(plan, templates);
  w.place("LevelBase", plan.areaLine, "template", 0, 0);
  json& start = w.plain("StartPoint", json::array());
  start["tag"] = "StartSpawnPoint";
  // The start is always at x 0, so the course must have ground there; the point is set 1.2 above
  // it.
  start["transform"] = {{"position", vec(0, *plan.groundAt(0) + 1.2, 0)}, {"euler", vec(0, 90, 0)}};
  writeScenery(w, plan);
  writeTrack(w, plan);
  writeThings(w, plan);
  if (plan.spawnedPieces) writeSpawned(w, plan);
  // Moves the array out of the writer, so this has to come after the last write.
  return std::make_shared<json>(json{{"objects", std::move(w.objects)}});
}

void readLevelFile(const std::string& path, Scene& scene, Templates& templates, const Limits& limits) {
  // The expansion stays in memory; the level's own path goes along with it to readObjects.
  readObjects(path, expandLevelFile(path, templates, limits), scene, templates);
}

}  // namespace brio::level
