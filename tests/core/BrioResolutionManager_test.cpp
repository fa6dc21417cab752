/*
 * Checks how BrioResolutionManager picks a resolution, a quality level and the effects flag from
 * screen size, orientation and memory, and how QualityManager then applies that flag to effects
 * and the camera. The two share BrioEvents::isEffectsEnabled, written by the first and read by the
 * second, and both set the target frame rate, so the last one to run wins. The tests prepare the
 * device or the flag first, then add the component and step a frame.
 */
#include "core/BrioResolutionManager.h"

#include <gtest/gtest.h>

#include "core/BrioEvents.h"
#include "core/QualityManager.h"
#include "fixture/game_world.h"
#include "platform/log.h"
#include "platform/rendering.h"

namespace brio {
namespace {

TEST(BrioResolutionManager, ScreensAndMemories) {
  struct Case {
    int width, height;
    ScreenOrientation orientation;
    int memoryMB;
    int expectedWidth, expectedHeight;
    bool effects;
  };
  // Rows show two outcomes. Large screens that suit their orientation get 720 x 1280 or 1280 x
  // 720; the others are scaled by 0.8 with the fraction dropped, so 1001 x 999 gives 800.8 and
  // 799.2, stored as 800 x 799. The last two rows mark the memory limit: 2047 MB turns effects
  // off, 2048 MB keeps them on.
  const Case cases[] = {
      {1080, 1920, ScreenOrientation::Portrait, 3072, 720, 1280, true},
      {1080, 1920, ScreenOrientation::PortraitUpsideDown, 3072, 720, 1280, true},
      {1920, 1080, ScreenOrientation::LandscapeLeft, 3072, 1280, 720, true},
      {1920, 1080, ScreenOrientation::LandscapeRight, 3072, 1280, 720, true},
      // Tall but landscape: the width rule applies.
      {2560, 1440, ScreenOrientation::LandscapeLeft, 3072, 1280, 720, true},
      {1280, 720, ScreenOrientation::LandscapeLeft, 3072, 1024, 576, false},
      {720, 1280, ScreenOrientation::Portrait, 3072, 576, 1024, false},
      // A wide screen held upright is neither case: scaled down, effects off.
      {1920, 1080, ScreenOrientation::Portrait, 3072, 1536, 864, false},
      {1001, 999, ScreenOrientation::LandscapeLeft, 3072, 800, 799, false},
      // Too little memory turns effects off whatever the screen.
      {1080, 1920, ScreenOrientation::Portrait, 2047, 720, 1280, false},
      {1080, 1920, ScreenOrientation::Portrait, 2048, 720, 1280, true},
  };
  for (const Case& c : cases) {
    // Each row needs its own world, because within one world a later instance no longer decides.
    test::GameWorld w;
    log::Capture logged;
    // Size, orientation and memory are set before the component is added, since it bases its
    // decision on them.
    DeviceBackend& device = w.world().device();
    device.setScreenSize(c.width, c.height);
    device.setOrientation(c.orientation);
    device.setSystemMemoryMB(c.memoryMB);
    w.scene().create("Resolution").add<BrioResolutionManager>();
    w.frames(1);
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + ", " + std::to_string(c.memoryMB) + " MB");
    EXPECT_EQ(device.requestedWidth(), c.expectedWidth);
    EXPECT_EQ(device.requestedHeight(), c.expectedHeight);
    EXPECT_TRUE(device.fullScreen());
    EXPECT_EQ(BrioEvents::isEffectsEnabled, c.effects);
    EXPECT_EQ(device.qualityLevel(), c.effects ? 1 : 0);
    EXPECT_TRUE(logged.contains(std::string("Current QualitySetting level is ") + (c.effects ? "1" : "0")));
  }
}

TEST(BrioResolutionManager, DecidesOncePerProcessButSetsTheFrameRateOnEveryActivation) {
  test::GameWorld w;
  DeviceBackend& device = w.world().device();
  device.setScreenSize(1080, 1920);
  device.setOrientation(ScreenOrientation::Portrait);
  SceneObject& first = w.scene().create("First");
  first.add<BrioResolutionManager>();
  w.frames(1);
  ASSERT_EQ(device.requestedWidth(), 720);

  // If the second instance decided anew, this screen would give a width of 1024 and effects off,
  // as in the table above.
  device.setScreenSize(1280, 720);
  device.setOrientation(ScreenOrientation::LandscapeLeft);
  device.setTargetFrameRate(60);
  w.scene().create("Second").add<BrioResolutionManager>();
  w.frames(1);
  EXPECT_EQ(device.requestedWidth(), 720) << "a later instance skips the set-up";
  EXPECT_TRUE(BrioEvents::isEffectsEnabled);
  EXPECT_EQ(device.targetFrameRate(), 30);

  // Setting 60 first makes a later 30 visible as a fresh write. No frame is stepped, so the write
  // happens during setActive itself.
  device.setTargetFrameRate(60);
  first.setActive(false);
  first.setActive(true);
  EXPECT_EQ(device.targetFrameRate(), 30);
}

// Adds nothing to Behaviour; the test watches its enabled flag.
class Effect : public Behaviour {
 public:
  static void describe(Describe<Effect>&) {}
};

TEST(QualityManager, SwitchesEffectsAndCameraByTheDecision) {
  for (bool effects : {true, false}) {
    test::GameWorld w;
    Camera& camera = *w.scene().create("Main Camera").add<Camera>();
    // The camera and both effects start opposite to the expected result, so a manager that did
    // nothing would fail in both passes.
    camera.allowHDR = !effects;
    BrioEvents::isEffectsEnabled = effects;

    SceneObject& holder = w.scene().create("Camera");
    Effect* bloom = holder.add<Effect>();
    Effect* blur = holder.add<Effect>();
    bloom->setEnabled(!effects);
    blur->setEnabled(!effects);
    // Switched off while the manager is added and its list filled, so the list is complete when
    // the object becomes active.
    holder.setActive(false);
    auto* quality = holder.add<QualityManager>();
    // The third entry is an empty reference, which the manager has to skip.
    quality->Effects = {Ref<Behaviour>(bloom), Ref<Behaviour>(blur), Ref<Behaviour>()};
    w.world().device().setTargetFrameRate(30);
    holder.setActive(true);
    // The manager was given no reference to the camera, which sits on another object, so it has to
    // find it itself.
    w.frames(1);

    SCOPED_TRACE(effects ? "effects on" : "effects off");
    EXPECT_EQ(bloom->enabled(), effects);
    EXPECT_EQ(blur->enabled(), effects);
    EXPECT_EQ(camera.allowHDR, effects);
    EXPECT_EQ(camera.farClipPlane, effects ? 4000.0f : 1000.0f) << "effects off leave the far clip as authored";
    EXPECT_EQ(w.world().device().targetFrameRate(), 40);
  }
}

// Traces the rate from 30 to 40 and back to 30: reactivating the resolution object writes its
// value again, without a frame in between.
TEST(QualityManager, FrameRateFollowsWhicheverRanLast) {
  test::GameWorld w;
  SceneObject& resolution = w.scene().create("Resolution");
  resolution.add<BrioResolutionManager>();
  w.frames(1);
  w.scene().create("Quality").add<QualityManager>();
  w.frames(1);
  EXPECT_EQ(w.world().device().targetFrameRate(), 40);
  resolution.setActive(false);
  resolution.setActive(true);
  EXPECT_EQ(w.world().device().targetFrameRate(), 30);
}

}  // namespace
}  // namespace brio
