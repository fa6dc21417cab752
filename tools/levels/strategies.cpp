/*
 * Lays out the rides of a strategy report as one flat list of jobs, folds the finished rides back
 * into one record a level, and reads that report in two ways: as a list of broken targets and as a
 * text table. The list carries no keys, so strategyJobs and gather must agree on the order and
 * number of rides per level. gather also picks the single constant speed that stands for all of
 * them, and both readers see only that one. Crashes and the outcome decide whether a ride counts
 * as clean.
 */
#include "strategies.h"

#include <cstdio>

#include "core/LevelName.h"
#include "riders.h"

namespace brio::levels {

namespace {
constexpr size_t kConstants = std::size(kConstantSpeeds);

// The stride of the flat ride list: skilled and steady, then the strategies, then the constant
// speeds, so 2 + 5 + 12 = 19 rides a level. A rider added to strategyJobs must be counted here
// too.
size_t perLevel() { return 2 + strategies().size() + kConstants; }

std::string cell(const Ride& r) {
  if (!finished(r)) return "-";
  const char* star = r.hasStars && r.time <= r.threeStars ? "*" : "";
  char out[16];
  // Clean depends on crashes, not revives, so a finish with a crash but no revive used shows as
  // R0.
  if (clean(r)) std::snprintf(out, sizeof out, "C%s", star);
  else std::snprintf(out, sizeof out, "R%d%s", r.respawns, star);
  return out;
}

struct Tally {
  int clean = 0, finished = 0, threeStars = 0;
  void add(const Ride& r) {
    // The bool adds 0 or 1. The namespace is spelled out because the counters of the same name
    // hide the functions inside this struct.
    clean += levels::clean(r);
    finished += levels::finished(r);
    threeStars += levels::finished(r) && r.hasStars && r.time <= r.threeStars;
  }
  std::string text() const {
    char out[32];
    std::snprintf(out, sizeof out, "%d/%d/%d", clean, finished, threeStars);
    return out;
  }
};
}  // namespace

bool finished(const Ride& r) { return r.outcome == Ride::Outcome::Finished; }
bool clean(const Ride& r) { return finished(r) && r.crashes == 0; }

std::vector<Job> strategyJobs(const std::vector<std::string>& levels) {
  std::vector<Job> jobs;
  for (const std::string& level : levels) {
    // This order is what gather indexes by: offset 0 is skilled, 1 steady, 2 to 6 the strategies
    // and 7 to 18 the constant speeds.
    jobs.push_back({level, skilled()});
    jobs.push_back({level, steady()});
    for (const Rider& r : strategies()) jobs.push_back({level, r});
    for (float speed : kConstantSpeeds) jobs.push_back({level, constantSpeed(speed)});
  }
  return jobs;
}

StrategyReport gather(const std::vector<std::string>& levels, const std::vector<Ride>& rides) {
  StrategyReport report;
  for (const Rider& r : strategies()) report.strategyNames.push_back(r.name);
  const size_t n = perLevel(), scripted = strategies().size();
  // Any other count would make the indexing below read the wrong ride or run past the end, so the
  // report goes back with its strategy names but no levels.
  if (rides.size() != levels.size() * n) return report;
  // Starting below zero lets the first speed win even when no ride is clean, and the strict
  // comparison keeps the slower speed on a tie.
  int bestClean = -1;
  size_t best = 0;
  for (size_t k = 0; k < kConstants; ++k) {
    int cleanCount = 0;
    // For the second level (i = 1) at speed 10 (k = 2) the index is 19 + 2 + 5 + 2 = 28.
    for (size_t i = 0; i < levels.size(); ++i) cleanCount += clean(rides[i * n + 2 + scripted + k]);
    if (cleanCount > bestClean) {
      bestClean = cleanCount;
      best = k;
    }
  }
  report.bestSpeed = kConstantSpeeds[best];
  for (size_t i = 0; i < levels.size(); ++i) {
    LevelRides l;
    l.skilled = rides[i * n];
    l.steady = rides[i * n + 1];
    for (size_t s = 0; s < scripted; ++s) l.strategies.push_back(rides[i * n + 2 + s]);
    l.constant = rides[i * n + 2 + scripted + best];
    report.levels.push_back(std::move(l));
  }
  return report;
}

// Looks strategies up by name, so the names here must match those in riders.cpp; one that is not
// found has its check skipped. A report without levels yields an empty list, just as one that
// meets every target does.
std::vector<std::string> targetsMissed(const StrategyReport& report) {
  std::vector<std::string> missed;
  const auto numberOf = [](const Ride& r) {
    std::string prefix;
    int32_t n = 0;
    // A name that does not parse counts as level 0, which keeps it out of every check below, even
    // the one that starts after 0.
    return parseLevelName(r.level, prefix, n) ? n : 0;
  };
  const auto column = [&](const std::string& name) -> int {
    for (size_t i = 0; i < report.strategyNames.size(); ++i) {
      if (report.strategyNames[i] == name) return static_cast<int>(i);
    }
    return -1;
  };
  // Each level of `rides` past `after` that `breaks`, as one line.
  const auto check = [&](const std::string& what, int after, auto rideOf, auto breaks) {
    std::string levels;
    for (const LevelRides& l : report.levels) {
      const Ride& r = rideOf(l);
      if (numberOf(r) > after && breaks(r)) levels += (levels.empty() ? "" : " ") + r.level;
    }
    if (!levels.empty()) missed.push_back(what + ": " + levels);
  };
  for (const char* held : {"throttle", "+back", "+forward"}) {
    const int c = column(held);
    if (c < 0) continue;
    check(std::string(held) + " finishes after level 3", 3, [c](const LevelRides& l) -> const Ride& { return l.strategies[static_cast<size_t>(c)]; },
          [](const Ride& r) { return finished(r); });
  }
  if (const int c = column("release"); c >= 0) {
    check("release finishes cleanly after level 8", 8, [c](const LevelRides& l) -> const Ride& { return l.strategies[static_cast<size_t>(c)]; },
          [](const Ride& r) { return clean(r); });
  }
  check("skilled does not finish", 0, [](const LevelRides& l) -> const Ride& { return l.skilled; },
        [](const Ride& r) { return !finished(r); });
  // Shares of clean finishes over the later levels.
  const auto share = [&](const std::string& what, auto rideOf) {
    int later = 0, cleanCount = 0;
    for (const LevelRides& l : report.levels) {
      const Ride& r = rideOf(l);
      if (numberOf(r) <= 20) continue;
      ++later;
      cleanCount += clean(r);
    }
    // The share itself is still allowed: of 10 later levels 2 clean finishes pass and 3 are
    // reported. With no later levels there is nothing to judge.
    if (later > 0 && static_cast<float>(cleanCount) > kLooseShare * static_cast<float>(later)) {
      missed.push_back(what + " finishes " + std::to_string(cleanCount) + " of " + std::to_string(later) +
                       " levels after level 20 cleanly");
    }
  };
  share("the constant speed", [](const LevelRides& l) -> const Ride& { return l.constant; });
  if (const int c = column("no-lean"); c >= 0) {
    share("no-lean", [c](const LevelRides& l) -> const Ride& { return l.strategies[static_cast<size_t>(c)]; });
  }
  return missed;
}

std::string strategyTable(const StrategyReport& report) {
  std::string out;
  char line[512];
  char constant[32];
  std::snprintf(constant, sizeof constant, "const %d", static_cast<int>(report.bestSpeed));
  std::snprintf(line, sizeof line, "%-16s %7s %-10s %-10s %-8s", "level", "skilled", "stars", "skilled's", "steady");
  out += line;
  for (const std::string& name : report.strategyNames) {
    std::snprintf(line, sizeof line, " %-8s", name.c_str());
    out += line;
  }
  out.append(" ").append(constant).append("\n");
  Tally skilledT, steadyT, constantT;
  std::vector<Tally> strategyT(report.strategyNames.size());
  for (const LevelRides& l : report.levels) {
    // The dashes stand unless overwritten, so a level without targets or a skilled ride that did
    // not finish still fills its columns.
    char stars[32] = "-", own[32] = "-", time[16] = "-";
    if (l.skilled.hasStars) std::snprintf(stars, sizeof stars, "%.0f/%.0f/%.0f", l.skilled.threeStars, l.skilled.twoStars, l.skilled.oneStar);
    if (finished(l.skilled)) {
      const Stars s = starsFrom(l.skilled.time);
      std::snprintf(own, sizeof own, "%.0f/%.0f/%.0f", s.three, s.two, s.one);
      // The R marks a finish with at least one crash.
      std::snprintf(time, sizeof time, "%.1f%s", l.skilled.time, clean(l.skilled) ? "" : "R");
    }
    std::snprintf(line, sizeof line, "%-16s %7s %-10s %-10s %-8s", l.skilled.level.c_str(), time, stars, own, cell(l.steady).c_str());
    out += line;
    skilledT.add(l.skilled);
    steadyT.add(l.steady);
    // The totals have one slot per strategy name, so the second bound keeps a longer list of rides
    // from writing past them.
    for (size_t s = 0; s < l.strategies.size() && s < strategyT.size(); ++s) {
      std::snprintf(line, sizeof line, " %-8s", cell(l.strategies[s]).c_str());
      out += line;
      strategyT[s].add(l.strategies[s]);
    }
    out.append(" ").append(cell(l.constant)).append("\n");
    constantT.add(l.constant);
  }
  // Uses the same widths as the header and the rows, so a change to one format must be made in all
  // three.
  std::snprintf(line, sizeof line, "%-16s %7s %-10s %-10s %-8s", "clean/fin/3*", skilledT.text().c_str(), "", "", steadyT.text().c_str());
  out += line;
  for (const Tally& t : strategyT) {
    std::snprintf(line, sizeof line, " %-8s", t.text().c_str());
    out += line;
  }
  out.append(" ").append(constantT.text()).append("\n");
  out.append("(C clean finish, Rn finished after n revives, - not finished, * within the level's three-star time; skilled's: the\n"
             " stars the skilled rider's time sets; ")
      .append(constant)
      .append(": of the constant speeds, the one with the most clean finishes)\n");
  return out;
}

}  // namespace brio::levels
