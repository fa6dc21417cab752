// The first level with the game's real physics: the spawned bike comes to rest on the ground at
// the start, and the level's volumes are triggers that do not hold it up.
#include <gtest/gtest.h>

#include "fixture/game_world.h"
#include "platform/physics.h"

namespace brio {
namespace {

TEST(LevelPhysics, TheSpawnedBikeSettlesOnTheGroundAtTheStart) {
  test::GameWorld w(BRIO_CONTENT_DIR, true);
  ASSERT_TRUE(w.load("AirportLevel_1"));
  w.frames(150);
  SceneObject* bike = w.scene().findWithTag("Player");
  ASSERT_TRUE(bike);
  RigidBody* body = bike->get<RigidBody>();
  Vec3 start = w.scene().findWithTag("StartSpawnPoint")->transform().position();
  EXPECT_NEAR(body->position().x, start.x, 0.05f);
  for (WheelCollider* wheel : bike->getAllInChildren<WheelCollider>()) {
    WheelHit hit;
    ASSERT_TRUE(wheel->groundHit(hit)) << wheel->object().name();
    EXPECT_NEAR(hit.point.y, 0.0f, 0.05f) << "its wheels stand on the ground's top";
  }
  EXPECT_LT(body->velocity().length(), 0.05f);

  // Carried to the fall volume, it drops through it: the level made it a trigger.
  body->setPosition({60, -9, 0});
  body->setVelocity({});
  w.frames(50);
  // Below the volume's bottom at -11 (the bike's fall sequence stops it once on the way in).
  EXPECT_LT(body->position().y, -12.0f);
}

}  // namespace
}  // namespace brio
