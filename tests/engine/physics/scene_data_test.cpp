// Physics components written in scene files: a good file builds a working rig; bad values are
// refused naming the file, the object and the field.
#include <gtest/gtest.h>

#include "fixture/physics_world.h"
#include "platform/scenes.h"

namespace brio {
namespace {

TEST(PhysicsSceneData, BadValuesAreRefusedNamingFileObjectAndField) {
  struct Case {
    const char* component;
    // This and problem are looked for as plain substrings of the log, so they must match the
    // wording of the loader's message; a nested key is written after its parent field and a colon.
    const char* field;
    const char* problem;
  };
  // Each row holds one component with a single bad value, so the refusal can only come from the
  // field named beside it. Zero and negative sizes both appear because the bound excludes zero
  // itself.
  const Case cases[] = {
      {R"({"type": "BoxCollider", "size": [1, 0, 1]})", "BoxCollider.size", "greater than 0 in every axis"},
      {R"({"type": "BoxCollider", "size": [1, 1, -2]})", "BoxCollider.size", "greater than 0 in every axis"},
      {R"({"type": "SphereCollider", "radius": 0})", "SphereCollider.radius", "greater than 0"},
      {R"({"type": "CapsuleCollider", "height": -1})", "CapsuleCollider.height", "greater than 0"},
      {R"({"type": "CapsuleCollider", "direction": 3})", "CapsuleCollider.direction", "0, 1 or 2"},
      {R"({"type": "MeshCollider", "triangles": [0, 1]})", "MeshCollider.triangles", "three indices"},
      {R"({"type": "WheelCollider", "radius": 0})", "WheelCollider.radius", "greater than 0"},
      {R"({"type": "WheelCollider", "suspensionSpring": {"targetPosition": 2}})",
       "WheelCollider.suspensionSpring: targetPosition", "[0, 1]"},
      {R"({"type": "RigidBody", "mass": 0})", "RigidBody.mass", "greater than 0"},
      {R"({"type": "RigidBody", "mass": -3})", "RigidBody.mass", "greater than 0"},
      {R"({"type": "RigidBody", "constraints": "FreezeEverything"})", "RigidBody.constraints", "not one of the values"},
      {R"({"type": "RigidBody", "constraints": ["FreezePositionZ", "Spin"]})", "RigidBody.constraints", "not one of the values"},
  };
  for (const Case& c : cases) {
    // A new world for each row keeps the log free of the messages of earlier rows, which could
    // otherwise satisfy the searches below.
    test::PhysicsWorld w({"Bad"});
    // The fragment lands inside the components list of a single object; the tail then closes that
    // list, the object, the objects list and the root. The id and name here are the ones the log
    // must repeat.
    w.headless().writeScene("Bad", std::string(R"({"objects": [{"id": 7, "name": "Thing", "components": [)") +
                                       c.component + "]}]}");
    EXPECT_FALSE(w.headless().load("Bad")) << c.component;
    std::string log = w.headless().logText();
    // The four parts are searched for separately, so their order in the message is free, but each
    // has to be there.
    EXPECT_NE(log.find("Bad.json"), std::string::npos) << log;
    EXPECT_NE(log.find("object \"Thing\" (id 7)"), std::string::npos) << log;
    EXPECT_NE(log.find(c.field), std::string::npos) << log;
    EXPECT_NE(log.find(c.problem), std::string::npos) << log;
  }
}

TEST(PhysicsSceneData, AFileAuthorsBodiesCollidersWheelsAndJoints) {
  test::PhysicsWorld w({"Rig"});
  // The cart is turned 90 degrees about y, so its local z runs along world x: the wheels at z 0.65
  // and -0.65 stand one behind the other along x. That is why freezing position z and rotation x
  // and y still leaves it free to roll and pitch.
  w.headless().writeScene("Rig", R"({"objects": [
    {"id": 1, "name": "Ground", "transform": {"position": [0, -0.5, 0]},
     "components": [{"type": "BoxCollider", "size": [100, 1, 6], "friction": 0.8}]},
    {"id": 2, "name": "Cart", "transform": {"position": [0, 0, 0], "euler": [0, 90, 0]},
     "components": [{"type": "RigidBody", "mass": 120, "constraints": ["FreezePositionZ", "FreezeRotationX", "FreezeRotationY"], "centerOfMass": [0, 0.4, 0]},
                    {"type": "BoxCollider", "center": [0, 0.75, 0], "size": [0.3, 0.4, 1.4]}]},
    {"id": 3, "name": "Front", "parent": 2, "transform": {"position": [0, 0.6, 0.65]},
     "components": [{"type": "WheelCollider", "radius": 0.3, "suspensionDistance": 0.25,
                     "suspensionSpring": {"spring": 30000, "damper": 3000, "targetPosition": 0.5},
                     "forwardFriction": {"stiffness": 1.2}}]},
    {"id": 4, "name": "Rear", "parent": 2, "transform": {"position": [0, 0.6, -0.65]},
     "components": [{"type": "WheelCollider", "radius": 0.3, "suspensionDistance": 0.25}]},
    {"id": 5, "name": "Flag", "transform": {"position": [0, 3, 0]},
     "components": [{"type": "RigidBody", "mass": 2},
                    {"type": "CapsuleCollider", "radius": 0.1, "height": 1, "direction": 0},
                    {"type": "HingeJoint", "localAnchor": [0, 0.5, 0], "axis": [0, 0, 1],
                     "useLimits": true, "minAngle": -30, "maxAngle": 30}]}
  ]})");
  // Stops the test here on a refused file, since everything after it looks up objects by name.
  ASSERT_TRUE(w.headless().load("Rig")) << w.headless().logText();
  w.steps(50);
  SceneObject& cart = w.headless().object("Cart");
  auto* body = cart.get<RigidBody>();
  // The three names in the file's list must combine into one set of flags, equal to the planar
  // constraint the other tests set in code.
  EXPECT_EQ(body->constraints, test::kPlanar);
  EXPECT_TRUE(w.headless().object("Front").get<WheelCollider>()->isGrounded());
  EXPECT_NEAR(w.headless().object("Front").get<WheelCollider>()->forwardFriction.stiffness, 1.2f, 1e-6f);
  // The wheel mounts sit 0.6 above the cart's origin, so at y -0.2 they are at 0.4; a radius of
  // 0.3 leaves 0.1 of the 0.25 suspension travel extended. The box's underside is then at 0.35, so
  // the wheels alone hold the cart up.
  EXPECT_NEAR(body->position().y, -0.2f, 0.1f) << "standing on its wheels";
  // The flag hangs from its hinge at (0, 3.5, 0) instead of falling.
  Vec3 flag = w.headless().object("Flag").transform().position();
  // The anchor is 0.5 above the flag's centre, so that distance holds at whatever angle it hangs.
  // Falling freely for this one second would have taken it almost 5 m down.
  EXPECT_NEAR(distance(flag, {0, 3.5f, 0}), 0.5f, 0.02f);
}

TEST(PhysicsSceneData, AMeshWithIndicesBeyondItsVerticesIsLeftOutWithAnError) {
  test::PhysicsWorld w;
  SceneObject& o = test::place(w.scene(), "Broken", {});
  // Three indices make one whole triangle, so the count is valid and only the range is wrong: with
  // 3 vertices the indices may run from 0 to 2. The mesh is set from code here, not read from a
  // scene file.
  o.add<MeshCollider>()->setMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 5});
  RigidBody& ball = test::addBody(test::place(w.scene(), "Ball", {0.2f, 1, 0.2f}), 1);
  w.steps(50);
  EXPECT_TRUE(w.headless().logged("collider on \"Broken\": triangle index 5 is outside the 3 vertices"))
      << w.headless().logText();
  // One second of free fall takes the ball from y 1 to about -3.9, well past this bound.
  EXPECT_LT(ball.position().y, -1.0f) << "nothing was built to stop it";
}

}  // namespace
}  // namespace brio
