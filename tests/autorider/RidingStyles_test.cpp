// The automatic rider's styles: the throttle each one gives for what lies ahead, the lean each
// one gives in the air (the skilled rider's set to the ground it will land on), and the landing
// it foresees.
#include <gtest/gtest.h>

#include "fixture/bus_recorder.h"
#include "fixture/riding_world.h"
#include "fixture/small_level.h"
#include "autorider/AutoRider.h"
#include "riding/bikeController.h"

namespace brio {
namespace {

using Style = AutoRider::Style;
using Speed = Style::Speed;
using Lean = Style::Lean;

Style style(Speed speed, Lean lean = Lean::Flight, float constant = AutoRider::kCruise) {
  Style s;
  s.speed = speed;
  s.lean = lean;
  s.constant = constant;
  return s;
}

// A bike on `pieces` (the first piece's start height is the ground under it), at x 60, moving
// at `speed`, or flying at `height` above the ground when that is not 0.
class Styles : public ::testing::Test {
 protected:
  void start(const std::vector<std::vector<Vec2>>& pieces, float speed, float height = 0, float vy = 0) {
    test::SmallLevel level;
    for (size_t i = 0; i < pieces.size(); ++i) level.track("Piece_" + std::to_string(i), pieces[i]);
    level.finish({190, 0});
    content.write("TestLevel_1", level);
    w = std::make_unique<test::RidingWorld>(content.path());
    ASSERT_TRUE(w->startRun("TestLevel_1"));
    const float ground = pieces.front().front().y;
    w->place({60, ground + 0.2f + height, 0});
    w->body().setVelocity({speed, vy, 0});
    w->frames(1);
    w->place({60, ground + 0.2f + height, 0});
    w->body().setVelocity({speed, vy, 0});
  }
  test::LevelContent content{{"TestLevel_1"}};
  std::unique_ptr<test::RidingWorld> w;
};

TEST_F(Styles, EachStyleWorksTheThrottleForWhatLiesAhead) {
  struct Case {
    const char* what;
    Style style;
    std::vector<std::vector<Vec2>> pieces;  // the bike stands at x 60
    float speed;
    float throttle;
  };
  const std::vector<Vec2> flat{{-20, 0}, {200, 0}};
  const std::vector<std::vector<Vec2>> stepClose{{{-20, 3}, {66, 3}, {66.2f, 0}, {200, 0}}};
  const std::vector<std::vector<Vec2>> gapClose{{{-20, 0}, {64, 0}}, {{69, 0}, {200, 0}}};
  const std::vector<std::vector<Vec2>> gapFar{{{-20, 0}, {74, 0}}, {{79, 0}, {200, 0}}};
  const float top = 18;  // Bike_0's
  const Case cases[] = {
      {"skilled, open ground above the steady cruise", style(Speed::Skilled), {flat}, AutoRider::kCruise + 1, 1},
      {"skilled, open ground at its bike's top speed: never let go", style(Speed::Skilled), {flat}, top, 1},
      {"skilled, a step down close ahead: slowed for", style(Speed::Skilled), stepClose, AutoRider::kCareful + 1, 0},
      {"held, a step down close ahead", style(Speed::Held), stepClose, AutoRider::kCareful + 1, 1},
      {"released before lips, a gap 4 m ahead", style(Speed::ReleasedBeforeLips), gapClose, 12, 0},
      {"released before lips, a gap 14 m ahead", style(Speed::ReleasedBeforeLips), gapFar, 12, 1},
      {"constant 13, at 14", style(Speed::Constant, Lean::Flight, 13), {flat}, 14, 0},
      {"constant 13, at 12", style(Speed::Constant, Lean::Flight, 13), {flat}, 12, 1},
      {"constant 13, a gap close ahead: still 13", style(Speed::Constant, Lean::Flight, 13), gapClose, 14, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start(c.pieces, c.speed);
    AutoRider::steer(*w->bike(), w->input(), c.style);
    EXPECT_EQ(w->input().targetVerticalAxis, c.throttle);
  }
}

// Flying level, 4 m over a slope falling at about 20°: the steady rider keeps the nose along the
// level flight, the skilled rider pitches it down to meet the slope, the held leans hold.
TEST_F(Styles, InTheAirEachStyleLeansItsOwnWay) {
  const std::vector<std::vector<Vec2>> slope{{{-20, 0}, {60, 0}, {120, -22}, {200, -22}}};
  struct Case {
    Lean lean;
    float expected;
  };
  for (const Case& c : {Case{Lean::Flight, 0}, Case{Lean::Landing, 1}, Case{Lean::None, 0}, Case{Lean::Back, -1},
                        Case{Lean::Forward, 1}}) {
    SCOPED_TRACE(static_cast<int>(c.lean));
    start(slope, 14, 4);
    AutoRider::steer(*w->bike(), w->input(), style(Speed::Skilled, c.lean));
    EXPECT_EQ(w->input().targetHorizontalAxis, c.expected);
  }
}

TEST_F(Styles, TheLandingFoundIsTheSlopeWhereTheFlightComesDown) {
  struct Case {
    const char* what;
    std::vector<std::vector<Vec2>> pieces;
    float vx, vy;
    std::optional<float> slope;  // degrees
  };
  const float down20 = -std::atan(22.0f / 60.0f) * kRadToDeg;
  const Case cases[] = {
      {"flat under the whole flight", {{{-20, 0}, {300, 0}}}, 15, 3, 0.0f},
      {"coming down on a slope past the flat", {{{-20, 0}, {62, 0}, {122, -22}, {300, -22}}}, 15, 3, down20},
      {"rising to land on a climb", {{{-20, 0}, {62, 0}, {122, 22}, {300, 22}}}, 15, 3, -down20},
      {"over a pit with nothing in reach", {{{-20, 0}, {61, 0}}}, 15, 3, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start(c.pieces, 0);
    Physics& physics = *w->world().physics();
    const std::optional<float> found = AutoRider::landingSlope({60, 3, 0}, {c.vx, c.vy, 0}, physics);
    ASSERT_EQ(found.has_value(), c.slope.has_value());
    if (c.slope) {
      EXPECT_NEAR(*found, *c.slope, 2);
    }
  }
}

// A lip onto a table with a gate over it (its underside 2.8 m up, 12 m past the lip): at the top
// speed the flight meets the gate; taken slowly, the bike lands and rides under it.
class Gate : public Styles {
 protected:
  void ride(Style style, bool gate) {
    test::SmallLevel level;
    level.track("Approach", {{-20, 0}, {78, 0}, {80, 0.6f}});
    level.track("Table", {{84, 0.3f}, {200, 0.3f}});
    if (gate) level.box("Gate", "Obstacle", {92, 3.1f, 0}, {0.6f, 2.4f, 5.5f});
    level.finish({150, 0.3f});
    content.write("TestLevel_1", level);
    w = std::make_unique<test::RidingWorld>(content.path());
    ASSERT_TRUE(w->startRun("TestLevel_1"));
    w->place({40, 0.2f, 0});
    w->body().setVelocity({18, 0, 0});
    test::BusRecorder done{BrioEvents::OnGameComplete};
    AutoRider rider(style);
    for (int i = 0; i < 50 * 12 && done.count() == 0 && w->bike()->canDetectFall; ++i) {
      rider.drive(*w->bike(), w->input());
      w->frames(1, 50);
    }
    finished = done.count() == 1;
  }
  bool finished = false;
};

TEST_F(Gate, TheSkilledRiderTakesTheLipSlowlyEnoughToLandBeforeIt) {
  struct Case {
    const char* what;
    Style style;
    bool gate;
    bool finishes;
  };
  const Case cases[] = {
      {"skilled, no gate", style(Speed::Skilled, Lean::Landing), false, true},
      {"skilled, the gate", style(Speed::Skilled, Lean::Landing), true, true},
      {"held throttle, no gate", style(Speed::Held, Lean::None), false, true},
      {"held throttle, the gate", style(Speed::Held, Lean::None), true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ride(c.style, c.gate);
    EXPECT_EQ(finished, c.finishes);
    EXPECT_EQ(w->bike()->canDetectFall, c.finishes);
  }
}

}  // namespace
}  // namespace brio
