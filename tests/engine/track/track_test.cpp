// Track pieces: the drawn mesh and the collider come from one profile, bodies rest on it, and a
// bad profile is refused naming its field.
#include <gtest/gtest.h>

#include "engine/physics/bullet_physics.h"
#include "fixture/headless_world.h"
#include "platform/colliders.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "platform/scenes.h"
#include "platform/track.h"

namespace brio {
namespace {

using test::HeadlessWorld;

// The profile is flat from x -10 to 0, climbs 5 units up to x 10, then runs level to x 12. The
// ball starts at x 11, above that last stretch, so it drops onto level ground and doesn't roll
// down the slope.
const char* const kRamp = R"({"objects": [
  {"id": 1, "name": "Ramp", "transform": {"position": [0, 0, 0]}, "components": [
    {"type": "Track", "profile": [[-10, 0], [0, 0], [10, 5], [12, 5]], "width": 6, "depth": 4},
    {"type": "MeshRenderer", "primitive": "None"}, {"type": "MeshCollider"}]},
  {"id": 2, "name": "Ball", "transform": {"position": [11, 8, 0]}, "components": [
    {"type": "RigidBody", "mass": 1}, {"type": "SphereCollider", "radius": 0.5}]}
]})";

TEST(TrackTest, TheDrawnMeshIsWhatBodiesRestOn) {
  HeadlessWorld w({"Ramp"});
  BulletPhysics physics(w.world());
  w.world().addSystem(&physics);
  w.writeScene("Ramp", kRamp);
  ASSERT_TRUE(w.load("Ramp"));
  const Mesh* mesh = w.object("Ramp").get<MeshRenderer>()->mesh();
  ASSERT_NE(mesh, nullptr);
  // Four points make three segments, and each has two quads of two triangles: 12 in all.
  EXPECT_EQ(mesh->triangleCount(), 3u * 4u);  // a top quad and a wall quad per segment
  const MeshCollider& collider = *w.object("Ramp").get<MeshCollider>();
  // Equal counts of vertices and indices tie the collider to the drawn mesh.
  EXPECT_EQ(collider.vertices.size(), mesh->positions.size());
  EXPECT_EQ(collider.triangles.size(), mesh->indices.size());
  w.run(3);
  // The plateau at 5 plus the ball's radius of 0.5 puts its centre at 5.5.
  EXPECT_NEAR(w.object("Ball").transform().position().y, 5.5, 0.05);  // on the plateau at y 5
  // physics is destroyed before w, so the world has to drop its pointer first.
  w.world().removeSystem(&physics);
}

TEST(TrackTest, ABadProfileIsRefusedNamingTheField) {
  struct Case {
    const char* fields;
    const char* says;
  };
  // One broken rule per case: a single point, an x that goes back from 5 to 4, and a width of
  // zero.
  for (Case c : {Case{R"("profile": [[0, 0]])", "needs at least two points"},
                 Case{R"("profile": [[0, 0], [5, 1], [4, 2]])", "x must grow"},
                 Case{R"("profile": [[0, 0], [5, 1]], "width": 0)", "must be above 0"}}) {
    SCOPED_TRACE(c.fields);
    HeadlessWorld w({"Bad"});
    // The case's fields are spliced in right after the component type, so each must be a valid
    // JSON fragment.
    w.writeScene("Bad", std::string(R"({"objects": [{"id": 1, "name": "Piece", "components": [{"type": "Track", )") +
                            c.fields + "}]}]}");
    EXPECT_FALSE(w.world().scenes().load("Bad"));
    EXPECT_TRUE(w.logged("object \"Piece\" (id 1): Track.")) << w.logText();
    EXPECT_TRUE(w.logged(c.says)) << w.logText();
  }
}

}  // namespace
}  // namespace brio
