#pragma once
// The riders the level tool measures the levels with: the steady rider, the skilled rider whose
// times set the stars, and the simple strategies a level must not let through.
#include <optional>
#include <string>
#include <vector>

#include "ride.h"

namespace brio::levels {

Rider steady(int bike = 0);
Rider skilled(int bike = 0);
// The held-key and scripted riders of the strategy columns, in column order: throttle only,
// throttle and lean back, throttle and lean forward, throttle let go before each lip, and the
// steady rider's speeds with no lean at all.
std::vector<Rider> strategies();
// One speed everywhere with the steady rider's lean; the level tool tries each of
// kConstantSpeeds and reports the one that finishes most levels cleanly.
Rider constantSpeed(float speed);
// The rider of that name ("steady", "skilled", a strategy's, "constant 15"), on the first bike.
std::optional<Rider> riderNamed(const std::string& name);
inline constexpr float kConstantSpeeds[] = {8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};

// Star times from the skilled rider's time on the first bike: three stars at it, rounded up to
// the second, two and one at these multiples of it.
inline constexpr float kTwoStarsOver = 1.2f;
inline constexpr float kOneStarOver = 1.5f;
struct Stars {
  float three, two, one;
};
Stars starsFrom(float skilledTime);

}  // namespace brio::levels
