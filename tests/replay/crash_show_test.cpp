// "Show me how" from the revive offer of an ordinary run, on a small level of the real level kit
// and HUD: offered only after the rider came off twice at one place (within
// ShowMeHow::kSamePlace), it shows the player's best run from a little before that place over the
// wreck held still, with the riding controls lit, then gives the offer back as it was; a pause
// ends it there too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "fixture/bus_recorder.h"
#include "fixture/queued_input.h"
#include "fixture/riding_world.h"
#include "fixture/small_level.h"
#include "hud/INGameUI.h"
#include "replay/ReplayStore.h"
#include "replay/ShowMeHow.h"

namespace brio {
namespace {

// A run-up, a 3 m gap that a bike at speed clears and a slow one falls into, the finish beyond.
constexpr const char* kLevel = "area Airport\nstars 20 30 40\nrunup 10\nflat 60\ngap 3 -0.3\nflat 80\nfinish 120\n";

class CrashShow : public ::testing::Test {
 public:
  void SetUp() override {
    content.write("levels/TestLevel_1.level", kLevel);
    w.loop().setInputSource(&input);
  }
  void TearDown() override { w.loop().setInputSource(nullptr); }

  bool offerShown() { return hud() && hud()->revivepanel && hud()->revivepanel->activeInHierarchy(); }
  INGameUI* hud() { return INGameUI::Static.get(); }
  bool crashOffered() { return w.object("ShowMeHowCrash").activeInHierarchy(); }

  // Rides into the gap at a walking pace, or backwards off the start, until the revive offer.
  void throwTheRider(bool backwards) {
    const size_t before = w.bike()->throws().size();
    for (int i = 0; i < 40 * 50 && w.bike()->throws().size() == before; ++i) {
      w.throttle(backwards ? -1 : (w.body().velocity().x < 4 ? 1 : 0));
      w.frames(1);
    }
    w.throttle(0);
    ASSERT_GT(w.bike()->throws().size(), before) << "the rider came off";
    for (int i = 0; i < 8 * 50 && !offerShown(); ++i) {
      w.frames(1);
      w.skipCrashReplay();
    }
    ASSERT_TRUE(offerShown());
    w.frames(2);
  }
  void revive() {
    hud()->revive();
    w.seconds(1.5f);
  }
  void press(Key k) {
    input.frames.push_back([k](Input& in) { in.pressKey(k); });
    input.frames.push_back([k](Input& in) { in.releaseKey(k); });
    w.frames(2);
  }

  test::LevelContent content{{"TestLevel_1"}};
  test::QueuedInput input;
  test::RidingWorld w{content.path()};
};

TEST_F(CrashShow, OfferedAfterTheSecondCrashAtOnePlaceItShowsTheBestRunThereAndGivesTheOfferBack) {
  // A clean run at full throttle is the level's best.
  ASSERT_TRUE(w.startRun("TestLevel_1"));
  test::BusRecorder completes{BrioEvents::OnGameComplete};
  ASSERT_TRUE(w.rideUntil([&] { return completes.count() > 0; }, 20)) << "the gap is cleared at speed";
  const std::optional<Replay> best = ReplayStore::best(w.world().storage(), "TestLevel_1");
  ASSERT_TRUE(best);

  ASSERT_TRUE(w.startRun("TestLevel_1"));
  ShowMeHow& how = *ShowMeHow::instance;
  struct Throw {
    const char* what;
    bool backwards, offered;
  };
  for (Throw t : {Throw{"into the gap", false, false}, Throw{"off the start, elsewhere", true, false},
                  Throw{"into the gap again", false, true}}) {
    SCOPED_TRACE(t.what);
    throwTheRider(t.backwards);
    EXPECT_EQ(crashOffered(), t.offered);
    if (!t.offered) revive();
  }
  const std::vector<bikeController::Throw> throws = w.bike()->throws();
  ASSERT_EQ(throws.size(), 3u);
  EXPECT_LE(std::fabs(throws[2].x - throws[0].x), ShowMeHow::kSamePlace);
  EXPECT_GT(std::fabs(throws[1].x - throws[0].x), ShowMeHow::kSamePlace);

  const float there = throws.back().x;
  const Vec3 wreck = w.position();
  const float fill = w.object("Ring").get<Image>()->fillAmount;
  ASSERT_TRUE(w.click("ShowMeHowCrash"));
  ASSERT_TRUE(how.playing());
  EXPECT_EQ(w.world().time().timeScale(), 0) << "the world holds still";
  EXPECT_FALSE(offerShown());
  EXPECT_TRUE(hud()->HUD->activeSelf()) << "the riding controls, to light up";
  const auto ghostX = [&] { return w.object("ShowMeHowGhost").transform().find("CamTarget")->position().x; };
  const float from = ghostX(), startTime = how.shownTime();
  EXPECT_LT(from, there - 5) << "it starts before the place";
  float farthest = from;
  int throttleLit = 0, frames = 0;
  for (; frames < 12 * 50 && how.playing(); ++frames) {
    w.frames(1);
    if (!how.playing()) break;
    farthest = std::max(farthest, ghostX());
    const RunInput* in = best->run.inputAt(how.shownTime());
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(how.litVertical(), in->vertical);
    throttleLit += how.litVertical() > 0 ? 1 : 0;
    EXPECT_EQ(w.bike()->camScript->target.get(), w.object("ShowMeHowGhost").transform().find("CamTarget"));
  }
  EXPECT_GT(farthest, there + 3) << "and rides through it";
  EXPECT_GT(throttleLit, 50) << frames << " frames";
  EXPECT_NEAR(frames, std::min(ShowMeHow::kSeconds, best->run.duration() - startTime) * 50, 2);
  EXPECT_TRUE(offerShown()) << "the offer is back";
  EXPECT_FALSE(hud()->HUD->activeSelf());
  EXPECT_TRUE(crashOffered()) << "to be shown again";
  EXPECT_EQ(w.world().time().timeScale(), 1);
  EXPECT_EQ(w.bike()->camScript->target.get(), w.bike()->camTarget.get());
  EXPECT_LE(w.object("Ring").get<Image>()->fillAmount, fill) << "the countdown starts again";
  EXPECT_LT(distance(w.position(), wreck), 0.01f) << "the wreck held still";

  // Key N shows it too, and the back key ends it into the offer under the pause menu.
  press(Key::N);
  ASSERT_TRUE(how.playing());
  press(kBackKey);
  EXPECT_FALSE(how.playing());
  EXPECT_TRUE(hud()->paused());
  EXPECT_EQ(w.world().time().timeScale(), 0);
  const Vec2 resume = w.object("Resume").get<RectTransform>()->screenRect().center();
  const Graphic* hit = w.world().ui().hitTest(resume);
  EXPECT_TRUE(hit && &hit->object() == &w.object("Resume")) << "the pause menu lies over the offer, and takes its taps";
  press(kBackKey);
  EXPECT_FALSE(hud()->paused());
  EXPECT_TRUE(offerShown());
  EXPECT_FALSE(hud()->HUD->activeSelf()) << "the offer, not the ride's overlay";
  EXPECT_EQ(w.world().time().timeScale(), 1);
}

}  // namespace
}  // namespace brio
