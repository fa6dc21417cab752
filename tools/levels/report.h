#pragma once
// The level tool's report: a difficulty score per level, and the table people read or the JSON
// tests read.
#include <string>
#include <vector>

#include "ride.h"

namespace brio::levels {

// The difficulty score of a ridden level:
//   3 × longest gap (m) + 0.5 × steepest ramp (°) + 4 × obstacle density + 10 × crashes + 0.5 × time (s),
// where the obstacle density is (obstacles + 2 × hazards) per 100 m of course. Each term grows
// with what makes a level harder: wider gaps, steeper ramps, more in the way (moving hazards
// count double), the crashes it cost the rider and the time it takes.
float difficulty(const Ride& r);

std::string table(const std::vector<Ride>& rides);
std::string json(const std::vector<Ride>& rides);

// Every level that was built was loaded and finished.
bool allFinished(const std::vector<Ride>& rides);

const char* outcomeName(Ride::Outcome o);

}  // namespace brio::levels
