// A GL context taken away and given back (a browser does this under memory pressure): the
// renderer drops every GPU object, draws nothing meanwhile, and after the restore builds its
// programs, meshes, textures and fonts again from their sources, so the same paused ride looks
// the same as before.
#include <gtest/gtest.h>

#include <set>

#include "render/gl_world.h"

namespace brio {
namespace {

// Share of pixels that differ by more than a rounding step in any channel.
double differing(const test::Picture& a, const test::Picture& b) {
  if (a.width != b.width || a.height != b.height) return 1;
  size_t differ = 0;
  for (size_t i = 0; i < a.rgba.size(); i += 4) {
    for (size_t c = 0; c < 3; ++c) {
      if (std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])) > 2) {
        ++differ;
        break;
      }
    }
  }
  return static_cast<double>(differ) / static_cast<double>(a.rgba.size() / 4);
}

size_t colours(const test::Picture& p) {
  std::set<uint32_t> seen;
  for (size_t i = 0; i < p.rgba.size(); i += 4) seen.insert(p.rgba[i] << 16 | p.rgba[i + 1] << 8 | p.rgba[i + 2]);
  return seen.size();
}

TEST(ContextRestore, APausedRideLooksTheSameAfterItsContextCameBack) {
  test::GlWorld gl(640, 360, true, {"Scene"});
  ASSERT_TRUE(gl.error().empty()) << gl.error();
  ASSERT_NE(gl.startRide("AirportLevel_1"), nullptr) << gl.h().logText();
  gl.world().time().setTimeScale(0);
  test::Picture before, after;
  ASSERT_TRUE(test::screenshot(gl.h(), "context_before_loss.png", before));
  // A ride in the window shows the track, the bike, the sky and the HUD in many shades.
  ASSERT_GT(colours(before), 200u);

  gl.renderer().contextLost();
  gl.h().frames(5);  // drawing nothing, touching no GPU object
  std::string error;
  ASSERT_TRUE(gl.renderer().contextRestored(error)) << error;
  ASSERT_TRUE(test::screenshot(gl.h(), "context_after_restore.png", after));
  EXPECT_LT(differing(before, after), 0.002) << "see context_before_loss.png and context_after_restore.png";
  EXPECT_EQ(gl.h().logText().find("error"), std::string::npos) << gl.h().logText();
}

}  // namespace
}  // namespace brio
