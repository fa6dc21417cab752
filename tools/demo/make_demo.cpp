// Rides each named level with the automatic rider and writes its demonstration run, which "show
// me how" plays when the player has no best run of their own:
//   build/release/tests/make_demo content/demos AirportLevel_1 ...
#include <cstdio>
#include <fstream>
#include <string>

#include "fixture/demo_run.h"
#include "replay/ReplayFile.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: make_demo OUTPUT_DIR LEVEL...\n");
    return 2;
  }
  int failed = 0;
  for (int i = 2; i < argc; ++i) {
    const std::string level = argv[i];
    std::optional<brio::Replay> run = brio::test::demonstrationRun(level);
    if (!run) {
      std::fprintf(stderr, "make_demo: the automatic rider did not finish %s\n", level.c_str());
      ++failed;
      continue;
    }
    const std::string path = std::string(argv[1]) + "/" + level + ".replay";
    std::ofstream out(path, std::ios::binary);
    out << brio::encodeReplay(*run);
    if (!out) {
      std::fprintf(stderr, "make_demo: cannot write %s\n", path.c_str());
      ++failed;
      continue;
    }
    std::printf("%s: finished in %.2f s, %zu frames, %zu poses\n", path.c_str(), static_cast<double>(run->run.finishTime),
                run->run.inputs.size(), run->run.poses.size());
  }
  return failed == 0 ? 0 : 1;
}
