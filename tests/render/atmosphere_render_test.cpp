// The air of a scene as the window draws it: distance fog over meshes and particles alike (near
// things keep their colour, things past the fog's end take its colour), and a sky graded from
// its colour overhead through the horizon to its colour below.
#include <gtest/gtest.h>

#include "render/gl_world.h"

namespace brio {
namespace {

float distance(Color a, Color b) { return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b); }

// Unlit white boxes and white flakes, one of each near (above the horizon) and one far (below
// it), under a purple fog that starts at 10 m and is whole at 30 m.
const char* const kScene = R"({"objects": [
  {"id": 1, "name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera", "fieldOfView": 60, "clearToSky": true}]},
  {"id": 2, "name": "Air", "components": [{"type": "Atmosphere", "fogColor": [0.6, 0.2, 0.7, 1], "fogStart": 10,
   "fogEnd": 30, "skyTop": [0.05, 0.1, 0.6, 1], "skyHorizon": [0.95, 0.75, 0.3, 1], "skyBelow": [0.1, 0.5, 0.1, 1]}]},
  {"id": 3, "name": "NearBox", "transform": {"position": [-2.5, 1.2, 6]},
   "components": [{"type": "MeshRenderer", "shader": "Unlit", "color": [1, 1, 1, 1]}]},
  {"id": 4, "name": "FarBox", "transform": {"position": [-12, -6, 40], "scale": [6, 6, 1]},
   "components": [{"type": "MeshRenderer", "shader": "Unlit", "color": [1, 1, 1, 1]}]},
  {"id": 5, "name": "NearFlake", "transform": {"position": [2.5, 1.2, 6]}, "components": [{"type": "ParticleSystem",
   "look": "Flake", "lifetime": 100, "lifetimeVariation": 0, "speed": 0, "speedVariation": 0, "startSize": 1,
   "endSize": 1, "gravity": [0, 0, 0]}]},
  {"id": 6, "name": "FarFlake", "transform": {"position": [12, -6, 40]}, "components": [{"type": "ParticleSystem",
   "look": "Flake", "lifetime": 100, "lifetimeVariation": 0, "speed": 0, "speedVariation": 0, "startSize": 6,
   "endSize": 6, "gravity": [0, 0, 0]}]}
]})";

TEST(AtmosphereRender, FogCoversFarMeshesAndParticlesAndTheSkyIsGraded) {
  test::GlWorld gl(320, 240);
  ASSERT_TRUE(gl.error().empty()) << gl.error();
  gl.h().writeScene("Scene", kScene);
  ASSERT_TRUE(gl.h().load("Scene")) << gl.h().logText();
  for (const char* flake : {"NearFlake", "FarFlake"}) gl.h().object(flake).get<ParticleSystem>()->emit(1);
  test::Picture p;
  ASSERT_TRUE(test::screenshot(gl.h(), "atmosphere_render.png", p));
  Camera& camera = *Camera::main(gl.world());
  auto seen = [&](const char* name) {
    Vec3 s = camera.worldToScreenPoint(gl.h().object(name).transform().position());
    return p.at(static_cast<int>(s.x), static_cast<int>(s.y));
  };
  const Color white{1, 1, 1, 1}, fog{0.6f, 0.2f, 0.7f, 1};
  for (const char* near : {"NearBox", "NearFlake"}) EXPECT_LT(distance(seen(near), white), 0.06f) << near;
  for (const char* far : {"FarBox", "FarFlake"}) EXPECT_LT(distance(seen(far), fog), 0.06f) << far;

  // Sky: at the horizon (the middle row, the camera looking level), near the top and the bottom.
  const Color top{0.05f, 0.1f, 0.6f, 1}, horizon{0.95f, 0.75f, 0.3f, 1}, below{0.1f, 0.5f, 0.1f, 1};
  const int x = p.width / 2;
  // The gradient leaves the horizon fast (with the square root of the height above it).
  EXPECT_LT(distance(p.at(x, p.height / 2), horizon), 0.2f);
  Color high = p.at(x, p.height - 2);
  EXPECT_LT(distance(high, top), distance(high, horizon)) << "overhead leans to the colour above";
  EXPECT_LT(distance(p.at(x, 1), below), 0.06f);
}

}  // namespace
}  // namespace brio
