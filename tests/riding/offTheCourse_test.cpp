// Every way off the course of the real level ends in the fall rule: backwards off the start, on
// past the end of the track, and off either side of the track's plane. The bike is thrown, the
// revive is offered, and the wreck comes to rest instead of falling for ever.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "fixture/riding_world.h"
#include "platform/track.h"
#include "hud/INGameUI.h"
#include "riding/bikeController.h"

namespace brio {
namespace {

struct Way {
  const char* name;
  std::function<void(test::RidingWorld&)> leave;
};

// How far the track reaches: the fall volume under it spans it and a margin either side.
float trackStart(test::RidingWorld& w) {
  SceneObject* track = w.scene().find("Track_1");
  return track ? track->get<Track>()->profile.front().x : 0;
}
// The last point of the track, where the course ends.
Vec2 trackEndPoint(test::RidingWorld& w) {
  Vec2 end{-1e9f, 0};
  for (const auto& o : w.scene().objects()) {
    if (const Track* t = o->get<Track>(); t && !t->profile.empty() && t->profile.back().x > end.x) end = t->profile.back();
  }
  return end;
}
float trackEnd(test::RidingWorld& w) { return trackEndPoint(w).x; }

void knockSideways(test::RidingWorld& w, float side) {
  w.bike()->playerState = PlayerStates::Idle;
  w.body().constraints = BodyConstraints::None;
  w.place({20, 2, side * 3.5f});
  w.body().setVelocity({0, 3, side * 30});
}

TEST(OffTheCourse, EveryWayOffEndsInTheFallAndItsReviveOffer) {
  const Way ways[] = {
      {"backwards off the start", [](test::RidingWorld& w) { w.throttle(-1); }},
      {"on past the end of the track",
       [](test::RidingWorld& w) {
         const Vec2 end = trackEndPoint(w);
         w.place({end.x - 12, end.y + 0.5f, 0});
         w.throttle(1);
       }},
      // Off the plane only a bike that is not riding gets (the riding step holds it in the plane):
      // one knocked sideways off the track, fast enough to fly past the volume under the course.
      {"off the near side", [](test::RidingWorld& w) { knockSideways(w, -1); }},
      {"off the far side", [](test::RidingWorld& w) { knockSideways(w, 1); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    test::RidingWorld w;
    ASSERT_TRUE(w.startRun());
    bikeController* bike = w.bike();
    way.leave(w);
    for (int i = 0; i < 400 && bike->canDetectFall; ++i) w.frames(1);
    if (bike->canDetectFall) {
      ADD_FAILURE() << "not thrown; the bike is at " << w.position().x << ", " << w.position().y << ", " << w.position().z;
      continue;
    }
    EXPECT_EQ(bike->playerState, PlayerStates::none) << "the fall rule, not a crash";
    w.throttle(0);
    w.seconds(3.1f);
    EXPECT_TRUE(w.skipCrashReplay());
    EXPECT_TRUE(INGameUI::Static->revivepanel->activeSelf()) << "the revive is offered";
    w.seconds(8);
    EXPECT_GT(w.position().y, -16.0f) << "at rest, not falling for ever";
    EXPECT_LT(w.body().velocity().length(), 0.5f);
    EXPECT_GT(w.position().x, trackStart(w) - 20);
    EXPECT_LT(w.position().x, trackEnd(w) + 20);
  }
}

}  // namespace
}  // namespace brio
