// The bike template drawn by the real renderer: standing with its rider and as a ragdoll, thrown
// by a crash, and mid-ride on the real level. The PNGs stay in the build folder for a look.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "fixture/files.h"
#include "app/register.h"
#include "render/gl_world.h"
#include "riding/InputController.h"
#include "riding/bikeController.h"

namespace brio {
namespace {

using test::contentFile;

// Compares three copies of one template side by side: one left as it is, one posed through its
// animator, one switched to its ragdoll. Poses are checked from bone positions, drawing from the
// colours in the picture.
TEST(BikeRender, TheTemplateShowsItsFrameWheelsPosedRiderAndRagdoll) {
  // The component types have to be registered before a scene or template that names them is
  // loaded.
  registerAllTypes(Registry::instance());
  test::GlWorld gl(640, 360);
  ASSERT_TRUE(gl.error().empty()) << gl.error();
  gl.h().writeTemplate("Bike_0", contentFile("templates/Bike_0.json"));
  gl.h().writeScene("Scene", R"({"objects": [
    {"id": 1, "name": "Camera", "tag": "MainCamera", "transform": {"position": [0.6, 1.1, -7]},
     "components": [{"type": "Camera", "fieldOfView": 40, "clearToSky": false, "backgroundColor": [0.55, 0.7, 0.85, 1]}]},
    {"id": 2, "name": "Sun", "transform": {"euler": [50, 30, 0]}, "components": [{"type": "Light"}]},
    {"id": 3, "name": "Ground", "transform": {"position": [0, -0.05, 0]},
     "components": [{"type": "MeshRenderer", "primitive": "Box", "size": [20, 0.1, 4], "color": [0.45, 0.42, 0.38, 1]}]},
    {"id": 4, "name": "Riding", "template": "Bike_0", "transform": {"position": [-2.4, 0.12, 0]}},
    {"id": 5, "name": "Leaning", "template": "Bike_0", "transform": {"position": [0.6, 0.12, 0]}},
    {"id": 6, "name": "Crashed", "template": "Bike_0", "transform": {"position": [3.6, 0.12, 0]}}
  ]})");
  ASSERT_TRUE(gl.h().load("Scene")) << gl.h().logText();
  gl.h().frames(1);
  std::vector<SceneObject*> bikes = gl.h().scene().findAllWithTag("Player");
  // Stops here on a wrong count, since the next lines index the list. They also rely on it keeping
  // the scene's order: Riding, Leaning, Crashed.
  ASSERT_EQ(bikes.size(), 3u);
  bikeController& riding = *bikes[0]->get<bikeController>();
  bikeController& leaning = *bikes[1]->get<bikeController>();
  bikeController& crashed = *bikes[2]->get<bikeController>();
  // Swaps rider for ragdoll by hand, so the ragdoll is seen without needing a crash.
  crashed.PlayerObject->setActive(false);
  crashed.RagdollObject->setActive(true);
  // The rider's animator: lean forward, full throttle, a foot down.
  leaning.CharAnimator->setFloat("posex", 1);
  leaning.CharAnimator->setFloat("posey", 1);
  leaning.CharAnimator->setTrigger("FootDown");
  // Gives the animator time to move from the seated pose into the lean and the foot-down.
  gl.h().frames(30);
  // A bone's place in its own bike's space, where z runs forward and y up. The bikes stand 3 m
  // apart, so world positions could not be compared directly.
  auto seated = [](bikeController& b, const char* bone) {
    return b.transform().inverseTransformPoint(b.PlayerObject->transform().find(bone)->position());
  };
  Vec3 upright = seated(riding, "Hips/Torso/Head"), forward = seated(leaning, "Hips/Torso/Head");
  EXPECT_GT(forward.z - upright.z, 0.15f) << "the head leans towards the bars";
  EXPECT_LT(forward.y - upright.y, -0.08f) << "and comes down in the crouch";
  EXPECT_LT(seated(leaning, "Hips/ThighR/ShinR").y, seated(riding, "Hips/ThighR/ShinR").y - 0.05f) << "the foot goes down";

  test::Picture p;
  // The last argument doubles the picture's size, and the colour lookups below must be given the
  // same 2 to hit the right pixels.
  ASSERT_TRUE(test::screenshot(gl.h(), "bike_render.png", p, 2));
  auto colourAt = [&](Vec3 world) { return test::colourAt(p, gl.world(), world, 2); };
  // The camera looks along +Z from z = -7, so the default offset moves the sampled point 0.1 m out
  // of the mesh's centre towards the viewer.
  auto near = [&](const Transform& t, Vec3 offsetTowardsCamera = {0, 0, -0.1f}) { return colourAt(t.position() + offsetTowardsCamera); };

  // The frame's down tube on the side towards the camera (the bike's +X), ahead of the engine.
  Color frame = colourAt(riding.transform().transformPoint({0.08f, 0.55f, 0.45f}));
  EXPECT_GT(frame.r, 0.4f);
  EXPECT_LT(frame.g, 0.25f);
  Transform& tyre = *riding.WheelMesh[1];
  // 0.3 m below the wheel's centre, to land on the dark tyre and miss the hub.
  Color rubber = colourAt(tyre.position() + Vec3(0, -0.3f, -0.1f));
  EXPECT_LT(rubber.r + rubber.g + rubber.b, 0.5f) << "the rear tyre's bottom";
  Color helmet = near(*riding.PlayerObject->transform().find("Hips/Torso/Head/HeadMesh"));
  // The helmet is yellow: red and green high, blue low.
  EXPECT_GT(helmet.r, 0.6f);
  EXPECT_GT(helmet.g, 0.5f);
  EXPECT_LT(helmet.b, 0.35f);
  Color ragdollHelmet = near(*crashed.RagdollObject->transform().find("RD_Hips/RD_Torso/RD_Head/RD_HeadMesh"));
  EXPECT_GT(ragdollHelmet.r, 0.6f) << "the ragdoll is drawn where the rider was";
  EXPECT_LT(ragdollHelmet.b, 0.35f);
}


// Rides a full-throttle bike into a crate and checks that the ragdoll is drawn away from the seat.
TEST(BikeRender, ACrashIntoACrateThrowsTheRagdollOffTheBike) {
  registerAllTypes(Registry::instance());
  // These statics outlive a test's world, so an earlier ride in the same process could leave its
  // bike or retry count behind.
  bikeController::instance = {};
  Brio::RetryCountLeft = 0;
  test::GlWorld gl(640, 360, true);
  ASSERT_TRUE(gl.error().empty()) << gl.error();
  gl.h().writeTemplate("Bike_0", contentFile("templates/Bike_0.json"));
  // The ground's top lies at y = 0 (-0.5 plus half of 1). The crate spans x 7.6 to 8.4 and is 0.8
  // m high, so a bike starting at x = 0 has over 7 m to gain speed. The crate carries the Obstacle
  // tag and has an untagged child with a collider of the same size.
  gl.h().writeScene("Scene", R"({"objects": [
    {"id": 1, "name": "Camera", "tag": "MainCamera", "transform": {"position": [7, 1.4, -9]},
     "components": [{"type": "Camera", "fieldOfView": 40, "clearToSky": false, "backgroundColor": [0.55, 0.7, 0.85, 1]}]},
    {"id": 2, "name": "Sun", "transform": {"euler": [50, 30, 0]}, "components": [{"type": "Light"}]},
    {"id": 3, "name": "Ground", "transform": {"position": [10, -0.5, 0]},
     "components": [{"type": "BoxCollider", "size": [60, 1, 6]},
                    {"type": "MeshRenderer", "primitive": "Box", "size": [60, 1, 6], "color": [0.45, 0.42, 0.38, 1]}]},
    {"id": 4, "name": "Crate", "tag": "Obstacle", "transform": {"position": [8, 0.4, 0]},
     "components": [{"type": "BoxCollider", "size": [0.8, 0.8, 0.8]},
                    {"type": "MeshRenderer", "primitive": "Box", "size": [0.8, 0.8, 0.8], "color": [0.6, 0.4, 0.2, 1]}]},
    {"id": 7, "name": "CrateSolid", "parent": 4, "components": [{"type": "BoxCollider", "size": [0.8, 0.8, 0.8]}]},
    {"id": 5, "name": "Input", "components": [{"type": "InputController"}]},
    {"id": 6, "name": "Bike", "template": "Bike_0", "transform": {"position": [0, 0.2, 0]}}
  ]})");
  ASSERT_TRUE(gl.h().load("Scene")) << gl.h().logText();
  // Lets the bike, placed at 0.2 m, come to rest before the game starts.
  gl.h().frames(50);
  BrioEvents::OnGameStart.raise(Sender(), {});
  // The throttle is not released anywhere in this test, so the bike keeps driving until it hits
  // the crate.
  gl.h().object("Input").get<InputController>()->OnUpwardKeyPress();
  bikeController& bike = *bikeController::instance;
  // canDetectFall turns false at the crash, which ends the loop early; the 200 frames bound the
  // wait if no crash comes, and the assertion after it then fails.
  for (int i = 0; i < 200 && bike.canDetectFall; ++i) gl.h().frames(1);
  ASSERT_FALSE(bike.canDetectFall) << "crashed";
  // Time for the ragdoll to fly clear of the seat before it is measured and drawn.
  gl.h().frames(20);

  test::Picture p;
  ASSERT_TRUE(test::screenshot(gl.h(), "bike_crash_render.png", p, 2));
  Camera& camera = *Camera::main(gl.world());
  Transform& head = *bike.RagdollObject->transform().find("RD_Hips/RD_Torso/RD_Head/RD_HeadMesh");
  Vec3 s = camera.worldToScreenPoint(head.position() + Vec3(0, 0, -0.12f));
  // The camera answers in 640 x 360 coordinates while the picture is twice that size, hence the
  // factor 2.
  Color helmet = p.at(static_cast<int>(s.x * 2), static_cast<int>(s.y * 2));
  EXPECT_GT(helmet.r, 0.6f) << "the ragdoll's helmet is drawn where its body is";
  EXPECT_LT(helmet.b, 0.35f);
  // The seated rider's head still serves as the reference for where the ragdoll started from.
  Transform& seat = *bike.PlayerObject->transform().find("Hips/Torso/Head");
  EXPECT_GT(distance(head.position(), seat.position()), 0.3f) << "thrown from the seat";
}


// The real level, HUD and bike mid-ride in the window, for a look at how they fit together.
TEST(BikeRender, MidRideOnTheRealLevelTheBikeIsInView) {
  test::GlWorld gl(640, 360, true);
  ASSERT_TRUE(gl.error().empty()) << gl.error();
  // Loads the level, starts the ride and hands back its input, or null if that failed.
  InputController* input = gl.startRide("AirportLevel_1");
  ASSERT_TRUE(input) << gl.h().logText();
  input->OnUpwardKeyPress();
  // The first touch of GO would take the first starts' instructions away: a jump rises into them.
  gl.h().object("Instructions").setActive(false);
  gl.h().frames(150);
  // Checked before the dereference, so a ride without a bike fails the test instead of crashing
  // it.
  ASSERT_TRUE(bikeController::instance);
  bikeController& bike = *bikeController::instance;
  EXPECT_GT(bike.transform().position().x, 20.0f);

  test::Picture p;
  ASSERT_TRUE(test::screenshot(gl.h(), "bike_level_ride.png", p, 2));
  Vec3 s = Camera::main(gl.world())->worldToScreenPoint(bike.transform().find("Tank")->position() + Vec3(0, 0, -0.11f));
  // A point behind the camera can also project to coordinates inside the window, so depth is
  // checked as well as x.
  EXPECT_GT(s.z, 0) << "in front of the camera";
  EXPECT_GT(s.x, 0);
  EXPECT_LT(s.x, 640);
  // Seen from the rig's angle the rider's leg covers part of the tank: look for its red around it.
  int red = 0;
  // Searches a square of 25 x 25 pixels, about 12 x 12 in window coordinates, around the tank.
  // More than 20 of its 625 pixels must be red, which leaves room for the leg to hide most of it.
  for (int dy = -12; dy <= 12; ++dy) {
    for (int dx = -12; dx <= 12; ++dx) {
      Color c = p.at(static_cast<int>(s.x * 2) + dx, static_cast<int>(s.y * 2) + dy);
      if (c.r > 0.5f && c.g < 0.25f && c.b < 0.25f) ++red;
    }
  }
  EXPECT_GT(red, 20);
}

}  // namespace
}  // namespace brio
