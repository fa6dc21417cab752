// The level tool: rides every level of the build list (or the levels named) with the automatic
// rider and reports on each. Exit status 0 when every level that is built loads and is finished,
// 1 when one is not, 2 for a bad command line.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/log.h"
#include "parallel.h"
#include "report.h"

namespace {

const char* const kUsage =
    "usage: brio-levels [--json] [--jobs N] [--timeout S] [--content DIR] [NAME...]\n"
    "  Rides each level of the build list (or each NAME) headlessly with the automatic rider and\n"
    "  reports: finished or not, the rider's time, crashes and respawns, the longest gap, the steepest\n"
    "  ramp, obstacles and hazards, the course length and the difficulty score.\n"
    "  --json         the report as JSON instead of a table\n"
    "  --jobs N       levels ridden at once, each in a process of its own (default 4)\n"
    "  --timeout S    seconds a level's process may take before it is stopped and reported as\n"
    "                 timed out (default 300)\n"
    "  --content DIR  the content folder (default: the game's own)\n";

}  // namespace

int main(int argc, char** argv) {
  using namespace brio::levels;
  bool asJson = false;
  int jobs = 4;
  int seconds = kSecondsEach;
  std::string content = BRIO_CONTENT_DIR;
  std::vector<std::string> names;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (arg == "--json") {
      asJson = true;
    } else if (arg == "--content") {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "brio-levels: --content needs a folder\n%s", kUsage);
        return 2;
      }
      content = argv[++i];
    } else if (arg == "--jobs") {
      const std::string n = i + 1 < argc ? argv[++i] : "";
      jobs = n.size() == 1 || n.size() == 2 ? std::atoi(n.c_str()) : 0;
      if (jobs < 1 || n.find_first_not_of("0123456789") != std::string::npos) {
        std::fprintf(stderr, "brio-levels: --jobs needs a number from 1 to 99\n%s", kUsage);
        return 2;
      }
    } else if (arg == "--timeout") {
      const std::string n = i + 1 < argc ? argv[++i] : "";
      seconds = !n.empty() && n.size() <= 5 && n.find_first_not_of("0123456789") == std::string::npos ? std::atoi(n.c_str()) : 0;
      if (seconds < 1) {
        std::fprintf(stderr, "brio-levels: --timeout needs a number of seconds from 1 to 99999\n%s", kUsage);
        return 2;
      }
    } else if (!arg.empty() && arg[0] == '-') {
      std::fprintf(stderr, "brio-levels: unknown option %s\n%s", arg.c_str(), kUsage);
      return 2;
    } else {
      names.push_back(arg);
    }
  }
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
  const std::vector<Ride> rides = rideAll(content, names, jobs, seconds);
  std::fputs((asJson ? json(rides) : table(rides)).c_str(), stdout);
  return allFinished(rides) ? 0 : 1;
}
