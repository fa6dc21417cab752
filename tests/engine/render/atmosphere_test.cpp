// An Atmosphere gives the world's rendering its air and sky while it is active, and gives back
// exactly what was there before (colours that were unset become unset again) when it goes.
#include <gtest/gtest.h>

#include "fixture/headless_world.h"
#include "platform/rendering.h"

namespace brio {
namespace {

using test::HeadlessWorld;

void expectColor(Color a, Color b, const char* what) {
  EXPECT_FLOAT_EQ(a.r, b.r) << what;
  EXPECT_FLOAT_EQ(a.g, b.g) << what;
  EXPECT_FLOAT_EQ(a.b, b.b) << what;
}

const char* const kHazyDusk = R"({"objects": [
  {"id": 1, "name": "Air", "components": [{"type": "Atmosphere", "ambient": [0.3, 0.2, 0.1, 1], "fog": false,
   "fogColor": [0.9, 0.5, 0.3, 1], "fogStart": 12, "fogEnd": 90, "skyTop": [0.1, 0.1, 0.4, 1],
   "skyHorizon": [0.95, 0.6, 0.4, 1], "skyBelow": [0.2, 0.1, 0.1, 1]}]}
]})";

TEST(Atmosphere, SetsTheAirAndSkyWhileActiveAndRestoresThemAfter) {
  HeadlessWorld h({"Dusk", "Plain"});
  h.writeScene("Dusk", kHazyDusk);
  h.writeScene("Plain", R"({"objects": [{"id": 1, "name": "Nothing", "components": []}]})");
  Rendering& r = h.renderer();
  // Something a level before left behind: a horizon of its own, no colour below it.
  r.skybox().setColor("_Horizon", {0.4f, 0.8f, 0.4f, 1});
  r.fogEnd = 250;
  const Color ambient = r.ambientLight, fogColor = r.fogColor, top = r.skybox().getColor("_Tint");
  const float fogStart = r.fogStart;
  ASSERT_FALSE(r.skybox().hasColor("_Below"));

  ASSERT_TRUE(h.load("Dusk")) << h.logText();
  expectColor(r.ambientLight, {0.3f, 0.2f, 0.1f, 1}, "ambient");
  EXPECT_FALSE(r.fog);
  expectColor(r.fogColor, {0.9f, 0.5f, 0.3f, 1}, "fog colour");
  EXPECT_FLOAT_EQ(r.fogStart, 12);
  EXPECT_FLOAT_EQ(r.fogEnd, 90);
  expectColor(r.skybox().getColor("_Tint"), {0.1f, 0.1f, 0.4f, 1}, "sky overhead");
  expectColor(r.skybox().getColor("_Horizon"), {0.95f, 0.6f, 0.4f, 1}, "horizon");
  expectColor(r.skybox().getColor("_Below"), {0.2f, 0.1f, 0.1f, 1}, "below the horizon");

  // Switching the object off gives the air back at once; on again takes it once more.
  h.object("Air").setActive(false);
  EXPECT_TRUE(r.fog);
  expectColor(r.skybox().getColor("_Horizon"), {0.4f, 0.8f, 0.4f, 1}, "horizon back");
  h.object("Air").setActive(true);
  EXPECT_FALSE(r.fog);

  // Leaving the scene gives it back too.
  ASSERT_TRUE(h.load("Plain")) << h.logText();
  h.frames(1);
  expectColor(r.ambientLight, ambient, "ambient back");
  EXPECT_TRUE(r.fog);
  expectColor(r.fogColor, fogColor, "fog colour back");
  EXPECT_FLOAT_EQ(r.fogStart, fogStart);
  EXPECT_FLOAT_EQ(r.fogEnd, 250);
  expectColor(r.skybox().getColor("_Tint"), top, "sky overhead back");
  expectColor(r.skybox().getColor("_Horizon"), {0.4f, 0.8f, 0.4f, 1}, "horizon back");
  EXPECT_FALSE(r.skybox().hasColor("_Below")) << "unset again, so the sky darkens its own colour below";
}

}  // namespace
}  // namespace brio
