// The level tool: rides every level of the build list (or the levels named) with the automatic
// rider and reports on each. Exit status 0 when every level that is built loads and is finished
// (with --strategies: when every strategy target is met), 1 when one is not, 2 for a bad command
// line.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/log.h"
#include "bikes.h"
#include "parallel.h"
#include "report.h"
#include "riders.h"
#include "strategies.h"

namespace {

// Goes to stdout when asked for with --help, and to stderr after the message about a bad option.
// The ranges in this text are written by hand, so a change to kBikes or to the checks in main
// needs one here too.
const char* const kUsage =
    "usage: brio-levels [--json | --strategies | --bikes] [--rider NAME] [--bike N] [--upgrades ETS] [--jobs N]\n"
    "                   [--content DIR] [NAME...]\n"
    "  Rides each level of the build list (or each NAME) headlessly with the automatic rider and\n"
    "  reports: finished or not, the rider's time, crashes and respawns, the longest gap, the steepest\n"
    "  ramp, obstacles and hazards, the course length and the difficulty score.\n"
    "  --json         the report as JSON instead of a table\n"
    "  --strategies   each level ridden by the skilled rider, the steady rider and the simple\n"
    "                 strategies (held keys, throttle let go before lips, no lean, one speed)\n"
    "  --bikes        each level ridden by the skilled rider on every bike\n"
    "  --rider NAME   who rides the plain report: steady (default), skilled, or a strategy column's name\n"
    "  --bike N       the bike of the plain report, 0 to 5 (default 0)\n"
    "  --upgrades ETS the store's engine, tyre and suspension steps of the plain report, each 0 to 4\n"
    "                 (default 000)\n"
    "  --jobs N       levels ridden at once, each in a process of its own (default 4)\n"
    "  --content DIR  the content folder (default: the game's own)\n";

}  // namespace

int main(int argc, char** argv) {
  using namespace brio::levels;
  bool asJson = false, withStrategies = false, withBikes = false;
  // The options act on this one rider as they are read, from left to right; a repeated option
  // overwrites what the earlier one set.
  Rider rider = steady();
  int jobs = 4;
  std::string content = BRIO_CONTENT_DIR;
  std::vector<std::string> names;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (arg == "--json") {
      asJson = true;
    } else if (arg == "--strategies") {
      withStrategies = true;
    } else if (arg == "--bikes") {
      withBikes = true;
    } else if (arg == "--rider") {
      // A missing value becomes an empty string, so it goes through the same check as a wrong one.
      // --bike, --upgrades and --jobs do the same.
      const std::string name = i + 1 < argc ? argv[++i] : "";
      const std::optional<Rider> found = riderNamed(name);
      if (!found) {
        std::fprintf(stderr, "brio-levels: --rider needs a rider's name, not \"%s\"\n%s", name.c_str(), kUsage);
        return 2;
      }
      // A named rider brings a bike and upgrade steps of its own. Those chosen so far are copied
      // over them, so "--bike 3 --rider skilled" and "--rider skilled --bike 3" give the same
      // ride.
      Rider chosen = *found;
      chosen.bike = rider.bike;
      chosen.engine = rider.engine;
      chosen.tyres = rider.tyres;
      chosen.suspension = rider.suspension;
      rider = chosen;
    } else if (arg == "--bike") {
      const std::string n = i + 1 < argc ? argv[++i] : "";
      // The length is tested first, so n[0] is read from a string of exactly one character. With
      // six bikes '5' is the last digit let through, and "12" fails on its length.
      if (n.size() != 1 || n[0] < '0' || n[0] >= '0' + kBikes) {
        std::fprintf(stderr, "brio-levels: --bike needs a number from 0 to %d\n%s", kBikes - 1, kUsage);
        return 2;
      }
      rider.bike = n[0] - '0';
    } else if (arg == "--upgrades") {
      const std::string n = i + 1 < argc ? argv[++i] : "";
      // Exactly three digits, one for each part: "120" is engine 1, tyres 2, suspension 0.
      if (n.size() != 3 || n.find_first_not_of("01234") != std::string::npos) {
        std::fprintf(stderr, "brio-levels: --upgrades needs three steps from 0 to 4, engine, tyres and suspension\n%s", kUsage);
        return 2;
      }
      rider.engine = n[0] - '0';
      rider.tyres = n[1] - '0';
      rider.suspension = n[2] - '0';
    } else if (arg == "--content") {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "brio-levels: --content needs a folder\n%s", kUsage);
        return 2;
      }
      content = argv[++i];
    } else if (arg == "--jobs") {
      const std::string n = i + 1 < argc ? argv[++i] : "";
      // One or two characters keep the number below 100; other lengths become 0 and are refused by
      // the range test. atoi stops at the first character that is not a digit and reads "4x" as 4,
      // so the digit test after it is needed as well.
      jobs = n.size() == 1 || n.size() == 2 ? std::atoi(n.c_str()) : 0;
      if (jobs < 1 || n.find_first_not_of("0123456789") != std::string::npos) {
        std::fprintf(stderr, "brio-levels: --jobs needs a number from 1 to 99\n%s", kUsage);
        return 2;
      }
    } else if (!arg.empty() && arg[0] == '-') {
      // This branch has to stay behind the known options, since it takes whatever else begins with
      // a dash. What is left after it is a level name.
      std::fprintf(stderr, "brio-levels: unknown option %s\n%s", arg.c_str(), kUsage);
      return 2;
    } else {
      names.push_back(arg);
    }
  }
  // The build list is read after the whole command line, so --content counts wherever it stands.
  // Names given by hand are ridden as they are and in their order, without the filter of levelsOf.
  if (names.empty()) {
    const std::vector<std::string> list = buildListOf(content);
    if (list.empty()) {
      std::fprintf(stderr, "brio-levels: the build list of %s is empty or unreadable\n", content.c_str());
      return 1;
    }
    names = levelsOf(list);
  }
  // The game's own lines would bury the report; the loader's errors are in it.
  brio::log::setLevel(brio::log::Level::Off);
  // The flags add up as 0 or 1: --json with --bikes makes 2 and is refused, while none at all
  // makes 0 and leads to the plain table.
  if (withStrategies + withBikes + asJson > 1) {
    std::fprintf(stderr, "brio-levels: --json, --strategies and --bikes are each a report of their own\n%s", kUsage);
    return 2;
  }
  if (withStrategies) {
    // The jobs are made from the names alone, so --rider, --bike and --upgrades have no effect on
    // this report, nor on the bike report below.
    const StrategyReport report = gather(names, rideAll(content, strategyJobs(names), jobs));
    std::fputs(strategyTable(report).c_str(), stdout);
    const std::vector<std::string> missed = targetsMissed(report);
    std::puts(missed.empty() ? "every strategy target met" : "strategy targets missed:");
    for (const std::string& m : missed) std::printf("  %s\n", m.c_str());
    return missed.empty() ? 0 : 1;
  }
  if (withBikes) {
    std::fputs(bikeTable(names, rideAll(content, bikeJobs(names), jobs)).c_str(), stdout);
    return 0;
  }
  std::vector<Job> all;
  // Only the plain report and its JSON form use the rider put together from the options; each
  // level gets a copy of it.
  for (const std::string& name : names) all.push_back({name, rider});
  const std::vector<Ride> rides = rideAll(content, all, jobs);
  std::fputs((asJson ? json(rides) : table(rides)).c_str(), stdout);
  return allFinished(rides) ? 0 : 1;
}
