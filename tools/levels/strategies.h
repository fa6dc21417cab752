#pragma once
// The strategy report: every level ridden by the skilled rider, the steady rider and each simple
// strategy, so that a level which lets a held key or one speed through shows it.
#include <string>
#include <vector>

#include "parallel.h"

namespace brio::levels {

struct LevelRides {
  Ride skilled, steady;
  std::vector<Ride> strategies;  // as riders.h lists them
  Ride constant;                 // at the best single speed
};

struct StrategyReport {
  std::vector<LevelRides> levels;
  std::vector<std::string> strategyNames;
  float bestSpeed = 0;  // the constant speed that finishes most levels cleanly
};

// What a strategy report rides: per level the skilled and the steady rider, each strategy and
// each constant speed.
std::vector<Job> strategyJobs(const std::vector<std::string>& levels);
// The rides of strategyJobs(levels), in its order, gathered by level.
StrategyReport gather(const std::vector<std::string>& levels, const std::vector<Ride>& rides);

// Finished without a crash.
bool clean(const Ride& r);
bool finished(const Ride& r);

// The targets the simple strategies are held to, each broken one named with the levels that
// break it: no held-key rider (throttle only, and lean back, and lean forward) finishes a level
// after the third, with or without revives; throttle let go before lips finishes no level after
// the eighth cleanly; the constant-speed and the no-lean rider each finish cleanly at most
// kLooseShare of the levels after the twentieth; the skilled rider finishes every level. Levels
// are counted by the number in their names.
inline constexpr float kLooseShare = 0.2f;
std::vector<std::string> targetsMissed(const StrategyReport& report);

// One row a level: the skilled rider's time and the stars it sets next to the level's own, then
// per rider C (clean), R and the revives used, or - (not finished), with * for three stars;
// then per column the clean finishes, finishes and three-star finishes.
std::string strategyTable(const StrategyReport& report);

}  // namespace brio::levels
