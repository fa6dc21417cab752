// Which audio the real program gets: without a sound device it says so once and plays on
// silently; headless runs use the recorder and never look for a device.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "fixture/child_process.h"

namespace {

namespace fs = std::filesystem;

size_t occurrences(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(AudioBackend, WithoutASoundDeviceTheGameSaysSoOnceAndRunsSilently) {
  const fs::path data = fs::temp_directory_path() / ("brio-audio-run-" + std::to_string(::getpid()));
  const std::string line = "audio: no sound device could be opened; the game runs silently";
  struct Case {
    const char* name;
    std::vector<std::string> args;
    size_t lines;
    const char* ranOn;  // what the run prints once its scene plays
    std::vector<std::string> env;
  };
  // Window runs use SDL's offscreen driver; in sanitizer builds what Mesa's run-time loaded drivers
  // keep would count as a leak of ours.
  const Case cases[] = {
      {"window run, no device", {BRIO_APP, "--seconds", "0.2", "--data-dir", data.string()}, 1, "loaded",
       {"ALSOFT_DRIVERS=nosuchdriver", "SDL_VIDEODRIVER=offscreen", "ASAN_OPTIONS=detect_leaks=0"}},
      {"headless run", {BRIO_APP, "--headless", "--seconds", "0.2", "--data-dir", data.string()}, 0, "frames: 12",
       {"ALSOFT_DRIVERS=nosuchdriver"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    brio::test::ChildResult r = brio::test::runChild(c.args, c.env);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(occurrences(r.err, line), c.lines) << r.err;
    EXPECT_NE((r.out + r.err).find(c.ranOn), std::string::npos) << "the run went on to its end\n" << r.out << r.err;
  }
  fs::remove_all(data);
}

}  // namespace
