/*
 * Lays out the jobs of the bike report and turns their rides into its text table. Rides are
 * matched to levels by position alone: jobs go out level by level with the bikes in rising order
 * inside each, and the table finds a ride by the same arithmetic, so the list handed back has to
 * keep the job order.
 */
#include "bikes.h"

#include <cstdio>

#include "riders.h"
#include "strategies.h"

namespace brio::levels {

std::vector<Job> bikeJobs(const std::vector<std::string>& levels) {
  std::vector<Job> jobs;
  for (const std::string& level : levels) {
    for (int bike = 0; bike < kBikes; ++bike) jobs.push_back({level, skilled(bike)});
  }
  return jobs;
}

float spread(const Ride& cheapest, const Ride& dearest) {
  // The test on the divisor also turns a dearest time of zero into 0. With 48 s against 40 s the
  // result is 0.2, which the table prints as 20.0 %.
  if (!finished(cheapest) || !finished(dearest) || dearest.time <= 0) return 0;
  return cheapest.time / dearest.time - 1;
}

std::string bikeTable(const std::vector<std::string>& levels, const std::vector<Ride>& rides) {
  std::string out;
  char line[256];
  std::snprintf(line, sizeof line, "%-16s", "level");
  out += line;
  for (int bike = 0; bike < kBikes; ++bike) {
    std::snprintf(line, sizeof line, " %8s", ("Bike_" + std::to_string(bike)).c_str());
    out += line;
  }
  out += "   spread\n";
  // Level 1 on bike 3 is rides[9]. A level without all six of its rides ends the table, so a short
  // list is not read past its end.
  for (size_t i = 0; i < levels.size() && (i + 1) * kBikes <= rides.size(); ++i) {
    std::snprintf(line, sizeof line, "%-16s", levels[i].c_str());
    out += line;
    for (int bike = 0; bike < kBikes; ++bike) {
      const Ride& r = rides[i * kBikes + static_cast<size_t>(bike)];
      char time[16] = "-";
      if (finished(r)) std::snprintf(time, sizeof time, "%.1f%s", r.time, clean(r) ? "" : "R");
      std::snprintf(line, sizeof line, " %8s", time);
      out += line;
    }
    std::snprintf(line, sizeof line, " %7.1f %%\n", 100 * spread(rides[i * kBikes], rides[i * kBikes + kBikes - 1]));
    out += line;
  }
  return out + "(skilled rider's race time in s on each bike; R: revives used, -: not finished; spread: Bike_0's time over Bike_5's)\n";
}

}  // namespace brio::levels
