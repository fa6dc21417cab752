// What the renderer adds to plain meshes, drawn for real and read back: blob shadows under a
// caster (not on it, fading with height), particles of each look, side textures on a track's
// walls and textures tiled over the world. The PNGs stay in the build folder for a look.
#include <gtest/gtest.h>

#include "platform/particles.h"
#include "platform/scenes.h"
#include "render/gl_world.h"

namespace brio {
namespace {

using test::Picture;

// Builds small scenes from JSON, draws them through the real renderer and checks colours read back
// from the screenshots. Each test calls load first, then changes objects or runs frames, then
// shoots, and samples the picture at world points or counts matching pixels. Reading at a world
// point goes through the camera as it stands at that moment, so a picture is read while its camera
// has not moved. Most checks compare two spots or two pictures, such as shaded against bare
// ground, rather than exact colours.
class LookRender : public ::testing::Test {
 protected:
  // The scene name can be the same in each test because every test gets a fresh fixture with its
  // own GlWorld.
  void load(const std::string& json) {
    ASSERT_TRUE(gl.error().empty()) << gl.error();
    gl.h().writeScene("Scene", json);
    ASSERT_TRUE(gl.h().load("Scene")) << gl.h().logText();
    gl.h().frames(1);
  }
  // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns a
  // value.
  Picture shoot(const std::string& name) {
    Picture p;
    EXPECT_TRUE(test::screenshot(gl.h(), "look_" + name + ".png", p));
    return p;
  }
  Color at(const Picture& p, Vec3 world) { return test::colourAt(p, gl.world(), world); }
  // The particle test splits the picture at x 320, half this width, so the two change together.
  test::GlWorld gl{640, 360};
};

float brightness(Color c) { return (c.r + c.g + c.b) / 3; }

// A camera looking down on a pale ground; "Caster" holds a shadow and a small red box a metre up.
constexpr const char* kShadowScene = R"({"objects": [
  {"id": 1, "name": "Camera", "tag": "MainCamera", "transform": {"position": [0, 6, -6], "euler": [45, 0, 0]},
   "components": [{"type": "Camera", "fieldOfView": 50, "clearToSky": false}]},
  {"id": 2, "name": "Sun", "transform": {"euler": [80, 0, 0]}, "components": [{"type": "Light"}]},
  {"id": 3, "name": "Ground", "transform": {"position": [0, -0.5, 0]},
   "components": [{"type": "MeshRenderer", "primitive": "Box", "size": [20, 1, 10], "color": [0.8, 0.8, 0.8, 1]}]},
  {"id": 4, "name": "Caster", "transform": {"position": [-2, 1, 0], "euler": [0, 90, 0]},
   "components": [{"type": "BlobShadow", "center": [0, 0, 0], "length": 1.2, "radius": 0.5, "strength": 0.7, "fadeHeight": 6}]},
  {"id": 5, "name": "Body", "parent": 4, "transform": {"position": [0, -0.4, 0]},
   "components": [{"type": "MeshRenderer", "primitive": "Box", "size": [0.2, 0.2, 0.2], "color": [0.9, 0.1, 0.1, 1]}]}
]})";

// The caster's yaw of 90 degrees turns the shadow's length onto the world's x axis. The ground's
// top is at y 0: its box is centred at -0.5 and is 1 high.
TEST_F(LookRender, ABlobShadowDarkensTheGroundBelowNotItsCasterAndFadesWithHeight) {
  load(kShadowScene);
  Picture p = shoot("shadow");
  Color below = at(p, {-2.5f, 0, 0}), beside = at(p, {3, 0, 0});
  EXPECT_LT(brightness(below), brightness(beside) * 0.75f) << brightness(below) << " against " << brightness(beside);
  // Along the caster's axis the shadow is long, across it round and soft.
  EXPECT_LT(brightness(at(p, {-1.6f, 0, 0})), brightness(beside) * 0.85f) << "under the capsule's far end";
  // 1.2 m to the side of the axis, well past the radius of 0.5.
  EXPECT_GT(brightness(at(p, {-2, 0, -1.2f})), brightness(beside) * 0.97f) << "clear of its radius";

  SceneObject& caster = gl.h().object("Caster");
  // The box's centre is at y 0.6 (1 - 0.4) and it is 0.2 deep, so 0.1 towards the camera is the
  // middle of its near face.
  Color body = at(p, gl.h().object("Body").transform().position() + Vec3{0, 0, -0.1f});
  // The same view without the shadow gives the reference for both the ground and the box.
  caster.get<BlobShadow>()->setEnabled(false);
  Picture plain = shoot("shadow_off");
  EXPECT_NEAR(brightness(at(plain, {-2.5f, 0, 0})), brightness(beside), 0.02f);
  Color unshaded = at(plain, gl.h().object("Body").transform().position() + Vec3{0, 0, -0.1f});
  EXPECT_NEAR(body.r, unshaded.r, 0.01f) << "the caster's own meshes are not shaded";

  // Switched on again so that only the height can account for the bare ground in the next picture.
  caster.get<BlobShadow>()->setEnabled(true);
  caster.transform().setPosition({-2, 8, 0});  // above its fade height; the body flies out of view
  Picture high = shoot("shadow_high");
  EXPECT_NEAR(brightness(at(high, {-2.5f, 0, 0})), brightness(beside), 0.02f);
}

constexpr const char* kParticleScene = R"({"objects": [
  {"id": 1, "name": "Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -6]},
   "components": [{"type": "Camera", "fieldOfView": 50, "clearToSky": false, "backgroundColor": [0, 0, 0, 1]}]},
  {"id": 2, "name": "Sparks", "transform": {"position": [-1.5, 0, 0]}, "components": [
    {"type": "ParticleSystem", "look": "Spark", "speed": 3, "spread": 180, "gravity": [0, 0, 0], "lifetime": 0.5,
     "lifetimeVariation": 0, "startSize": 0.15, "endSize": 0.15, "colors": [[1, 0.6, 0.1, 1]]}]},
  {"id": 3, "name": "Confetti", "transform": {"position": [1.5, 0, 0]}, "components": [
    {"type": "ParticleSystem", "look": "Flake", "speed": 0, "area": [1.5, 1.5, 0], "gravity": [0, 0, 0], "lifetime": 0.5,
     "lifetimeVariation": 0, "startSize": 0.25, "endSize": 0.25, "spinSpeed": 3, "colors": [[0, 1, 0, 1]]}]},
  {"id": 4, "name": "Dust", "transform": {"position": [0, -1.2, 0]}, "components": [
    {"type": "ParticleSystem", "look": "Soft", "speed": 0, "gravity": [0, 0, 0], "lifetime": 0.5, "lifetimeVariation": 0,
     "startSize": 1, "endSize": 1, "colors": [[0.2, 0.4, 1, 0.9]]}]}
]})";

// The systems are set apart by place and colour: sparks start at x -1.5, confetti round 1.5 and
// the blue puff sits on the middle line, where neither count's colour test accepts it.
TEST_F(LookRender, EachLookOfParticleIsDrawnWhereItFliesAndGoneWhenItDies) {
  load(kParticleScene);
  gl.h().object("Sparks").get<ParticleSystem>()->emit(40);
  gl.h().object("Confetti").get<ParticleSystem>()->emit(40);
  gl.h().object("Dust").get<ParticleSystem>()->emit(1);
  // Few enough frames that the particles are still within their lifetime of 0.5 s.
  gl.h().frames(5);
  Picture p = shoot("particles");
  int hot = 0, green = 0, dustCentre = 0;
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      Color c = p.at(x, y);
      if (x < 320) hot += c.r > 0.8f && c.g > 0.4f;
      if (x > 320) green += c.g > 0.8f && c.r < 0.2f && c.b < 0.2f;
    }
  }
  EXPECT_GT(hot, 100) << "sparks glow left";
  EXPECT_GT(green, 300) << "confetti right";
  // The puff is 1 across, so its rim is 0.5 from the centre and 0.48 falls just inside it.
  Color puff = at(p, {0, -1.2f, 0}), edge = at(p, {0.48f, -1.2f, 0});
  EXPECT_GT(puff.b, 0.6f) << "a puff is solid in its middle";
  EXPECT_LT(edge.b, puff.b * 0.3f) << "and soft at its rim";
  dustCentre = static_cast<int>(puff.b * 100);
  EXPECT_GT(dustCentre, 0);

  gl.h().frames(30);  // past their half second
  Picture after = shoot("particles_gone");
  int lit = 0;
  for (int y = 0; y < after.height; ++y) {
    // The background is black, so a pixel above the small threshold can only be a particle left
    // over.
    for (int x = 0; x < after.width; ++x) lit += brightness(after.at(x, y)) > 0.05f;
  }
  EXPECT_EQ(lit, 0);
}

TEST_F(LookRender, ASideTextureDressesATracksWallsAndTilingRepeatsOverTheWorld) {
  load(R"({"objects": [
    {"id": 1, "name": "Camera", "tag": "MainCamera", "transform": {"position": [0, 4, -8], "euler": [25, 0, 0]},
     "components": [{"type": "Camera", "fieldOfView": 50, "clearToSky": false, "backgroundColor": [0, 0, 0, 1]}]},
    {"id": 2, "name": "Block", "transform": {"position": [-3, 0, 0]}, "components": [
      {"type": "MeshRenderer", "primitive": "None", "shader": "Unlit", "color": [1, 1, 1, 1],
       "sideTexture": {"asset": "texture/Reddish"}, "sideColor": [1, 1, 0.5, 1]}]},
    {"id": 3, "name": "Plain", "transform": {"position": [2.5, 0, 0]}, "components": [
      {"type": "MeshRenderer", "primitive": "Box", "size": [4, 2, 0.5], "shader": "Unlit", "texture": {"asset": "texture/Stripes"}}]},
    {"id": 4, "name": "Tiled", "transform": {"position": [2.5, -2.3, 0]}, "components": [
      {"type": "MeshRenderer", "primitive": "Box", "size": [4, 2, 0.5], "shader": "Unlit", "texture": {"asset": "texture/Stripes"},
       "tiling": 1}]}
  ]})");
  // A flat piece of track 3 m long and wide, its top at y 1, its walls 2 m deep.
  gl.h().object("Block").get<MeshRenderer>()->setMesh(
      std::make_shared<Mesh>(meshes::trackProfile({{-1.5f, 1}, {1.5f, 1}}, 3, 2)));
  // Both textures are defined before the picture is taken, as the scene refers to them by name.
  gl.renderer().defineTexture("Reddish", textures::solid({0.9f, 0.1f, 0.1f, 1}));
  // Eight by eight cells, black and white.
  gl.renderer().defineTexture("Stripes", textures::checker(256, 8, {1, 1, 1, 1}, {0, 0, 0, 1}));
  Picture p = shoot("sides_and_tiling");
  // The block's centre is at x -3, so these are the middle of its top and of its near wall. The
  // shader is unlit, so the colours are plain products: the wall's blue is 0.1 * 0.5 = 0.05, under
  // the 0.1 it would have without the tint.
  Color top = at(p, {-3, 1, 0}), front = at(p, {-3, 0, -1.5f});
  EXPECT_GT(top.g, 0.9f) << "the top keeps the main texture (white)";
  EXPECT_GT(front.r, 0.8f);
  EXPECT_LT(front.g, 0.2f) << "the wall takes the side texture";
  EXPECT_LT(front.b, 0.1f) << "tinted by the side colour";

  // Counts the switches between light and dark along one row of a box's near face. The camera has
  // no yaw or roll, so a level line in the world is a level row of pixels and from.y serves for
  // the whole scan. The ends stay 0.2 m inside the face, which runs from x 0.5 to 4.5.
  auto changes = [&](float y) {
    Vec3 from = Camera::main(gl.world())->worldToScreenPoint({0.7f, y, -0.25f});
    Vec3 to = Camera::main(gl.world())->worldToScreenPoint({4.3f, y, -0.25f});
    int n = 0;
    bool was = false;
    for (int x = static_cast<int>(from.x); x < static_cast<int>(to.x); ++x) {
      bool light = brightness(p.at(x, static_cast<int>(from.y))) > 0.5f;
      // The first pixel only sets the starting shade; otherwise a light start would count as a
      // switch.
      n += x > static_cast<int>(from.x) && light != was;
      was = light;
    }
    return n;
  };
  // Rows in the middle of a band of cells, not on an edge between two.
  int plain = changes(0.12f), tiled = changes(-2.18f);
  // Eight cells over 4 m are 0.5 m each, so the scan from 0.7 to 4.3 crosses the edges at 1, 1.5
  // and so on to 4: seven switches, with two either way allowed.
  EXPECT_GE(plain, 5);
  EXPECT_LE(plain, 9) << "one copy across the face: eight cells";
  // With a copy every metre a cell is 0.125 m wide, which gives about 29 switches over the same
  // 3.6 m, above 3 * 7 = 21.
  EXPECT_GE(tiled, 3 * plain) << "a copy every metre of the world";
}

}  // namespace
}  // namespace brio
