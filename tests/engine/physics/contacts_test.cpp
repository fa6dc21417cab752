// Contact and trigger hooks from the real Bullet backend.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "fixture/physics_world.h"

namespace brio {
namespace {

using test::addBody;
using test::addBox;
using test::ContactLog;
using test::place;

// ContactLog components sit on the objects that should hear of a contact; a world is stepped and
// then the logs are compared, as a summary for order and number, or entry by entry for points,
// normals and colliders. Solid contacts are heard as Begin, Stay and End, triggers as Enter and
// Exit. The logs are added before the first step, so the first event is not missed. The closing
// tests turn to wheels and rays, which must ignore triggers. This ground has its top at y 0, and
// the heights in the tests rely on that.
SceneObject& ground(test::PhysicsWorld& w) {
  SceneObject& g = place(w.scene(), "Ground", {0, -0.5f, 0});
  addBox(g, {40, 1, 10});
  return g;
}

// "Begin:<other> Stay:<other> xN[ End:<other>]" for the log's own N: one begin, then only stays,
// then at most one end.
std::string beginStays(const ContactLog& log, const std::string& other, bool ended) {
  size_t stays = 0;
  // The number of stays is taken from the log itself, since it depends on how the crate settles.
  // The comparison still fails on a second begin, a stay out of order or a wrong name.
  for (const std::string& e : log.heard) stays += e.rfind("Stay:", 0) == 0 ? 1 : 0;
  std::string out = "Begin:" + other + " Stay:" + other + " x" + std::to_string(stays);
  return ended ? out + " End:" + (other == "Crate" || other == "Ground" || other == "Cart" ? other : "?") : out;
}

// A crate dropped from just above the ground, left to settle.
RigidBody& restingCrate(test::PhysicsWorld& w, const char* name = "Crate", float x = 0) {
  // The crate's underside starts 0.05 m above the ground, so it is still falling when the contact
  // begins.
  SceneObject& c = place(w.scene(), name, {x, 0.55f, 0});
  addBox(c, {1, 1, 1});
  return addBody(c, 5);
}

TEST(PhysicsContacts, ATriggerPassedThroughIsEnteredAndLeftOnce) {
  test::PhysicsWorld w;
  SceneObject& gate = place(w.scene(), "Gate", {5, 0, 0});
  addBox(gate, {1, 4, 4}).isTrigger = true;
  auto* gateLog = gate.add<ContactLog>();
  SceneObject& ball = place(w.scene(), "Ball", {0, 0, 0});
  ball.add<SphereCollider>()->radius = 0.3f;
  RigidBody& body = addBody(ball, 1);
  body.useGravity = false;
  // At 10 m/s for 100 steps of 0.02 s the ball could travel 20 m, well past the gate between 4.5
  // and 5.5.
  body.setVelocity({10, 0, 0});
  auto* ballLog = ball.add<ContactLog>();
  w.steps(100);

  EXPECT_GT(body.position().x, 9.0f) << "a trigger does not stop what passes";
  // Passing through takes several steps, yet only the entry and the exit are reported.
  EXPECT_EQ(ballLog->summary(), "Enter:Gate Exit:Gate");
  EXPECT_EQ(gateLog->summary(), "Enter:Ball Exit:Ball");
}

TEST(PhysicsContacts, ATriggerRidingOnABodyNoticesStaticCollidersButNotItsBody) {
  test::PhysicsWorld w;
  SceneObject& beam = place(w.scene(), "Beam", {5, 1.5f, 0});  // from y = 1 up, above the probe's core
  addBox(beam, {1, 1, 4});
  auto* beamLog = beam.add<ContactLog>();
  SceneObject& probe = place(w.scene(), "Probe", {0, 0, 0});
  addBox(probe, {0.2f, 0.2f, 0.2f});
  RigidBody& body = addBody(probe, 1);
  body.useGravity = false;
  body.setVelocity({10, 0, 0});
  auto* probeLog = probe.add<ContactLog>();
  // Reaches up into the beam and wholly holds the probe's own core.
  addBox(place(w.scene(), "Sensor", {}, {}, &probe.transform()), {0.5f, 2.4f, 0.5f}).isTrigger = true;
  // The sensor is 2.4 high around y 0, so it reaches 1.2 and cuts 0.2 into the beam, while the
  // core ends at 0.1 and passes underneath.
  w.steps(100);

  EXPECT_GT(body.position().x, 9.0f);
  // The sensor's events reach the log on the probe, its parent with the body, and the probe's own
  // core is not among them.
  EXPECT_EQ(probeLog->summary(), "Enter:Beam Exit:Beam");
  // The beam is told of the sensor's own object, unlike a solid contact, which names the body's
  // object.
  EXPECT_EQ(beamLog->summary(), "Enter:Sensor Exit:Sensor");
}

TEST(PhysicsContacts, ARestingContactBeginsStaysAndEndsOnceWithPointsAndNormals) {
  test::PhysicsWorld w;
  auto* groundLog = ground(w).add<ContactLog>();
  RigidBody& crate = restingCrate(w);
  auto* crateLog = crate.object().add<ContactLog>();
  w.steps(30);
  // With gravity off and the speed cleared, the lifted crate hangs in the air. Left to fall, it
  // could land again and add a second begin.
  crate.useGravity = false;
  crate.setPosition({0, 5, 0});
  crate.setVelocity({});
  w.steps(5);

  EXPECT_EQ(crateLog->summary(), beginStays(*crateLog, "Ground", true));
  EXPECT_EQ(groundLog->summary(), beginStays(*groundLog, "Crate", true));
  ASSERT_GE(crateLog->heard.size(), 20u);
  // Entry 0 is the begin; by entry 10 the crate has had time to come to rest, so the point and the
  // normal are steady.
  const Collision& stay = crateLog->collisions[10];
  ASSERT_FALSE(stay.contacts.empty());
  EXPECT_NEAR(stay.contacts[0].normal.y, 1.0f, 1e-3f) << "from the ground towards the crate";
  EXPECT_NEAR(stay.contacts[0].point.y, 0.0f, 0.02f);
  EXPECT_EQ(stay.thisCollider.get(), crate.object().get<Collider>());
  // Each side gets the normal pointing towards itself, so the ground hears the crate's normal
  // reversed.
  EXPECT_NEAR(groundLog->collisions[10].contacts[0].normal.y, -1.0f, 1e-3f);
  // Seen from the crate: its own velocity less that of the ground, hence downwards.
  EXPECT_LT(crateLog->collisions[0].relativeVelocity.y, 0.0f) << "the crate was falling onto the ground";
}

TEST(PhysicsContacts, DisablingDeactivatingOrDestroyingEndsTheContact) {
  const std::pair<const char*, std::function<void(RigidBody&)>> cases[] = {
      {"collider disabled", [](RigidBody& b) { b.object().get<Collider>()->setEnabled(false); }},
      {"object deactivated", [](RigidBody& b) { b.object().setActive(false); }},
      {"object destroyed", [](RigidBody& b) { b.object().scene().destroy(b.object()); }},
  };
  for (const auto& [what, end] : cases) {
    test::PhysicsWorld w;
    auto* groundLog = ground(w).add<ContactLog>();
    RigidBody& crate = restingCrate(w);
    w.steps(10);
    // In the last case this destroys the crate, so the reference must not be used afterwards; only
    // the ground's log is read.
    end(crate);
    w.steps(3);
    // A destroyed object can no longer give its name, so its end is logged with "?"; the other two
    // ways leave the object in place and the name readable.
    std::string expected = beginStays(*groundLog, "Crate", false) + (std::string(what) == "object destroyed" ? " End:?" : " End:Crate");
    EXPECT_EQ(groundLog->summary(), expected) << what;
    // Guards against an expectation met by a contact that hardly took place.
    EXPECT_GE(groundLog->heard.size(), 4u) << what;
  }
}

TEST(PhysicsContacts, ReEnablingAColliderStartsItsContactAgain) {
  test::PhysicsWorld w;
  ground(w);
  RigidBody& crate = restingCrate(w);
  auto* log = crate.object().add<ContactLog>();
  w.steps(10);
  Collider* box = crate.object().get<Collider>();
  box->setEnabled(false);
  // One step without the collider is enough to end the contact. In that time the crate sinks only
  // about 4 mm, so it still touches when the collider comes back.
  w.steps(1);
  box->setEnabled(true);
  w.steps(2);
  // Also makes sure that the three entries taken from the end below exist.
  ASSERT_GE(log->heard.size(), 6u);
  std::vector<std::string> last(log->heard.end() - 3, log->heard.end());
  EXPECT_EQ(last, (std::vector<std::string>{"End:Ground", "Begin:Ground", "Stay:Ground"})) << log->summary();
  EXPECT_EQ(std::count(log->heard.begin(), log->heard.end(), "Begin:Ground"), 2) << log->summary();
}

TEST(PhysicsContacts, AChildCollidersContactsReachItsBodysObject) {
  test::PhysicsWorld w;
  auto* groundLog = ground(w).add<ContactLog>();
  SceneObject& cart = place(w.scene(), "Cart", {0, 0.55f, 0});
  // The body is on the cart, which has no collider; the box is on a child, so the two meet only
  // through the hierarchy.
  RigidBody& body = addBody(cart, 5);
  auto* cartLog = cart.add<ContactLog>();
  SceneObject& shell = place(w.scene(), "Shell", {}, {}, &cart.transform());
  BoxCollider& box = addBox(shell, {1, 1, 1});
  auto* shellLog = shell.add<ContactLog>();
  w.steps(20);

  EXPECT_NEAR(body.position().y, 0.5f, 0.02f) << "the child collider holds the body up";
  EXPECT_EQ(cartLog->summary(), beginStays(*cartLog, "Ground", false));
  // The child that carries the collider hears the contact as well as the object with the body.
  EXPECT_EQ(shellLog->summary(), beginStays(*shellLog, "Ground", false));
  EXPECT_EQ(groundLog->summary(), beginStays(*groundLog, "Cart", false)) << "the other side sees the body's object";
  ASSERT_GE(groundLog->collisions.size(), 5u);
  // The event names the cart as the object but still gives the child's box as the collider, so a
  // listener can tell which part was touched.
  EXPECT_EQ(groundLog->collisions[0].collider.get(), &box);
  EXPECT_EQ(cartLog->collisions[0].thisCollider.get(), &box);
}

TEST(PhysicsContacts, DeliveryFollowsTheOrderCollidersBecameLive) {
  test::PhysicsWorld w;
  SceneObject& g = ground(w);
  g.add<ContactLog>();
  // Neither in alphabetical order nor from left to right, so neither could be mistaken for the
  // order of creation.
  const std::pair<const char*, float> crates[] = {{"B", 0}, {"A", -3}, {"C", 3}};
  for (const auto& [name, x] : crates) restingCrate(w, name, x).object().add<ContactLog>();
  w.steps(10);
  // Within each pair the ground hears first, since its collider became live before the crates'
  // did.
  EXPECT_EQ(test::traceWith("Begin"), (std::vector<std::string>{"Ground.Begin:B", "B.Begin:Ground", "Ground.Begin:A",
                                                               "A.Begin:Ground", "Ground.Begin:C", "C.Begin:Ground"}));
}

TEST(PhysicsContacts, WheelsAndRaysPassThroughTriggers) {
  test::PhysicsWorld w;
  ground(w);
  SceneObject& zone = place(w.scene(), "Zone", {0, 0.5f, 0});
  // The zone spans y -1 to 2 and so encloses both the ground's surface and the wheels.
  addBox(zone, {6, 3, 6}).isTrigger = true;
  test::TestBike bike = test::addTestBike(w.scene(), {0, 0.2f, 0});
  w.steps(50);
  EXPECT_TRUE(bike.front->isGrounded());
  EXPECT_TRUE(bike.rear->isGrounded());
  EXPECT_NEAR(bike.body->position().y, -0.2f, 0.1f) << "resting on the ground, not on the trigger";
  RaycastHit hit;
  // x -2.5 is inside the zone, whose top the ray would meet after 3 m; the distance of 5 is that
  // to the ground.
  ASSERT_TRUE(w.physics().raycast({-2.5f, 5, 0}, {0, -1, 0}, 20, hit));
  EXPECT_EQ(hit.collider->object().name(), "Ground");
  EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
}

// A ray that sees everything along it: a crate standing on the ground and the ground under the
// crate, nearest first, and no trigger.
TEST(PhysicsContacts, ARayForEveryHitMeetsWhatLiesUnderWhatIsInFront) {
  test::PhysicsWorld w;
  ground(w);
  addBox(place(w.scene(), "Crate", {3, 0.5f, 0}), {1, 1, 1});
  // The zone lies between the start of the ray and the crate, so it would be the first hit if
  // triggers counted.
  addBox(place(w.scene(), "Zone", {3, 2, 0}), {2, 1, 2}).isTrigger = true;
  w.steps(1);
  const std::vector<RaycastHit> hits = w.physics().raycastAll({3, 5, 0}, {0, -1, 0}, 20);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].collider->object().name(), "Crate");
  // The crate's top is at y 1, 4 m below the start at y 5; the ground is hit right beneath it, at
  // y 0.
  EXPECT_NEAR(hits[0].distance, 4, 1e-3f);
  EXPECT_EQ(hits[1].collider->object().name(), "Ground");
  EXPECT_NEAR(hits[1].point.y, 0, 1e-3f);
  EXPECT_TRUE(w.physics().raycastAll({3, 5, 0}, {0, 1, 0}, 20).empty()) << "nothing above";
}

}  // namespace
}  // namespace brio
