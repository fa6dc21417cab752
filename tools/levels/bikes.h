#pragma once
// The bike report: each level ridden by the skilled rider on every bike, so that the spread from
// the cheapest bike to the dearest shows.
#include <string>
#include <vector>

#include "parallel.h"

namespace brio::levels {

inline constexpr int kBikes = 6;  // Bike_0 (the cheapest) to Bike_5 (the dearest)

std::vector<Job> bikeJobs(const std::vector<std::string>& levels);
// One row a level: the time on each bike (R after it when revives were used, - unfinished) and
// how much slower the first bike is than the last.
std::string bikeTable(const std::vector<std::string>& levels, const std::vector<Ride>& rides);

// How much longer, as a fraction, the cheapest bike takes than the dearest; 0 unless both finished.
float spread(const Ride& cheapest, const Ride& dearest);

}  // namespace brio::levels
