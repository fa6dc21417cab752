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

// Crosses two edges of triangle t without normalising, so the direction follows the winding order
// and the length is twice the triangle's area. The track test halves that length to add up areas,
// and a triangle with no area gives a zero vector.
Vec3 faceNormal(const Mesh& m, size_t t) {
  Vec3 a = m.positions[m.indices[t * 3]], b = m.positions[m.indices[t * 3 + 1]], c = m.positions[m.indices[t * 3 + 2]];
  return (b - a).cross(c - a);
}
Vec3 centroid(const Mesh& m, size_t t) {
  return (m.positions[m.indices[t * 3]] + m.positions[m.indices[t * 3 + 1]] + m.positions[m.indices[t * 3 + 2]]) / 3;
}
// Both corners start from the first vertex, not from zero, so a mesh that doesn't reach the origin
// still gets its true box. The mesh must have at least one vertex, because front() on an empty
// vector is undefined.
void bounds(const Mesh& m, Vec3& lo, Vec3& hi) {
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
    // Opposite corners that cancel out mean the mesh is centred on the origin, which the winding
    // check below relies on.
    expectNear(hi + lo, {});
    size_t inward = 0;
    for (size_t t = 0; t < m.triangleCount(); ++t) {
      // For a convex shape around the origin, a face's centroid also serves as its outward
      // direction. The comparison includes zero, so a triangle without area counts as inward too.
      if (faceNormal(m, t).dot(centroid(m, t)) <= 0) ++inward;
    }
    EXPECT_EQ(inward, 0u);
  }
}

TEST(Meshes, RoundPrimitivesCutCoarserOnRequestKeepTheirSize) {
  for (PrimitiveType type : {PrimitiveType::Sphere, PrimitiveType::Cylinder, PrimitiveType::Capsule}) {
    SCOPED_TRACE(static_cast<int>(type));
    const Vec3 size{1, 3, 1};
    Mesh fine = meshes::primitive(type, size), coarse = meshes::primitive(type, size, 12);
    EXPECT_LE(coarse.triangleCount() * 2, fine.triangleCount()) << "half the segments, at most half the triangles";
    Vec3 lo, hi, flo, fhi;
    bounds(coarse, lo, hi);
    bounds(fine, flo, fhi);
    expectNear(hi - lo, fhi - flo);
    // Only the counts are compared: a request beyond the limit must give the same mesh density as
    // the limit itself, at both ends of the range.
    EXPECT_EQ(meshes::primitive(type, size, 100000).triangleCount(), meshes::primitive(type, size, 64).triangleCount())
        << "at most 64 segments";
    EXPECT_EQ(meshes::primitive(type, size, 1).triangleCount(), meshes::primitive(type, size, 4).triangleCount())
        << "at least 4";
  }
  // A renderer's field reaches its mesh.
  test::HeadlessWorld h({"Scene"});
  h.writeScene("Scene", R"({"objects": [{"id": 1, "name": "Ball", "components": [
    {"type": "MeshRenderer", "primitive": "Sphere", "segments": 12}]}]})");
  ASSERT_TRUE(h.load("Scene")) << h.logText();
  // The scene gives no size, so the expected mesh is built at unit size. The 12 segments have to
  // come through from the scene's field for the counts to agree.
  EXPECT_EQ(h.object("Ball").get<MeshRenderer>()->mesh()->triangleCount(),
            meshes::primitive(PrimitiveType::Sphere, Vec3::one(), 12).triangleCount());
}

TEST(Meshes, TheTorusWindsAwayFromItsTubeAndThePlaneFacesUp) {
  // The size is the outer extent: the height 0.2 gives a tube radius of 0.1, and the outer radius
  // 0.5 less that tube leaves the ring at 0.4.
  Mesh t = meshes::primitive(PrimitiveType::Torus, {1, 0.2f, 1});  // ring 0.4, tube 0.1
  for (size_t i = 0; i < t.triangleCount(); ++i) {
    Vec3 c = centroid(t, i);
    // The nearest point on the tube's centre line: the centroid is flattened to y = 0 and pushed
    // out to the ring's radius. Measuring from the origin would not do, since faces around the
    // hole rightly point towards the axis.
    Vec3 ring = Vec3{c.x, 0, c.z}.normalized() * 0.4f;
    ASSERT_GT(faceNormal(t, i).dot(c - ring), 0) << "triangle " << i;
  }
  Mesh p = meshes::plane({3, 2});
  for (size_t i = 0; i < p.triangleCount(); ++i) EXPECT_GT(faceNormal(p, i).y, 0);
}

TEST(Meshes, ATrackProfileIsExtrudedWithItsTopUpItsWallTowardsTheCameraAndClosedEnds) {
  std::vector<Vec2> profile = {{0, 0}, {4, 1}, {8, 1}, {10, -1}};
  Mesh m = meshes::trackProfile(profile, 6, 2);
  // Three profile segments each give two top triangles and two wall triangles, and the two ends
  // add two each: 16 in all.
  EXPECT_EQ(m.triangleCount(), 3u * 4 + 4);
  Vec3 lo, hi;
  bounds(m, lo, hi);
  // The foot lies the depth of 2 below the lowest profile point, -1 - 2 = -3, and the width of 6
  // is centred on z = 0.
  expectNear(lo, {0, -3, -3});
  expectNear(hi, {10, 1, 3});
  int top = 0, wall = 0;
  for (size_t i = 0; i < m.triangleCount(); ++i) {
    Vec3 n = faceNormal(m, i).normalized();
    // The threshold leaves room for slopes: the last segment drops 2 over a run of 2, so its
    // normal has y of about 0.71.
    if (n.y > 0.5f) ++top;
    if (n.z < -0.99f) ++wall;
  }
  EXPECT_EQ(top, 6);
  EXPECT_EQ(wall, 6);
  // The top comes first; the walls and ends make the side part a side texture dresses.
  ASSERT_EQ(m.sideStart, 6u * 3);
  for (size_t i = 0; i < m.triangleCount(); ++i) {
    float up = faceNormal(m, i).normalized().y;
    // sideStart counts indices, not triangles, so the triangle number is multiplied by three
    // before comparing. The split falls at index 18, after the six top triangles.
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
    // x is where the end lies along the track, normalX the sign of its outward direction, and topY
    // the height of the profile point there.
    float x, normalX, topY;
  };
  for (End end : {End{0, -1, 0}, End{10, 1, -1}}) {
    SCOPED_TRACE(end.x);
    int faces = 0;
    float area = 0;
    for (size_t i = 0; i < m.triangleCount(); ++i) {
      Vec3 n = faceNormal(m, i);
      // Multiplying by normalX turns either end's outward direction into +1, so one test picks the
      // faces of both ends and skips tops and walls.
      if (n.normalized().x * end.normalX < 0.99f) continue;
      ++faces;
      EXPECT_NEAR(centroid(m, i).x, end.x, 1e-4f);
      area += n.length() / 2;
    }
    EXPECT_EQ(faces, 2);
    // The end is a rectangle 6 wide, from topY down to the foot at -3: 6 * 3 = 18 at the start and
    // 6 * 2 = 12 at the far end.
    EXPECT_NEAR(area, 6 * (end.topY + 3), 1e-3f);
  }
  // A single point makes no segment, and then no end faces are built either: the mesh is empty.
  EXPECT_EQ(meshes::trackProfile({{0, 0}}, 6, 2).triangleCount(), 0u);
}

// A closed lathe profile: a can with a rounded shoulder and a sharp bottom rim (the repeated point).
TEST(Meshes, ALatheTurnsItsProfileWithSmoothNormalsAndSharpEdgesWhereAPointRepeats) {
  const std::vector<Vec2> profile = {{0, 0}, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.8f}, {0.4f, 1}, {0, 1}};
  Mesh m = meshes::lathe(profile, 16);
  ASSERT_GT(m.triangleCount(), 0u);
  Vec3 lo, hi;
  bounds(m, lo, hi);
  expectNear(lo, {-0.5f, 0, -0.5f});
  expectNear(hi, {0.5f, 1, 0.5f});
  for (size_t t = 0; t < m.triangleCount(); ++t) {
    Vec3 c = centroid(m, t);
    Vec3 f = faceNormal(m, t);
    // The point half-way up the axis is inside the can, so every face must point away from it. The
    // small negative tolerance lets through triangles with no area, whose dot product is zero give
    // or take rounding.
    ASSERT_GE(f.dot(c - Vec3{0, 0.5f, 0}), -1e-6f) << "triangle " << t << " winds inwards";
    // Each corner's normal leans the face's way: no shading seam from a flipped normal.
    if (f.sqrLength() <= 1e-10f) continue;  // the zero-height band at the repeated point
    for (int k = 0; k < 3; ++k) ASSERT_GT(m.normals[m.indices[t * 3 + k]].dot(f), 0) << "triangle " << t;
  }
  // The rim's two copies: one faces down (the bottom), the other out (the side). The shoulder's
  // point between side and top has one normal, between the two directions.
  auto normalAt = [&](Vec3 p, Vec3 like) {
    // Starting from a zero vector means only normals with a positive part along `like` can win. If
    // no vertex at p leans that way, zero comes back and the checks on it fail.
    Vec3 best{};
    for (size_t i = 0; i < m.positions.size(); ++i) {
      if (distance(m.positions[i], p) < 1e-4f && m.normals[i].dot(like) > best.dot(like)) best = m.normals[i];
    }
    return best;
  };
  expectNear(normalAt({0, 0, 0.5f}, {0, -1, 0}), {0, -1, 0});
  expectNear(normalAt({0, 0, 0.5f}, {0, 0, 1}), {0, 0, 1});
  // The side's normal points straight out and the sloping shoulder's is about 0.89 out and 0.45
  // up. An even blend is near 0.97 out and 0.23 up, inside both bounds below.
  Vec3 shoulder = normalAt({0, 0.8f, 0.5f}, {0, 0, 1});
  EXPECT_GT(shoulder.y, 0.1f);
  EXPECT_GT(shoulder.z, 0.8f);
  // A part sweep is centred on +Z: the visor of a helmet.
  Mesh visor = meshes::lathe({{0.3f, 0}, {0.3f, 0.1f}}, 8, 90);
  bounds(visor, lo, hi);
  // A sweep of 90 degrees centred on +Z ends 45 degrees to each side, so its smallest z and
  // largest x are both 0.3 * 0.707, about 0.212.
  EXPECT_NEAR(lo.z, 0.3f * std::cos(kPi / 4), 1e-4f);
  EXPECT_NEAR(hi.x, 0.3f * std::sin(kPi / 4), 1e-4f);
}

TEST(Meshes, ATubeKeepsItsRadiusAroundABentPathAndCapsItsEnds) {
  std::vector<Vec3> bend;
  // Nine points along a quarter circle of radius 1 around (0, 1, 0), leaving the origin along +X
  // and arriving at (1, 1, 0) heading along +Y.
  for (int i = 0; i <= 8; ++i) {
    float a = kPi / 2 * static_cast<float>(i) / 8;
    bend.push_back({std::sin(a), 1 - std::cos(a), 0});
  }
  const std::vector<std::vector<Vec3>> paths = {bend, {{0, 0, 1}, {0, 0, 2}}};
  const float radius = 0.05f;
  Mesh m = meshes::tube(paths, radius, 12);
  ASSERT_GT(m.triangleCount(), 0u);
  auto nearestOnPaths = [&](Vec3 p) {
    Vec3 best = paths[0][0];
    for (const auto& path : paths) {
      for (size_t i = 0; i + 1 < path.size(); ++i) {
        Vec3 d = path[i + 1] - path[i];
        // Projects p onto the segment and clamps to its ends, so points past an end measure to the
        // end itself. Two equal neighbouring points in a path would divide by zero here.
        float t = std::clamp((p - path[i]).dot(d) / d.sqrLength(), 0.0f, 1.0f);
        if (distance(path[i] + d * t, p) < distance(best, p)) best = path[i] + d * t;
      }
    }
    return best;
  };
  int caps = 0;
  for (size_t i = 0; i < m.positions.size(); ++i) {
    float d = distance(m.positions[i], nearestOnPaths(m.positions[i]));
    ASSERT_LE(d, radius + 1e-4f) << "vertex " << i;
    ASSERT_NEAR(m.normals[i].length(), 1, 1e-4f);
    if (d < 1e-5f) ++caps;  // each cap's centre
  }
  EXPECT_EQ(caps, 4) << "both ends of both paths are closed";
  for (size_t t = 0; t < m.triangleCount(); ++t) {
    Vec3 c = centroid(m, t);
    Vec3 away = c - nearestOnPaths(c);
    // The caps' faces look along the path, across `away`: none may look inwards.
    ASSERT_GE(faceNormal(m, t).dot(away), -1e-9f) << "triangle " << t;
    // Separates the tube's wall from its caps. With 12 sides on a straight length, a wall
    // triangle's centroid lies about 0.97 of the radius from the path, a cap triangle's only about
    // 0.64.
    if (away.length() > radius * 0.9f) {
      ASSERT_GT(faceNormal(m, t).dot(away), 0) << "triangle " << t;
    }
  }
  // The middle of the bend is as thick as the straight: the ring there lies across the path.
  float thick = 0;
  for (Vec3 p : m.positions) {
    // The bend lies in the plane z = 0, so this keeps its vertices in that plane and leaves out
    // the second path, which runs from z = 1 to 2.
    if (std::fabs(p.z) < 1e-4f) thick = std::max(thick, distance(p, nearestOnPaths(p)));
  }
  EXPECT_NEAR(thick, radius, 1e-3f);
}

TEST(Meshes, ShapedRenderersReadTheirPathsAndProfileAndRefuseBadOnes) {
  test::HeadlessWorld h({"Scene"});
  h.writeScene("Scene", R"({"objects": [
    {"id": 1, "name": "Bar", "components": [{"type": "MeshRenderer", "primitive": "Tube", "size": [0.1, 0, 0],
      "paths": [[[0, 0, 0], [1, 0, 0]]], "segments": 8}]},
    {"id": 2, "name": "Cup", "components": [{"type": "MeshRenderer", "primitive": "Lathe",
      "profile": [[0, 0], [0.3, 0], [0.3, 0.5]], "sweep": 180}]}]})");
  ASSERT_TRUE(h.load("Scene")) << h.logText();
  const Mesh* bar = h.object("Bar").get<MeshRenderer>()->mesh();
  ASSERT_NE(bar, nullptr);
  // The tube's size gives its thickness in x, so 0.1 in the scene corresponds to a radius of 0.05
  // here.
  EXPECT_EQ(bar->triangleCount(), meshes::tube({{{0, 0, 0}, {1, 0, 0}}}, 0.05f, 8).triangleCount());
  const Mesh* cup = h.object("Cup").get<MeshRenderer>()->mesh();
  ASSERT_NE(cup, nullptr);
  // The scene sets no segment count for the cup, so it must match a lathe cut into 24.
  EXPECT_EQ(cup->triangleCount(), meshes::lathe({{0, 0}, {0.3f, 0}, {0.3f, 0.5f}}, 24, 180).triangleCount());
  struct Bad {
    const char* field;
    const char* value;
    const char* says;
  };
  // Each case puts one bad field into an otherwise plain Lathe: a path of one point, a negative
  // distance from the axis, a sweep beyond a full turn. The paths are checked even though a Lathe
  // is the shape asked for.
  for (Bad bad : {Bad{"paths", "[[[0, 0, 0]]]", "each path needs at least two points"},
                  Bad{"profile", "[[-0.1, 0], [0.2, 1]]", "a distance from the axis"},
                  Bad{"sweep", "400", "sweep"}}) {
    SCOPED_TRACE(bad.field);
    // A new world for each case, so the log searched below belongs to that case's load.
    test::HeadlessWorld w({"Scene"});
    w.writeScene("Scene", std::string(R"({"objects": [{"id": 1, "name": "Shape", "components": [
      {"type": "MeshRenderer", "primitive": "Lathe", ")") + bad.field + "\": " + bad.value + "}]}]}");
    EXPECT_FALSE(w.load("Scene"));
    EXPECT_NE(w.logText().find(bad.says), std::string::npos) << w.logText();
    EXPECT_NE(w.logText().find(bad.field), std::string::npos) << w.logText();
  }
}

// Records the render-time hooks and draws one GUI label.
class RenderHooks : public Behaviour {
 public:
  static void describe(Describe<RenderHooks>&) {}
  void onPreCull() override { trace().push_back(name() + ".onPreCull"); }
  void onPreRender() override { trace().push_back(name() + ".onPreRender"); }
  void onGui() override {
    trace().push_back(name() + ".onGui");
    world().rendering().label({10, 10, 200, 30}, name());
  }
};

class HeadlessRendering : public ::testing::Test {
 protected:
  void SetUp() override {
    // The type has to be registered before the load, because the scene refers to it by name.
    Registry::instance().add<RenderHooks>("RenderHooks");
    h.writeScene("Scene", R"({"objects": [
      {"id": 1, "name": "Side", "transform": {"position": [0, 0, -10]}, "components": [{"type": "Camera"}, {"type": "RenderHooks"}]},
      {"id": 2, "name": "Main", "tag": "MainCamera", "transform": {"position": [5, 2, -10]},
       "components": [{"type": "Camera", "fieldOfView": 60, "depth": -1}, {"type": "RenderHooks"}]},
      {"id": 3, "name": "Prop", "components": [{"type": "RenderHooks"}, {"type": "MeshRenderer", "color": [1, 0, 0, 0.5]}]}
    ]})");
    ASSERT_TRUE(h.load("Scene")) << h.logText();
  }
  // Must stay declared before `renderer`: members are initialised in declaration order, and the
  // reference is taken from this world.
  HeadlessWorld h{{"Scene"}};
  HeadlessRenderer& renderer = h.renderer();
};

TEST_F(HeadlessRendering, CameraHooksRunInDepthOrderThenEveryGuiHook) {
  h.frames(1);
  // Main comes second in the scene but has depth -1, so its camera hooks run first. GUI hooks
  // follow the scene's order instead, and Prop, having no camera, gets only that one.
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
  renderer.captureScreenshot("big.png", 5);
  {
    log::Capture refused;
    // Going down one directory and up two ends outside just as a leading ".." does, so both
    // requests are refused and neither is queued.
    renderer.captureScreenshot("screenshots/../../outside.png");
    renderer.captureScreenshot("../outside.png");
    EXPECT_TRUE(refused.contains("screenshot \"../outside.png\" refused: it leads out of the data directory"));
  }
  renderer.captureScreenshot("screenshots/a..b.png");
  h.frames(1);
  // Left in the queue are shot.png, big.png and a..b.png: two dots inside a file name are not a
  // step up. The requested scale of 0 is raised to 1, while 5 is kept.
  ASSERT_EQ(renderer.pendingCaptures().size(), 3u);
  EXPECT_EQ(renderer.pendingCaptures()[2].path, "screenshots/a..b.png");
  EXPECT_EQ(renderer.pendingCaptures()[0].superSize, 1);
  EXPECT_EQ(renderer.pendingCaptures()[1].superSize, 5);

  auto* prop = h.object("Prop").get<MeshRenderer>();
  EXPECT_EQ(prop->material().color(), Color(1, 0, 0, 0.5f));
  EXPECT_EQ(prop->material().getColor("_Unset"), Color());
  ASSERT_NE(prop->mesh(), nullptr);
  // The scene names no primitive, and the default is a box: six faces of two triangles.
  EXPECT_EQ(prop->mesh()->triangleCount(), 12u);
  uint64_t version = prop->meshVersion();
  prop->setMesh(std::make_shared<Mesh>(meshes::plane({1, 1})));
  // A replaced mesh must raise the version, which is how a user of the old one can tell that it
  // changed.
  EXPECT_GT(prop->meshVersion(), version);
  EXPECT_EQ(prop->mesh()->triangleCount(), 2u);
  EXPECT_NE(renderer.definedTexture("Checker"), nullptr);
  EXPECT_EQ(renderer.definedTexture("Nothing"), nullptr);
}

TEST_F(HeadlessRendering, TheMainCameraIsTheTaggedOneAndProjectsAheadToTheCentre) {
  h.world().device().setScreenSize(1280, 720);
  Camera* main = Camera::main(h.world());
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->object().name(), "Main");
  Vec3 ahead = main->worldToScreenPoint({5, 2, 10});
  // The camera stands at (5, 2, -10), so the point is straight ahead: half of 1280 by 720 on
  // screen, with the distance of 20 in z.
  EXPECT_NEAR(ahead.x, 640, 1e-3);
  EXPECT_NEAR(ahead.y, 360, 1e-3);
  EXPECT_NEAR(ahead.z, 20, 1e-4);
  // At 60 degrees vertical field of view, a point tan(30°)·d above the axis lies on the top edge;
  // one to the right, on the right edge when scaled by the aspect.
  Vec3 top = main->worldToScreenPoint({5, 2 + std::tan(30 * kDegToRad) * 20, 10});
  // Screen y grows upwards, so the top edge is 720 and not 0. The point is tan(30°) * 20, about
  // 11.55, above the axis.
  EXPECT_NEAR(top.y, 720, 1e-2);
  Vec3 right = main->worldToScreenPoint({5 + std::tan(30 * kDegToRad) * 20 * 1280.0f / 720.0f, 2, 10});
  EXPECT_NEAR(right.x, 1280, 1e-2);
  h.object("Main").setActive(false);
  // With the tagged camera's object inactive, the remaining active camera takes over although it
  // has no tag.
  EXPECT_EQ(Camera::main(h.world())->object().name(), "Side");
}

}  // namespace
}  // namespace brio
