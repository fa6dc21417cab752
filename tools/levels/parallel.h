#pragma once
// Rides many levels at once: the game keeps its run state in process-wide statics, so each level
// is ridden in a process of its own, forked from this one, which sends its ride back as JSON. A
// level whose process dies is reported as died, with the signal; one that sends no report within
// its time limit is stopped and reported as timed out; the rest go on, and every level is
// reported.
#include <string>
#include <vector>

#include "ride.h"

namespace brio::levels {

// One level for one rider.
struct Job {
  std::string level;
  Rider rider;
};

// A level's ride takes seconds; a hang (a bug, a file that never ends) takes for ever.
inline constexpr int kSecondsEach = 300;

// In the order given; `jobs` processes at a time, each given `secondsEach` of wall-clock time.
std::vector<Ride> rideAll(const std::string& contentDir, const std::vector<Job>& rides, int jobs,
                          int secondsEach = kSecondsEach);
// Each level by the steady rider on the first bike.
std::vector<Ride> rideAll(const std::string& contentDir, const std::vector<std::string>& levels, int jobs,
                          int secondsEach = kSecondsEach);

}  // namespace brio::levels
