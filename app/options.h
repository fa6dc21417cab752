#pragma once
// The command line of brio-trials.
#include <optional>
#include <string>
#include <vector>

#include "platform/log.h"

namespace brio {

struct Options {
  std::string scene;  // empty: the first scene of the build list
  bool headless = false;
  double seconds = 0;  // 0: until the game quits (headless: a default span)
  int fps = 0;         // 0: the device's rate (headless: 60)
  std::string dataDir;
  std::string inputFile;
  std::string replayFile;  // re-simulate this run headless
  std::string contentDir;  // empty: the checkout's content/
  log::Level logLevel = log::Level::Info;
  double adsFill = 1;  // share of advert loads that find one
  bool showFps = false;  // the frame-rate overlay, also in builds that hide it
  double renderScale = 0;  // the window's 3D scene at this fixed share of its size; 0: adaptive
  std::string untilScene;  // the window closes after the first frame of this scene
  std::string audioWav;  // the sound mixed frame by frame into this wave file instead of a device
  bool help = false;
};

// Either options or one line saying what was wrong.
struct ParsedOptions {
  std::optional<Options> options;
  std::string error;
};

ParsedOptions parseOptions(const std::vector<std::string>& args);
const char* usageText();

}  // namespace brio
