// Shared materials: renderers that name one draw with it, so a change shows on all of them; a
// renderer whose shared material is gone falls back to its own.
#include <gtest/gtest.h>

#include "fixture/headless_world.h"
#include "platform/rendering.h"
#include "platform/scenes.h"

namespace brio {
namespace {

// A names the material by its object and B by object and component type, so both forms of
// reference are covered. C names none and serves as the control.
TEST(SharedMaterial, RenderersThatNameItDrawWithItUntilItGoes) {
  test::HeadlessWorld h{{"Scene"}};
  h.writeScene("Scene", R"({"objects": [
    {"id": 1, "name": "A", "components": [{"type": "MeshRenderer", "color": [1, 0, 0, 1], "sharedMaterial": {"object": 3}}]},
    {"id": 2, "name": "B", "components": [{"type": "MeshRenderer", "color": [0, 1, 0, 1], "sharedMaterial": {"component": [3, "SharedMaterial"]}}]},
    {"id": 3, "name": "Wood", "components": [{"type": "SharedMaterial", "shader": "Unlit", "color": [0.6, 0.4, 0.2, 1], "texture": {"asset": "texture/Checker"}}]},
    {"id": 4, "name": "C", "components": [{"type": "MeshRenderer", "color": [0, 0, 1, 1]}]}
  ]})");
  ASSERT_TRUE(h.load("Scene")) << h.logText();
  h.frames(1);
  MeshRenderer& a = *h.object("A").get<MeshRenderer>();
  MeshRenderer& b = *h.object("B").get<MeshRenderer>();
  MeshRenderer& c = *h.object("C").get<MeshRenderer>();
  // The addresses are compared, so two equal copies would not pass.
  EXPECT_EQ(&a.material(), &b.material());
  EXPECT_EQ(a.material().color(), Color(0.6f, 0.4f, 0.2f, 1));
  EXPECT_EQ(a.material().shader, "Unlit");
  EXPECT_EQ(a.material().getTexture("_MainTex").name, "Checker");
  a.material().setColor("_TintColor", {1, 0.5f, 0.5f, 1});
  EXPECT_EQ(b.material().getColor("_TintColor"), Color(1, 0.5f, 0.5f, 1)) << "one material";
  EXPECT_EQ(c.material().getColor("_TintColor"), Color()) << "a renderer of its own is untouched";

  h.scene().destroy(h.object("Wood"));
  // The frame lets the destruction take effect before the checks. They call material() afresh,
  // because a reference kept from before would still point at the shared material that is gone.
  h.frames(1);
  // The renderers' own colours from the scene, red and green, were only covered by the shared
  // material and not overwritten.
  EXPECT_EQ(a.material().color(), Color(1, 0, 0, 1)) << "back to its own";
  EXPECT_EQ(b.material().color(), Color(0, 1, 0, 1));
}

TEST(SharedMaterial, ANamedObjectWithoutOneIsRefusedWithItsField) {
  test::HeadlessWorld h{{"Scene"}};
  h.writeScene("Scene", R"({"objects": [
    {"id": 1, "name": "A", "components": [{"type": "MeshRenderer", "sharedMaterial": {"object": 2}}]},
    {"id": 2, "name": "NotAMaterial", "components": []}
  ]})");
  // Object 2 exists but has no SharedMaterial, so the reference cannot be resolved. That fails the
  // whole load instead of leaving A to draw with its own material.
  EXPECT_FALSE(h.load("Scene"));
  EXPECT_TRUE(h.logged("sharedMaterial")) << h.logText();
  EXPECT_TRUE(h.logged("no component of the field's type")) << h.logText();
}

}  // namespace
}  // namespace brio
