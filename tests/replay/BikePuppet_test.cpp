// The puppet of a bike, posed from the real bike's recorded poses, puts every mesh where the real
// bike has it: the frame, the turning wheels, the leaning rider, and the thrown rider's parts
// instead of the rider.
#include <gtest/gtest.h>

#include "fixture/riding_world.h"
#include "platform/physics.h"
#include "replay/BikePuppet.h"
#include "replay/RunRecorder.h"

namespace brio {
namespace {

class Puppet : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(w.enterLevel());
    w.frames(5);
    puppet = std::make_unique<BikePuppet>(w.scene(), w.bike()->object(), "Puppet", BikePuppet::Look{});
  }
  SceneObject& copyOf(const std::string& name) {
    for (Transform* t : puppet->root()->transform().children()) {
      if (t->object().name() == name) return t->object();
    }
    throw std::runtime_error("the puppet has no " + name);
  }
  // Every mesh of the real bike that is drawn now has its copy at the same pose, and the copies
  // of those not drawn are hidden.
  void expectLikeTheBike() {
    w.bike()->object().visit(true, [&](SceneObject& o) {
      if (!o.get<MeshRenderer>()) return;
      SceneObject& copy = copyOf(o.name());
      EXPECT_EQ(copy.activeSelf(), o.activeInHierarchy()) << o.name();
      if (!o.activeInHierarchy()) return;
      EXPECT_LT((copy.transform().position() - o.transform().position()).length(), 1e-3f) << o.name();
      EXPECT_LT(angleBetween(copy.transform().rotation(), o.transform().rotation()), 0.05f) << o.name();
    });
  }
  test::RidingWorld w;
  std::unique_ptr<BikePuppet> puppet;
};

TEST_F(Puppet, PutsEveryMeshWhereTheRidingBikeHasIt) {
  EXPECT_GE(puppet->meshCount(), 20u);
  // Leaning back under throttle: the rider's animation moves its limbs.
  w.throttle(1);
  w.lean(-1);
  w.frames(60);
  w.bike()->transform().setRotation(Quat::fromEuler({-20, 90, 0}));
  puppet->show(RunRecorder::poseOf(*w.bike(), 0));
  expectLikeTheBike();
  ASSERT_NE(puppet->camTarget(), nullptr);
  EXPECT_LT((puppet->camTarget()->position() - w.bike()->camTarget->position()).length(), 1e-3f);
}

TEST_F(Puppet, ShowsTheThrownRiderInsteadOfTheRider) {
  bikeController& bike = *w.bike();
  bike.PlayerObject->setActive(false);
  bike.RagdollObject->setActive(true);
  float k = 0;
  for (RigidBody* part : bike.RagdollObject->getAllInChildren<RigidBody>()) {
    part->transform().setPositionAndRotation(part->transform().position() + Vec3(1 + k, 2 - k, 0.5f),
                                             Quat::fromEuler({30 * k, 90, 10 * k}));
    k += 0.3f;
  }
  puppet->show(RunRecorder::poseOf(bike, 0));
  expectLikeTheBike();
}

}  // namespace
}  // namespace brio
