// Each area's look in the window: its sky and air, its backdrop strips laid end to end, its
// scenery sets and its track surface, seen from where the riding camera sits. The pictures
// (area_*.png) stay in the build folder for a look.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>

#include "app/register.h"
#include "platform/templates.h"
#include "render/gl_world.h"

namespace brio {
namespace {

struct Area {
  const char* name;
  std::vector<std::pair<const char*, float>> sets;  // scenery set and where along the course
};

const Area kAreas[] = {
    {"Airport", {{"Hangar", 20}, {"Tower", 50}, {"Plane", 8}, {"Balloon", -10}}},
    {"Jungle", {{"JungleTrees", 4}, {"JungleRocks", 20}, {"JunglePool", 32}, {"JungleVines", 16}, {"JungleTrees", 40}}},
    {"Water", {{"WaterBoat", 22}, {"WaterBuoys", 6}, {"WaterIsland", 30}, {"WaterJetty", 2}}},
    {"Sky", {{"SkyClouds", 10}, {"SkyIsland", 28}, {"SkyBalloon", -2}, {"SkyWindmill", 44}}},
};

std::string color(Color c) {
  std::ostringstream s;
  s << "[" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << "]";
  return s.str();
}

// The riding camera over a flat run, a ramp up to a table and a drop back down, drawn as the
// area's track look says; the backdrop from 96 m before the camera to 144 m after it.
std::string sceneOf(const Area& a, const MeshRenderer& look) {
  std::ostringstream s;
  int id = 2;
  s << R"({"objects": [
    {"id": 1, "name": "Main Camera", "tag": "MainCamera", "transform": {"position": [12, 3.3, -6.2], "euler": [12, 0, 0]},
     "components": [{"type": "Camera", "fieldOfView": 55, "farClipPlane": 600, "clearToSky": true}]},
    {"id": 2, "template": "Area_)" << a.name << R"("})";
  for (int x = -96; x < 144; x += 48) {
    s << R"(, {"id": )" << ++id << R"(, "template": "Backdrop_)" << a.name << R"(", "transform": {"position": [)" << x
      << ", 0, 0]}}";
  }
  for (const auto& [set, x] : a.sets) {
    s << R"(, {"id": )" << ++id << R"(, "template": "Scenery_)" << set
      << R"(", "transform": {"position": [)" << x << ", 0, 0]}}";
  }
  s << R"(, {"id": )" << ++id << R"(, "name": "Track", "components": [
      {"type": "MeshRenderer", "primitive": "None", "color": )" << color(look.color) << R"(, "texture": {"asset": "texture/)"
    << look.texture.name << R"("}, "tiling": )" << look.tiling << R"(, "sideTexture": {"asset": "texture/)"
    << look.sideTexture.name << R"("}, "sideColor": )" << color(look.sideColor) << R"(},
      {"type": "Track", "width": 6, "depth": 7.5, "profile": [)";
  const float profile[][2] = {{-60, 0}, {14, 0}, {22, 1.6f}, {30, 1.6f}, {34, 0}, {120, 0}};
  bool first = true;
  for (size_t i = 0; i + 1 < std::size(profile); ++i) {
    const float* p = profile[i];
    const float* q = profile[i + 1];
    const int steps = std::max(1, static_cast<int>((q[0] - p[0]) / 3));
    for (int k = first ? 0 : 1; k <= steps; ++k) {
      float t = static_cast<float>(k) / static_cast<float>(steps);
      s << (first ? "" : ", ") << "[" << p[0] + (q[0] - p[0]) * t << ", " << p[1] + (q[1] - p[1]) * t << "]";
      first = false;
    }
  }
  s << "]}]}]}";
  return s.str();
}

class AreaLook : public ::testing::TestWithParam<Area> {
 protected:
  void SetUp() override {
    registerAllTypes(Registry::instance());
    ASSERT_TRUE(gl.error().empty()) << gl.error();
  }
  test::GlWorld gl{640, 360};
};

TEST_P(AreaLook, SkyGroundAndSceneryOfItsOwn) {
  const Area& a = GetParam();
  gl.copyGameTemplates();
  SceneObject* look = gl.world().templates().find(std::string("Ground_") + a.name);
  ASSERT_NE(look, nullptr) << gl.h().logText();
  gl.h().writeScene("Scene", sceneOf(a, *look->get<MeshRenderer>()));
  ASSERT_TRUE(gl.h().load("Scene")) << gl.h().logText();
  gl.h().frames(5);
  test::Picture p;
  ASSERT_TRUE(test::screenshot(gl.h(), std::string("area_") + a.name + ".png", p));
}

INSTANTIATE_TEST_SUITE_P(Areas, AreaLook, ::testing::ValuesIn(kAreas),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brio
