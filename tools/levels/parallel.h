#pragma once
// Rides many levels at once: the game keeps its run state in process-wide statics, so each level
// is ridden in a process of its own, forked from this one, which sends its ride back as JSON. A
// level whose process dies is reported as not finished, with the signal, and the rest go on.
#include <string>
#include <vector>

#include "ride.h"

namespace brio::levels {

// One level for one rider.
struct Job {
  std::string level;
  Rider rider;
};

// In the order given; `jobs` processes at a time (1: all in this process, one after another).
std::vector<Ride> rideAll(const std::string& contentDir, const std::vector<Job>& rides, int jobs);
// Each level by the steady rider on the first bike.
std::vector<Ride> rideAll(const std::string& contentDir, const std::vector<std::string>& levels, int jobs);

}  // namespace brio::levels
