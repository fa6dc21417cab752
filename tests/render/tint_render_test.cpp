// The lit colour is "_Color" times "_TintColor": a tint on a shared material shows on every box
// that draws with it, and only there.
#include <gtest/gtest.h>

#include "render/gl_world.h"

namespace brio {
namespace {

TEST(TintRender, ATintOnASharedMaterialColoursEveryRendererOfIt) {
  test::GlWorld gl(320, 180);
  ASSERT_TRUE(gl.error().empty()) << gl.error();
  // Paint draws nothing itself: it holds the material that Left and Right reach through object id
  // 2, while Middle has its own. Everything is unlit and white, so a tinted pixel should equal the
  // tint itself, with no shading to allow for.
  gl.h().writeScene("Scene", R"({"objects": [
    {"id": 1, "name": "Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -6]},
     "components": [{"type": "Camera", "fieldOfView": 40, "clearToSky": false, "backgroundColor": [0, 0, 0, 1]}]},
    {"id": 2, "name": "Paint", "components": [{"type": "SharedMaterial", "shader": "Unlit", "color": [1, 1, 1, 1]}]},
    {"id": 3, "name": "Left", "transform": {"position": [-1.2, 0, 0]},
     "components": [{"type": "MeshRenderer", "sharedMaterial": {"object": 2}}]},
    {"id": 4, "name": "Middle", "transform": {"position": [0, 0, 0]},
     "components": [{"type": "MeshRenderer", "shader": "Unlit", "color": [1, 1, 1, 1]}]},
    {"id": 5, "name": "Right", "transform": {"position": [1.2, 0, 0]},
     "components": [{"type": "MeshRenderer", "sharedMaterial": {"object": 2}}]}
  ]})");
  ASSERT_TRUE(gl.h().load("Scene")) << gl.h().logText();
  // Set once, after the load, on the one material both outer boxes refer to; neither box is
  // touched directly.
  gl.h().object("Paint").get<SharedMaterial>()->material().setColor("_TintColor", {0.2f, 0.4f, 1, 1});
  test::Picture p;
  ASSERT_TRUE(test::screenshot(gl.h(), "tint_render.png", p, 1));
  Camera& camera = *Camera::main(gl.world());
  auto at = [&](const char* name) {
    // Moves the sample point half a unit towards the camera at z -6, onto the near face of a unit
    // box, before projecting it to a pixel.
    Vec3 s = camera.worldToScreenPoint(gl.h().object(name).transform().position() + Vec3(0, 0, -0.5f));
    return p.at(static_cast<int>(s.x), static_cast<int>(s.y));
  };
  for (const char* tinted : {"Left", "Right"}) {
    Color c = at(tinted);
    EXPECT_NEAR(c.r, 0.2f, 0.02f) << tinted;
    EXPECT_NEAR(c.g, 0.4f, 0.02f) << tinted;
    EXPECT_NEAR(c.b, 1.0f, 0.02f) << tinted;
  }
  // A leaked tint would pull red down to 0.2 and green to 0.4 here. Blue is left out because the
  // tint's blue is 1 and would show no difference.
  Color plain = at("Middle");
  EXPECT_GT(plain.r, 0.97f);
  EXPECT_GT(plain.g, 0.97f);
}

}  // namespace
}  // namespace brio
