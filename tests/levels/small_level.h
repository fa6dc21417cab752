#pragma once
// Small level scenes written in a test, over a copy of the game's content (its bikes, HUD and
// sounds): the level rig the game needs (controller, start point, camera, fall volume, star
// targets) plus what the test lays down.
#include <filesystem>
#include <string>
#include <vector>

#include "fixture/headless_world.h"
#include "platform/math.h"

namespace brio::test {

class SmallLevel {
 public:
  SmallLevel(float threeStars = 20, float twoStars = 30) {
    add("GameController", "", {0, 0, 0},
        R"([{"type": "GameController", "SoundControllerprefab": {"template": "SoundController"}, "UiPrefab": {"template": "HUD"}}])");
    add("StartPoint", "StartSpawnPoint", {0, 1.2f, 0}, "[]", R"(, "euler": [0, 90, 0])");
    const int rig = add("CameraRig", "", {0, 2, 0}, R"([{"type": "CameraController", "offset": [1.6, 1.0, 0]}])");
    add("Main Camera", "MainCamera", {0, 0.3f, -6.2f}, R"([{"type": "Camera"}])", "", rig);
    add("FallDownCollider", "FallDownCollider", {200, -9, 0},
        R"([{"type": "BoxCollider", "isTrigger": true, "size": [600, 4, 40]}])");
    add("CatchFloor", "", {200, -16, 0}, R"([{"type": "BoxCollider", "size": [700, 2, 40]}])");
    add("StarTargets", "", {0, 0, 0},
        R"([{"type": "LevelStars", "ThreeStars": )" + num(threeStars) + R"(, "TwoStars": )" + num(twoStars) + "}]");
  }

  // A piece of track with this profile, in world coordinates.
  void track(const std::string& name, const std::vector<Vec2>& profile) {
    std::string points;
    for (Vec2 p : profile) points += (points.empty() ? "[" : ", [") + num(p.x) + ", " + num(p.y) + "]";
    add(name, "", {0, 0, 0},
        R"([{"type": "Track", "profile": [)" + points +
            R"(], "width": 6, "depth": 7}, {"type": "MeshCollider", "friction": 0.9}])");
  }
  // A box standing with its foot at `foot`; `tag` "Obstacle" crashes a rider who hits it, and a
  // kinematic one moves like a hazard.
  void box(const std::string& name, const std::string& tag, Vec3 foot, Vec3 size, bool kinematic = false) {
    std::string parts = R"([{"type": "BoxCollider", "size": [)" + vec(size) + "]}";
    if (kinematic) parts += R"(, {"type": "RigidBody", "isKinematic": true, "useGravity": false})";
    add(name, tag, {foot.x, foot.y + size.y / 2, foot.z}, parts + "]");
  }
  void checkpoint(const std::string& name, Vec2 ground) {
    const int cp = add(name, "", {ground.x, ground.y + 2, 0}, R"([{"type": "BoxCollider", "isTrigger": true, "size": [1, 5, 6]}])");
    add("RespawnPoint", "", {0, -0.8f, 0}, "[]", R"(, "euler": [0, 90, 0])", cp);
  }
  void finish(Vec2 ground) {
    add("LevelComplete", "", {ground.x, ground.y + 2, 0}, R"([{"type": "BoxCollider", "isTrigger": true, "size": [1, 5, 6]}])");
  }

  std::string json() const {
    std::string out = R"({"objects": [)";
    for (size_t i = 0; i < objects_.size(); ++i) out += (i ? ",\n" : "\n") + objects_[i];
    return out + "]}";
  }

 private:
  static std::string num(float v) { return std::to_string(v); }
  static std::string vec(Vec3 v) { return num(v.x) + ", " + num(v.y) + ", " + num(v.z); }
  int add(const std::string& name, const std::string& tag, Vec3 at, const std::string& components,
          const std::string& transformExtra = "", int parent = 0) {
    const int id = static_cast<int>(objects_.size()) + 1;
    std::string o = R"({"id": )" + std::to_string(id) + R"(, "name": ")" + name + "\"";
    if (!tag.empty()) o += R"(, "tag": ")" + tag + "\"";
    o += R"(, "transform": {"position": [)" + vec(at) + "]" + transformExtra + "}";
    if (parent) o += R"(, "parent": )" + std::to_string(parent);
    objects_.push_back(o + R"(, "components": )" + components + "}");
    return id;
  }
  std::vector<std::string> objects_;
};

// A copy of the game's content whose build list is `levels`, for small levels to be written into.
class LevelContent {
 public:
  explicit LevelContent(const std::vector<std::string>& levels) {
    std::filesystem::copy(BRIO_CONTENT_DIR, dir_.path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    dir_.writeBuildList(levels);
  }
  void write(const std::string& name, const SmallLevel& level) const { dir_.writeScene(name, level.json()); }
  const std::string& path() const { return dir_.path(); }

 private:
  ContentDir dir_;
};

}  // namespace brio::test
