// What each area gives a level, from the game's own templates: an atmosphere and a sun, a ground
// that can be ridden, a pit look, a backdrop strip whose boxes tile every 48 m, and scenery sets that
// stay off the course, carry no colliders and keep to a small budget of drawn parts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/register.h"
#include "fixture/headless_world.h"
#include "platform/colliders.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "platform/templates.h"
#include "platform/track.h"

namespace brio {
namespace {

constexpr float kStrip = 48;
constexpr int kStripParts = 20, kSetParts = 12;

struct Box {
  Vec3 lo, hi;
};

// The world bounds of a drawn part, as its template places it.
Box boundsOf(const MeshRenderer& r) {
  const Mesh* mesh = r.mesh();
  Box b{Vec3{1e9f, 1e9f, 1e9f}, Vec3{-1e9f, -1e9f, -1e9f}};
  if (!mesh) return b;
  const Transform& t = r.transform();
  for (Vec3 p : mesh->positions) {
    const Vec3 w = t.transformPoint(p);
    b.lo = {std::min(b.lo.x, w.x), std::min(b.lo.y, w.y), std::min(b.lo.z, w.z)};
    b.hi = {std::max(b.hi.x, w.x), std::max(b.hi.y, w.y), std::max(b.hi.z, w.z)};
  }
  return b;
}

// Where the bike rides: across the track's width, from the ground up.
bool onTheCourse(const Box& b) { return b.hi.z > -3 && b.lo.z < 3 && b.hi.y > 0.05f && b.lo.y < 10; }

std::vector<MeshRenderer*> partsOf(SceneObject& root) {
  std::vector<MeshRenderer*> out;
  for (MeshRenderer* r : root.getAllInChildren<MeshRenderer>()) out.push_back(r);
  return out;
}

float distance(Color a, Color b) { return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b); }

class AreaTemplates : public ::testing::Test {
 protected:
  void SetUp() override { registerAllTypes(Registry::instance()); }
  SceneObject& require(const std::string& name) {
    SceneObject* o = h.world().templates().find(name);
    if (!o) throw std::runtime_error("no template " + name + "\n" + h.logText());
    return *o;
  }
  test::HeadlessWorld h{test::HeadlessWorld::OverContent{}, BRIO_CONTENT_DIR};
};

TEST_F(AreaTemplates, EveryAreaHasItsAirSunGroundPitAndATilingBackdrop) {
  for (const char* area : {"Airport", "Jungle", "Water", "Sky"}) {
    SCOPED_TRACE(area);
    SceneObject& look = require(std::string("Area_") + area);
    const Atmosphere* air = look.get<Atmosphere>();
    ASSERT_NE(air, nullptr);
    EXPECT_LT(distance(air->fogColor, air->skyHorizon), 0.15f) << "distant things melt into the horizon";
    EXPECT_FALSE(look.getAllInChildren<Light>().empty()) << "a sun";

    SceneObject& ground = require(std::string("Ground_") + area);
    EXPECT_NE(ground.get<MeshRenderer>(), nullptr);
    EXPECT_NE(ground.get<MeshCollider>(), nullptr);
    EXPECT_NE(ground.get<Track>(), nullptr);

    for (MeshRenderer* r : partsOf(require(std::string("Pit_") + area))) {
      EXPECT_EQ(r->object().get<Collider>(), nullptr) << r->object().name() << ": drawn only, the fall volume lies under it";
    }

    const std::vector<MeshRenderer*> strip = partsOf(require(std::string("Backdrop_") + area));
    EXPECT_LE(static_cast<int>(strip.size()), kStripParts);
    for (MeshRenderer* r : strip) {
      const Box b = boundsOf(*r);
      const std::string name = r->object().name();
      // Flat ground and other boxes would flicker where one strip's overlapped the next one's;
      // round things may bulge into their neighbours.
      if (r->primitive == PrimitiveType::Box) {
        EXPECT_GE(b.lo.x, -1e-3f) << name << " reaches before the strip";
        EXPECT_LE(b.hi.x, kStrip + 1e-3f) << name << " reaches past the strip, into the next one";
      }
      EXPECT_FALSE(onTheCourse(b)) << name << " stands on the course";
      EXPECT_EQ(r->object().get<Collider>(), nullptr) << name;
    }
  }
}

TEST_F(AreaTemplates, EverySceneryStaysOffTheCourseWithoutCollidersOnASmallBudget) {
  int sets = 0;
  for (const auto& f : std::filesystem::directory_iterator(std::string(BRIO_CONTENT_DIR) + "/templates")) {
    const std::string file = f.path().stem().string();
    if (file.rfind("Scenery_", 0) != 0) continue;
    SCOPED_TRACE(file);
    ++sets;
    const std::vector<MeshRenderer*> parts = partsOf(require(file));
    EXPECT_FALSE(parts.empty());
    EXPECT_LE(static_cast<int>(parts.size()), kSetParts);
    for (MeshRenderer* r : parts) {
      EXPECT_FALSE(onTheCourse(boundsOf(*r))) << r->object().name() << " stands on the course";
      EXPECT_EQ(r->object().get<Collider>(), nullptr) << r->object().name();
      EXPECT_EQ(r->object().get<RigidBody>(), nullptr) << r->object().name();
    }
  }
  EXPECT_GE(sets, 4 * 4) << "at least four sets an area";
}

}  // namespace
}  // namespace brio
