// Rendering without a window: mesh builders (extent, outward winding), the track profile, the
// camera's projection, and the headless renderer's hooks, GUI labels and capture requests.
#include <gtest/gtest.h>

#include <algorithm>

#include "fixture/headless_world.h"
#include "platform/rendering.h"

namespace brio {
namespace {

using test::HeadlessWorld;
using test::trace;
using Lines = std::vector<std::string>;

// The direction follows the winding order and the length is twice the triangle's area. Callers
// that need a unit vector normalize it themselves, and the end-face check below uses the length to
// sum areas.
Vec3 faceNormal(const Mesh& m, size_t t) {
  Vec3 a = m.positions[m.indices[t * 3]], b = m.positions[m.indices[t * 3 + 1]], c = m.positions[m.indices[t * 3 + 2]];
  return (b - a).cross(c - a);
}
Vec3 centroid(const Mesh& m, size_t t) {
  return (m.positions[m.indices[t * 3]] + m.positions[m.indices[t * 3 + 1]] + m.positions[m.indices[t * 3 + 2]]) / 3;
}
void bounds(const Mesh& m, Vec3& lo, Vec3& hi) {
  // Starting from a real vertex avoids sentinel values, but the mesh must have at least one.
  lo = hi = m.positions.front();
  for (Vec3 p : m.positions) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
}
void expectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
  EXPECT_NEAR(a.z, b.z, 1e-4);
}

TEST(Meshes, ConvexPrimitivesFillTheirSizeAndWindOutwards) {
  struct Case {
    PrimitiveType type;
    Vec3 size, extent;
  };
  const Case cases[] = {
      {PrimitiveType::Box, {2, 1, 4}, {2, 1, 4}},
      {PrimitiveType::Sphere, {1, 1, 1}, {1, 1, 1}},
      {PrimitiveType::Cylinder, {0.5f, 2, 0.5f}, {0.5f, 2, 0.5f}},
      {PrimitiveType::Capsule, {1, 3, 1}, {1, 3, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    Mesh m = meshes::primitive(c.type, c.size);
    ASSERT_GT(m.triangleCount(), 0u);
    ASSERT_EQ(m.normals.size(), m.positions.size());
    Vec3 lo, hi;
    bounds(m, lo, hi);
    expectNear(hi - lo, c.extent);
    // The low and high corners cancel out only when the mesh is centred on the origin, which the
    // winding check below relies on.
    expectNear(hi + lo, {});
    size_t inward = 0;
    for (size_t t = 0; t < m.triangleCount(); ++t) {
      // In a convex mesh around the origin, the way from the origin to a triangle's centroid leads
      // outwards, so a correct normal has a positive dot product with it. A triangle without area
      // gives 0 and is counted as a failure too.
      if (faceNormal(m, t).dot(centroid(m, t)) <= 0) ++inward;
    }
    EXPECT_EQ(inward, 0u);
  }
}

TEST(Meshes, TheTorusWindsAwayFromItsTubeAndThePlaneFacesUp) {
  Mesh t = meshes::primitive(PrimitiveType::Torus, {1, 0.2f, 1});  // ring 0.4, tube 0.1
  for (size_t i = 0; i < t.triangleCount(); ++i) {
    Vec3 c = centroid(t, i);
    // A torus is not convex, so outwards is measured from the middle of the tube: the centroid is
    // flattened to y = 0 and moved to radius 0.4, which gives the nearest point on the ring. On
    // the inner side of the hole a normal rightly points towards the origin.
    Vec3 ring = Vec3{c.x, 0, c.z}.normalized() * 0.4f;
    ASSERT_GT(faceNormal(t, i).dot(c - ring), 0) << "triangle " << i;
  }
  Mesh p = meshes::plane({3, 2});
  for (size_t i = 0; i < p.triangleCount(); ++i) EXPECT_GT(faceNormal(p, i).y, 0);
}

TEST(Meshes, ATrackProfileIsExtrudedWithItsTopUpItsWallTowardsTheCameraAndClosedEnds) {
  std::vector<Vec2> profile = {{0, 0}, {4, 1}, {8, 1}, {10, -1}};
  Mesh m = meshes::trackProfile(profile, 6, 2);
  // Four profile points make three segments, each with two triangles on top and two in the wall,
  // and each of the two ends adds two more: 16.
  EXPECT_EQ(m.triangleCount(), 3u * 4 + 4);
  Vec3 lo, hi;
  bounds(m, lo, hi);
  // The wall's foot is level, 2 below the lowest profile point: -1 - 2 = -3. The width of 6 is
  // split evenly about z = 0.
  expectNear(lo, {0, -3, -3});
  expectNear(hi, {10, 1, 3});
  int top = 0, wall = 0;
  for (size_t i = 0; i < m.triangleCount(); ++i) {
    Vec3 n = faceNormal(m, i).normalized();
    // The steepest segment falls 2 over a run of 2, so its unit normal has a y of about 0.71 and
    // still counts as top.
    if (n.y > 0.5f) ++top;
    if (n.z < -0.99f) ++wall;
  }
  EXPECT_EQ(top, 6);
  EXPECT_EQ(wall, 6);
  // The top comes first; the walls and ends make the side part a side texture dresses.
  ASSERT_EQ(m.sideStart, 6u * 3);
  for (size_t i = 0; i < m.triangleCount(); ++i) {
    float up = faceNormal(m, i).normalized().y;
    if (i * 3 < m.sideStart) {
      EXPECT_GT(up, 0.5f) << "triangle " << i;
    } else {
      EXPECT_NEAR(up, 0, 1e-5f) << "triangle " << i;
    }
  }
  EXPECT_EQ(meshes::box({1, 1, 1}).sideStart, SIZE_MAX) << "primitives have no side part";
  // Each end faces out of the piece and reaches from its profile point down to the wall's foot
  // across the whole width, so a gap shows no hole under the track.
  struct End {
    float x, normalX, topY;
  };
  for (End end : {End{0, -1, 0}, End{10, 1, -1}}) {
    SCOPED_TRACE(end.x);
    int faces = 0;
    float area = 0;
    for (size_t i = 0; i < m.triangleCount(); ++i) {
      Vec3 n = faceNormal(m, i);
      // Only faces that look out of this end go on. The normal itself stays unnormalized, because
      // its length is needed for the area.
      if (n.normalized().x * end.normalX < 0.99f) continue;
      ++faces;
      EXPECT_NEAR(centroid(m, i).x, end.x, 1e-4f);
      area += n.length() / 2;
    }
    EXPECT_EQ(faces, 2);
    // Each end is a rectangle 6 wide, from the profile point down to the foot at -3: 6 * 3 = 18 on
    // the left and 6 * 2 = 12 on the right.
    EXPECT_NEAR(area, 6 * (end.topY + 3), 1e-3f);
  }
  // One point makes no segment, so the result is an empty mesh, without even end faces.
  EXPECT_EQ(meshes::trackProfile({{0, 0}}, 6, 2).triangleCount(), 0u);
}

// Records the render-time hooks and draws one GUI label.
class RenderHooks : public Behaviour {
 public:
  static void describe(Describe<RenderHooks>&) {}
  void onPreCull() override { trace().push_back(name() + ".onPreCull"); }
  void onPreRender() override { trace().push_back(name() + ".onPreRender"); }
  void onGui() override {
    trace().push_back(name() + ".onGui");
    // The label carries the object's name, so a test can tell from the text which object drew it.
    world().rendering().label({10, 10, 200, 30}, name());
  }
};

class HeadlessRendering : public ::testing::Test {
 protected:
  void SetUp() override {
    // The type must be registered before the load, because the scene refers to it by name.
    Registry::instance().add<RenderHooks>("RenderHooks");
    h.writeScene("Scene", R"({"objects": [
      {"id": 1, "name": "Side", "transform": {"position": [0, 0, -10]}, "components": [{"type": "Camera"}, {"type": "RenderHooks"}]},
      {"id": 2, "name": "Main", "tag": "MainCamera", "transform": {"position": [5, 2, -10]},
       "components": [{"type": "Camera", "fieldOfView": 60, "depth": -1}, {"type": "RenderHooks"}]},
      {"id": 3, "name": "Prop", "components": [{"type": "RenderHooks"}, {"type": "MeshRenderer", "color": [1, 0, 0, 0.5]}]}
    ]})");
    ASSERT_TRUE(h.load("Scene")) << h.logText();
  }
  HeadlessWorld h{{"Scene"}};
  // Declared after h because members are initialised in order of declaration, and this reference
  // is taken from h.
  HeadlessRenderer& renderer = h.renderer();
};

TEST_F(HeadlessRendering, CameraHooksRunInDepthOrderThenEveryGuiHook) {
  h.frames(1);
  // Main's depth of -1 puts its camera first although the scene lists Side before it. The GUI
  // hooks follow the scene's order instead, and Prop, having no camera, appears only there.
  EXPECT_EQ(trace(), (Lines{"Main.onPreCull", "Main.onPreRender", "Side.onPreCull", "Side.onPreRender", "Side.onGui",
                            "Main.onGui", "Prop.onGui"}));
  ASSERT_EQ(renderer.guiLabels().size(), 3u);
  EXPECT_EQ(renderer.guiLabels()[2].text, "Prop");
  EXPECT_EQ(renderer.guiLabels()[2].style.fontSize, renderer.skin.label.fontSize);
  h.frames(1);
  EXPECT_EQ(renderer.guiLabels().size(), 3u);  // one frame's labels, not a growing list
}

TEST_F(HeadlessRendering, StateIsKeptWithoutDrawing) {
  renderer.setGlobalFloat("_CurvatureX", 0.002f);
  EXPECT_EQ(renderer.globalFloat("_CurvatureX"), 0.002f);
  EXPECT_EQ(renderer.globalFloat("_Dist"), 0);
  renderer.skybox().setFloat("_Rotation", 45);
  EXPECT_EQ(renderer.skybox().shader, "Sky");
  renderer.captureScreenshot("shot.png", 0);
  // A super size of 0 is stored as 1, while 5 is kept as given; the checks below read both back.
  renderer.captureScreenshot("big.png", 5);
  {
    log::Capture refused;
    // This path steps down one directory and up two, so it ends outside although it begins inside.
    // Both calls must leave nothing pending, which the count of three below confirms.
    renderer.captureScreenshot("screenshots/../../outside.png");
    renderer.captureScreenshot("../outside.png");
    EXPECT_TRUE(refused.contains("screenshot \"../outside.png\" refused: it leads out of the data directory"));
  }
  // Two dots within a file name are not a step up, so this one is accepted.
  renderer.captureScreenshot("screenshots/a..b.png");
  h.frames(1);
  ASSERT_EQ(renderer.pendingCaptures().size(), 3u);
  EXPECT_EQ(renderer.pendingCaptures()[2].path, "screenshots/a..b.png");
  EXPECT_EQ(renderer.pendingCaptures()[0].superSize, 1);
  EXPECT_EQ(renderer.pendingCaptures()[1].superSize, 5);

  auto* prop = h.object("Prop").get<MeshRenderer>();
  EXPECT_EQ(prop->material().color(), Color(1, 0, 0, 0.5f));
  EXPECT_EQ(prop->material().getColor("_Unset"), Color());
  ASSERT_NE(prop->mesh(), nullptr);
  // The scene gives the renderer no mesh, yet it has one with the 12 triangles of a box, two for
  // each of six faces.
  EXPECT_EQ(prop->mesh()->triangleCount(), 12u);
  uint64_t version = prop->meshVersion();
  prop->setMesh(std::make_shared<Mesh>(meshes::plane({1, 1})));
  EXPECT_GT(prop->meshVersion(), version);
  EXPECT_EQ(prop->mesh()->triangleCount(), 2u);
  EXPECT_NE(renderer.definedTexture("Checker"), nullptr);
  EXPECT_EQ(renderer.definedTexture("Nothing"), nullptr);
}

TEST_F(HeadlessRendering, TheMainCameraIsTheTaggedOneAndProjectsAheadToTheCentre) {
  // A fixed screen size gives the projections known pixel values, with the centre at 640, 360.
  h.world().device().setScreenSize(1280, 720);
  Camera* main = Camera::main(h.world());
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->object().name(), "Main");
  // The camera stands at z = -10 and looks along +z, so the point is 20 ahead, and that distance
  // comes back as z.
  Vec3 ahead = main->worldToScreenPoint({5, 2, 10});
  EXPECT_NEAR(ahead.x, 640, 1e-3);
  EXPECT_NEAR(ahead.y, 360, 1e-3);
  EXPECT_NEAR(ahead.z, 20, 1e-4);
  // At 60 degrees vertical field of view, a point tan(30°)·d above the axis lies on the top edge;
  // one to the right, on the right edge when scaled by the aspect.
  Vec3 top = main->worldToScreenPoint({5, 2 + std::tan(30 * kDegToRad) * 20, 10});
  // The top edge is y = 720, so screen y grows upwards from the bottom.
  EXPECT_NEAR(top.y, 720, 1e-2);
  Vec3 right = main->worldToScreenPoint({5 + std::tan(30 * kDegToRad) * 20 * 1280.0f / 720.0f, 2, 10});
  EXPECT_NEAR(right.x, 1280, 1e-2);
  h.object("Main").setActive(false);
  // With the tagged camera switched off, the lookup falls back to the remaining one instead of
  // returning null.
  EXPECT_EQ(Camera::main(h.world())->object().name(), "Side");
}

}  // namespace
}  // namespace brio
