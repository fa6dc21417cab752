// Still scenery is merged into a few draws per material and culled by what the view shows, and
// what changes anyway (moved, recoloured, hidden) still draws as it now is; drawn for real and
// read back. The PNGs stay in the build folder for a look.
#include <gtest/gtest.h>

#include <string>

#include "platform/scenes.h"
#include "render/gl_world.h"

namespace brio {
namespace {

using test::Picture;

constexpr int kPosts = 12;

// Twelve small boxes in a row, red and green by turns, and one far off to the right.
std::string postScene() {
  std::string objects =
      R"({"id": 1, "name": "Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
          "components": [{"type": "Camera", "fieldOfView": 50, "clearToSky": false, "backgroundColor": [0, 0, 0, 1]}]},
         {"id": 2, "name": "Far", "transform": {"position": [300, 0, 0]},
          "components": [{"type": "MeshRenderer", "primitive": "Box", "size": [0.6, 0.6, 0.6], "color": [1, 1, 1, 1]}]})";
  for (int i = 0; i < kPosts; ++i) {
    const std::string x = std::to_string(-6.05 + 1.1 * i);
    const char* color = i % 2 ? "[0.1, 0.9, 0.1, 1]" : "[0.9, 0.1, 0.1, 1]";
    objects += R"(, {"id": )" + std::to_string(10 + i) + R"(, "name": "Post)" + std::to_string(i) +
               R"(", "transform": {"position": [)" + x + R"(, 0, 0]}, "components": [{"type": "MeshRenderer",
               "primitive": "Box", "size": [0.6, 0.6, 0.6], "color": )" + color + "}]}";
  }
  return R"({"objects": [)" + objects + "]}";
}

bool red(Color c) { return c.r > 0.4f && c.g < 0.2f && c.b < 0.2f; }
bool green(Color c) { return c.g > 0.4f && c.r < 0.2f && c.b < 0.2f; }
bool blue(Color c) { return c.b > 0.4f && c.r < 0.2f && c.g < 0.2f; }
bool black(Color c) { return c.r < 0.05f && c.g < 0.05f && c.b < 0.05f; }

class BatchRender : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gl.error().empty()) << gl.error();
    gl.h().writeScene("Scene", postScene());
    ASSERT_TRUE(gl.h().load("Scene")) << gl.h().logText();
    gl.h().frames(1);
  }
  Picture shoot(const std::string& name) {
    Picture p;
    EXPECT_TRUE(test::screenshot(gl.h(), "batch_" + name + ".png", p));
    return p;
  }
  Color at(const Picture& p, Vec3 world) { return test::colourAt(p, gl.world(), world); }
  // The post's face towards the camera, where it stood when the scene loaded.
  static Vec3 front(int post) { return {-6.05f + 1.1f * static_cast<float>(post), 0, -0.3f}; }
  SceneObject& post(int i) { return gl.h().object("Post" + std::to_string(i)); }

  test::GlWorld gl{640, 360};
};

TEST_F(BatchRender, StillBoxesOfOneMaterialDrawInAFewCallsEachInItsColour) {
  Picture p = shoot("posts");
  for (int i = 0; i < kPosts; ++i) {
    Color c = at(p, front(i));
    EXPECT_TRUE(i % 2 ? green(c) : red(c)) << "post " << i << ": " << c.r << " " << c.g << " " << c.b;
  }
  const gl::DrawStats& stats = gl.renderer().lastFrameStats();
  EXPECT_LE(stats.drawCalls, 3) << "thirteen boxes of one material, the far one out of view";
  const int64_t perBox = static_cast<int64_t>(meshes::box({0.6f, 0.6f, 0.6f}).triangleCount());
  EXPECT_EQ(stats.triangles, kPosts * perBox) << "the far box is culled";
}

TEST_F(BatchRender, AMergedMeshMovedRecolouredOrHiddenDrawsAsItNowIs) {
  shoot("before");
  post(3).transform().setPosition(post(3).transform().position() + Vec3{0, 2, 0});
  post(5).get<MeshRenderer>()->material().setColor({0.1f, 0.1f, 0.9f, 1});
  post(7).setActive(false);
  Picture p = shoot("changed");
  EXPECT_TRUE(black(at(p, front(3)))) << "the moved post left its place";
  EXPECT_TRUE(green(at(p, front(3) + Vec3{0, 2, 0}))) << "and shows where it went";
  EXPECT_TRUE(blue(at(p, front(5))));
  EXPECT_TRUE(black(at(p, front(7))));
  for (int i : {0, 1, 2, 4, 6, 8, 11}) {
    Color c = at(p, front(i));
    EXPECT_TRUE(i % 2 ? green(c) : red(c)) << "post " << i << " stays merged and drawn";
  }
  // Moved back, the post draws there again.
  post(3).transform().setPosition(post(3).transform().position() - Vec3{0, 2, 0});
  EXPECT_TRUE(green(at(shoot("moved_back"), front(3))));
}

TEST_F(BatchRender, WhatTheWorldBendBringsIntoViewIsNotCulled) {
  // Far to the right of the view unbent; the bend draws it leftwards into the picture.
  SceneObject& far = gl.h().object("Far");
  far.transform().setPosition({80, 0, 60});
  far.transform().setLocalScale({6, 6, 6});
  far.get<MeshRenderer>()->material().setColor({0.1f, 0.1f, 0.9f, 1});
  auto blueCount = [&](const Picture& p) {
    int n = 0;
    for (int y = 0; y < p.height; ++y) {
      for (int x = 0; x < p.width; ++x) n += blue(p.at(x, y));
    }
    return n;
  };
  EXPECT_EQ(blueCount(shoot("unbent")), 0);
  gl.renderer().setGlobalFloat("_Dist", 10);
  gl.renderer().setGlobalFloat("_CurvatureX", -0.01f);
  EXPECT_GT(blueCount(shoot("bent")), 50);
}

}  // namespace
}  // namespace brio
