// Particle systems in a headless world: bursts fly, fall, slow and die on scaled frame time, the
// cap gives way oldest first, the same seed replays, and bad data is refused naming the field.
#include <gtest/gtest.h>

#include <cmath>

#include "fixture/headless_world.h"
#include "platform/particles.h"
#include "platform/scenes.h"
#include "platform/time.h"

namespace brio {
namespace {

using test::HeadlessWorld;

// Both variations are 0, so speed and lifetime are exactly 4 and 1 and the tests can work out
// their expected values. The fixed seed makes the random directions and colours the same on each
// run.
constexpr const char* kScene = R"({"objects": [
  {"id": 1, "name": "Emitter", "transform": {"position": [2, 1, 0]}, "components": [
    {"type": "ParticleSystem", "look": "Spark", "maxParticles": 50, "lifetime": 1, "lifetimeVariation": 0,
     "speed": 4, "speedVariation": 0, "direction": [0, 1, 0], "spread": 20, "gravity": [0, -10, 0],
     "startSize": 0.2, "endSize": 0.1, "seed": 5, "colors": [[1, 0, 0, 1], [0, 0, 1, 1]]}]}
]})";

class Particles : public ::testing::Test {
 protected:
  void SetUp() override {
    h.writeScene("Scene", kScene);
    // A fatal failure here makes GoogleTest skip the test body, so emitter() is not called on a
    // scene that did not load.
    ASSERT_TRUE(h.load("Scene")) << h.logText();
    h.frames(1);
  }
  ParticleSystem& emitter() { return *h.object("Emitter").get<ParticleSystem>(); }
  HeadlessWorld h{{"Scene"}};
};

TEST_F(Particles, ABurstLeavesInsideItsConeFallsUnderGravityAndDiesAtItsLifetime) {
  ParticleSystem& e = emitter();
  e.emit(20);
  ASSERT_EQ(e.particles().size(), 20u);
  int red = 0;
  for (const Particle& p : e.particles()) {
    EXPECT_EQ(p.position, Vec3(2, 1, 0));
    EXPECT_NEAR(p.velocity.length(), 4, 1e-4f);
    // The emitter points along +y, so the y of the unit velocity is the cosine of the angle off
    // the axis. The clamp keeps a value rounded just past 1 from turning acos into NaN.
    float off = std::acos(std::clamp(p.velocity.normalized().y, -1.0f, 1.0f)) / kDegToRad;
    EXPECT_LE(off, 20.01f) << "inside the cone";
    red += p.color == Color(1, 0, 0, 1);
    EXPECT_TRUE(p.color == Color(1, 0, 0, 1) || p.color == Color(0, 0, 1, 1));
  }
  EXPECT_GT(red, 2);
  EXPECT_LT(red, 18) << "both colours drawn";

  // A copy, because the frames below change the particle's age, velocity and position.
  Particle first = e.particles()[0];
  h.frames(25);  // half a second at 50 fps
  const Particle& later = e.particles()[0];
  EXPECT_NEAR(later.age, 0.5f, 1e-4f);
  EXPECT_NEAR(later.velocity.y, first.velocity.y - 10 * 0.5f, 1e-3f);
  // Explicit Euler, one step a frame: the fall is within a step's worth of the exact arc.
  float exact = first.velocity.y * 0.5f - 5 * 0.25f;
  EXPECT_NEAR(later.position.y - 1, exact, 10 * 0.5f * 0.02f + 1e-3f);
  // Halfway through its life the size is halfway from 0.2 to 0.1.
  EXPECT_NEAR(e.sizeOf(later), 0.15f, 1e-4f);
  EXPECT_LT(e.opacityOf(later), 1.0f);
  // Together with the 25 frames above this makes 1.02 seconds, one frame past the lifetime, so
  // rounding in the summed age does not matter.
  h.frames(26);
  EXPECT_TRUE(e.particles().empty()) << "gone after their second";
}

TEST_F(Particles, TheCapGivesWayOldestFirstAndDragSlowsThem) {
  ParticleSystem& e = emitter();
  e.emitAt(30, {0, 0, 0});
  // These frames give the first batch an age above 0, which is how the loop below tells it from
  // the second. Of 30 + 30 particles the cap keeps 50: all 30 new ones and 20 old.
  h.frames(10);
  e.emitAt(30, {5, 0, 0});
  ASSERT_EQ(e.particles().size(), 50u);
  int old = 0;
  for (const Particle& p : e.particles()) old += p.age > 0;
  EXPECT_EQ(old, 20) << "the ten oldest made way";

  e.clear();
  // Without gravity, drag alone changes the speed.
  e.gravity = Vec3::zero();
  e.drag = 2;
  e.emitAt(1, {0, 0, 0}, {3, 0, 0});
  float start = e.particles()[0].velocity.length();
  h.frames(10);
  // Each frame multiplies the speed by 1 - 2 * 0.02 = 0.96, so ten frames leave about 0.665 of it.
  EXPECT_NEAR(e.particles()[0].velocity.length(), start * std::pow(1 - 2 * 0.02f, 10), 1e-3f);
}

TEST_F(Particles, APausedGameHoldsThemAndTheSameSeedReplays) {
  ParticleSystem& e = emitter();
  e.emit(10);
  h.world().time().setTimeScale(0);
  std::vector<Particle> held = e.particles();
  h.frames(20);
  ASSERT_EQ(e.particles().size(), held.size());
  for (size_t i = 0; i < held.size(); ++i) EXPECT_EQ(e.particles()[i].position, held[i].position);
  h.world().time().setTimeScale(1);

  // The second world repeats the fixture's steps, load and one frame, before emitting the same
  // number. The held copy dates from right after the burst, so both sides are compared as emitted.
  HeadlessWorld other({"Scene"});
  other.writeScene("Scene", kScene);
  ASSERT_TRUE(other.load("Scene"));
  other.frames(1);
  ParticleSystem& twin = *other.object("Emitter").get<ParticleSystem>();
  twin.emit(10);
  ASSERT_EQ(twin.particles().size(), held.size());
  for (size_t i = 0; i < held.size(); ++i) {
    EXPECT_EQ(twin.particles()[i].velocity, held[i].velocity);
    EXPECT_EQ(twin.particles()[i].color, held[i].color);
  }
}

TEST_F(Particles, AnEmitterSpreadsBirthsOverItsAreaTurnedWithIt) {
  ParticleSystem& e = emitter();
  e.area = {4, 0, 0};
  e.transform().setEuler({0, 90, 0});  // its x now runs along the world's -z
  e.emit(40);
  float lo = 1e9f, hi = -1e9f;
  for (const Particle& p : e.particles()) {
    EXPECT_NEAR(p.position.x, 2, 1e-4f);
    lo = std::min(lo, p.position.z), hi = std::max(hi, p.position.z);
  }
  EXPECT_GE(lo, -2.001f);
  EXPECT_LE(hi, 2.001f);
  // An area 4 wide reaches 2 to each side of the emitter; covering more than 2.5 of it shows the
  // births are not bunched together.
  EXPECT_GT(hi - lo, 2.5f);
}

TEST(ParticleData, BadFieldsAreRefusedNamingThem) {
  struct Case {
    const char* fields;
    const char* says;
  };
  for (Case c : {Case{R"("lifetime": 0)", "lifetime"}, Case{R"("maxParticles": 0)", "maxParticles"},
                 Case{R"("speedVariation": 2)", "speedVariation"}, Case{R"("look": "Glitter")", "Glitter"}}) {
    SCOPED_TRACE(c.fields);
    // A new world for each case, so its log cannot hold a message from the case before.
    HeadlessWorld w({"Bad"});
    w.writeScene("Bad", std::string(R"({"objects": [{"id": 1, "name": "Puff", "components": [{"type": "ParticleSystem", )") +
                            c.fields + "}]}]}");
    EXPECT_FALSE(w.world().scenes().load("Bad"));
    EXPECT_TRUE(w.logged("object \"Puff\" (id 1): ParticleSystem.")) << w.logText();
    EXPECT_TRUE(w.logged(c.says)) << w.logText();
  }
}

}  // namespace
}  // namespace brio
