/*
 * Pairs a way of choosing speed with a way of leaning to make each rider, finds a rider again by
 * building them all and comparing names, and turns one ride time into three star times.
 */
#include "riders.h"

#include <cmath>

#include "platform/text.h"

namespace brio::levels {

namespace {
using Speed = AutoRider::Style::Speed;
using Lean = AutoRider::Style::Lean;

Rider named(const char* name, Speed speed, Lean lean, int bike = 0) {
  Rider r;
  r.name = name;
  r.style.speed = speed;
  r.style.lean = lean;
  r.bike = bike;
  return r;
}
}  // namespace

Rider steady(int bike) { return named("steady", Speed::Steady, Lean::Flight, bike); }

Rider skilled(int bike) { return named("skilled", Speed::Skilled, Lean::Landing, bike); }

std::vector<Rider> strategies() {
  return {named("throttle", Speed::Held, Lean::None), named("+back", Speed::Held, Lean::Back),
          named("+forward", Speed::Held, Lean::Forward), named("release", Speed::ReleasedBeforeLips, Lean::None),
          named("no-lean", Speed::Steady, Lean::None)};
}

Rider constantSpeed(float speed) {
  Rider r = named("constant", Speed::Constant, Lean::Flight);
  // The cast drops any fraction, so the name tells apart only whole speeds, which kConstantSpeeds
  // are; riderNamed matches on this text.
  r.name.append(" ").append(text::fromInt(static_cast<int64_t>(speed)));
  r.style.constant = speed;
  return r;
}

std::optional<Rider> riderNamed(const std::string& name) {
  std::vector<Rider> all = strategies();
  all.push_back(steady());
  all.push_back(skilled());
  for (float speed : kConstantSpeeds) all.push_back(constantSpeed(speed));
  for (const Rider& r : all) {
    if (r.name == name) return r;
  }
  return std::nullopt;
}

Stars starsFrom(float skilledTime) {
  // The other two multiply the rounded time, not the raw one: 41.3 gives 42, then 50.4 rounds up
  // to 51 and 63 stays 63.
  const float three = std::ceil(skilledTime);
  return {three, std::ceil(three * kTwoStarsOver), std::ceil(three * kOneStarOver)};
}

}  // namespace brio::levels
