/*
 * Starts the built program as a separate process and judges it only by its exit status, its two
 * output streams and the files it leaves. Each test gets its own temporary directory, which holds
 * the captured output, the program's data and any edited copy of the content, and which is deleted
 * afterwards. In these cases 0 means the run completed, 1 that a scene, its content or the display
 * could not be used, and 2 that the command line or input script was refused. Runs within one test
 * share the data directory, so a later run finds what an earlier one stored.
 */
#include "fixture/files.h"
// Runs the real brio-trials program headlessly as a child process.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The status is the program's exit code, or -1 if it did not exit by itself, so a child killed by
// a signal cannot be mistaken for one of the expected codes 0, 1 and 2.
struct RunResult {
  int status = -1;
  std::string out;
  std::string err;
};

class HeadlessRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep test processes running side by side out of each other's
    // files.
    dir_ = fs::temp_directory_path() / ("brio-run-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids are reused, so a directory left by an interrupted earlier run may have this very
    // name.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the program to its end and returns what it said. The arguments are taken by value because
  // the program's path is put in front of them. Output goes to files instead of pipes, so the
  // parent can simply wait: a child writing a lot cannot block on a full pipe that nobody is
  // reading.
  RunResult run(std::vector<std::string> args) {
    args.insert(args.begin(), BRIO_APP);
    fs::path out = dir_ / "stdout", err = dir_ / "stderr";
    pid_t pid = ::fork();
    if (pid == 0) {
      // Truncating matters when one test calls run several times; otherwise the tail of a longer
      // earlier output would remain after a shorter new one.
      int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      ::dup2(o, 1);
      ::dup2(e, 2);
      // The pointers refer to the strings in args, which must stay unchanged until execv. The list
      // ends with a null pointer, as execv requires. If execv fails, the child leaves through
      // _exit, skipping the exit handlers it inherited from the test program, and the caller sees
      // status 127.
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, brio::test::readFile(out), brio::test::readFile(err)};
  }

  // Only names the directory; the program is left to create it.
  std::string dataDir() const { return (dir_ / "data").string(); }

  fs::path dir_;
};

TEST_F(HeadlessRun, ReportsTheSceneFramesStepsAndEvents) {
  RunResult r = run({"--headless", "--scene", "AirportLevel_1", "--seconds", "2", "--fps", "60", "--data-dir", dataDir()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("scene: AirportLevel_1 (build index 2)"), std::string::npos) << r.out;
  // Two seconds at 60 frames per second make 120 frames, while physics advances at its own 50
  // steps per second and so makes 100.
  EXPECT_NE(r.out.find("frames: 120, physics steps: 100"), std::string::npos) << r.out;
  // The level music and the bike's engine.
  EXPECT_NE(r.out.find("PlayLoopSound x2"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("bike: \"Bike_0(Clone)\""), std::string::npos) << r.out;
  EXPECT_TRUE(fs::exists(dir_ / "data" / "settings.db"));
}

// Each crash and fall on a line of its own, beginning with the word, so that a script can tell a
// clean run from any other.
TEST_F(HeadlessRun, ListsEveryCrashAndFallOnALineOfItsOwn) {
  struct Case {
    const char* script;
    const char* line;  // the report line's start
    const char* by;    // and what threw the rider
  };
  for (Case c : {Case{"0.5 press up\n", "\ncrash at ", ": Obstacle \"Track_1_Hard\"\n"},
                 Case{"0.5 press down\n", "\nfall at ", ": FallDownCollider \"FallDownCollider_BehindTheStart\"\n"}}) {
    SCOPED_TRACE(c.script);
    fs::path script = dir_ / "input.txt";
    std::ofstream(script) << c.script;
    RunResult r = run({"--headless", "--scene", "AirportLevel_1", "--seconds", "12", "--input", script.string(), "--data-dir",
                       dataDir()});
    ASSERT_EQ(r.status, 0) << r.err;
    // The leading newline in the searched text ties the word to the start of a line.
    const size_t at = r.out.find(c.line);
    ASSERT_NE(at, std::string::npos) << r.out;
    const size_t end = r.out.find('\n', at + 1);
    // The length end - at takes in the closing newline, which the expected text also ends with, so
    // the thrower's name must be the last thing on the line. With newlines at 10 and 40, the piece
    // covers characters 11 to 40.
    const std::string line = r.out.substr(at + 1, end - at);
    EXPECT_NE(line.find(" s, x "), std::string::npos) << line;
    EXPECT_NE(line.find(c.by), std::string::npos) << line;
    // The search resumes on the closing newline itself, since that is also the leading newline of
    // a second report on the very next line.
    EXPECT_EQ(r.out.find(c.line, end), std::string::npos) << "one throw in this run: " << r.out;
  }
}

TEST_F(HeadlessRun, BadCommandLinesPrintOneLineAndExitTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus"},          {"--fps", "0"},        {"--fps", "2.5"},     {"--seconds", "abc"},
      {"--seconds", "-1"},  {"--scene"},           {"--scene", ""},      {"--log-level", "loud"},
      {"--data-dir"},       {"--seconds=nan"},     {"stray"},            {"--ads-fill", "1.5"},
      {"--show-fps=yes"},
  };
  // Hostile text: control characters that would move the terminal, and arguments of any length.
  const std::vector<std::vector<std::string>> hostile = {
      {"--fps", "\x1b[2J\x1b[31mred\r"},
      {"--bogus\x07\x1b]0;title\x07"},
      {"--seconds", std::string(100000, '9')},
      {"--data-dir", std::string(5000, 'd')},
      {std::string(3000, '-').append("\x1b")},
  };
  auto all = cases;
  all.insert(all.end(), hostile.begin(), hostile.end());
  for (const auto& args : all) {
    RunResult r = run(args);
    // Both parts are cut to 40 characters so that a failure message does not print 100000 digits.
    std::string shown = args[0].substr(0, 40);
    if (args.size() > 1) shown.append(" ").append(args[1].substr(0, 40));
    EXPECT_EQ(r.status, 2) << shown;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << shown << ": " << r.err;
    EXPECT_TRUE(r.out.empty()) << shown;
    // The one line is short and carries no raw control character.
    EXPECT_LT(r.err.size(), 400u) << shown;
    // Counts the control characters from 1 to 0x1f except the newline, and 0x7f. Bytes above that
    // are not counted, whether char is signed or not.
    EXPECT_EQ(std::count_if(r.err.begin(), r.err.end(), [](char c) { return (c > 0 && c < 0x20 && c != '\n') || c == 0x7f; }), 0)
        << shown << ": " << r.err;
  }
}

TEST_F(HeadlessRun, HelpListsTheDeveloperOverlaySwitchAndTheGameTakesIt) {
  RunResult help = run({"--help"});
  ASSERT_EQ(help.status, 0) << help.err;
  EXPECT_NE(help.out.find("--show-fps"), std::string::npos) << help.out;
  // The build has more than eight scenes, so the overlay hides unless asked for: with the switch
  // the menu keeps two more objects active, the FPSCounter and its label.
  auto activeObjects = [&](std::vector<std::string> extra) {
    std::vector<std::string> args = {"--headless", "--scene", "MainMenu", "--seconds", "1", "--data-dir", dataDir()};
    args.insert(args.end(), extra.begin(), extra.end());
    RunResult r = run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    const size_t at = r.out.find("objects: ");
    const size_t open = r.out.find('(', at);
    // The lambda returns a number, and the ASSERT macros only work in functions returning void, so
    // the failure is recorded by hand and -1 returned.
    if (at == std::string::npos || open == std::string::npos) {
      ADD_FAILURE() << "no object count in the report: " << r.out;
      return -1;
    }
    return std::stoi(r.out.substr(open + 1));
  };
  const int hidden = activeObjects({});
  const int shown = activeObjects({"--show-fps"});
  EXPECT_EQ(shown - hidden, 2) << "the frame-rate overlay stays active with --show-fps";
}

TEST_F(HeadlessRun, RefusesScenesOutsideTheBuildList) {
  // Names must match the build list exactly: the third differs from MainMenu only in case, and the
  // last would lead to a real scene if it were resolved as a path.
  for (const char* name : {"../x", "/etc/passwd", "mainmenu", "AirportLevel_1/../AirportLevel_1"}) {
    RunResult r = run({"--headless", "--scene", name, "--data-dir", dataDir()});
    EXPECT_EQ(r.status, 1) << name;
    EXPECT_NE(r.err.find("is not in the build list"), std::string::npos) << name << ": " << r.err;
  }
}

TEST_F(HeadlessRun, MalformedSceneFailsNamingFileObjectAndField) {
  fs::path content = dir_ / "content";
  // The edit is made in a copy, so the content the other tests read stays as it is.
  fs::copy(BRIO_CONTENT_DIR, content, fs::copy_options::recursive);
  fs::path scene = content / "scenes" / "EndlessRide.json";
  std::string text = brio::test::readFile(scene);
  std::string from = "\"size\": [1400, 4, 40]";
  // Checked first because replace throws when given the position of a text that was not found.
  ASSERT_NE(text.find(from), std::string::npos);
  text.replace(text.find(from), from.size(), "\"size\": \"wide\"");
  std::ofstream(scene) << text;

  RunResult r = run({"--headless", "--scene", "EndlessRide", "--content-dir", content.string(), "--data-dir", dataDir()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("EndlessRide.json"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("object \"FallDownCollider\" (id 8)"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("BoxCollider.size"), std::string::npos) << r.err;
}

TEST_F(HeadlessRun, AFaultyLevelDescriptionFailsNamingFileLineAndProblem) {
  fs::path content = dir_ / "content";
  fs::copy(BRIO_CONTENT_DIR, content, fs::copy_options::recursive);
  fs::path level = content / "levels" / "AirportLevel_1.level";
  std::string text = brio::test::readFile(level);
  const std::string from = "\nkicker 1.6 6.4";
  ASSERT_NE(text.find(from), std::string::npos);
  const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(text.find(from)) + 1, '\n'));
  text.replace(text.find(from), from.size(), "\nloop 1.6 6.4");
  std::ofstream(level) << text;

  RunResult r = run({"--headless", "--scene", "AirportLevel_1", "--content-dir", content.string(), "--data-dir", dataDir()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("AirportLevel_1.level:" + std::to_string(line) + ": unknown word \"loop\""), std::string::npos) << r.err;
}

TEST_F(HeadlessRun, BadInputScriptNamesItsLine) {
  fs::path script = dir_ / "input.txt";
  std::ofstream(script) << "0.5 press right\n1.0 press warp\n";
  RunResult r = run({"--headless", "--input", script.string(), "--data-dir", dataDir()});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("input.txt:2: unknown key \"warp\""), std::string::npos) << r.err;
}

TEST_F(HeadlessRun, InputThatIsNotAScriptFileIsRefused) {
  fs::create_directories(dir_ / "folder");
  fs::path huge = dir_ / "huge.txt";
  {
    std::ofstream out(huge);
    std::string line = "0.5 press right\n";
    // Writes 327681 lines of 16 bytes, just over 5 MiB and so past the 4 MiB limit. Each line is a
    // valid command, which leaves the size as the only reason to refuse the file. The enclosing
    // block closes the stream, so everything is on disk before the program reads it.
    for (size_t written = 0; written <= (5u << 20); written += line.size()) out << line;
  }
  fs::path escaped = dir_ / "escaped.txt";
  // An unknown key holding an escape character and 500 letters: the message must spell the escape
  // out as visible text and, by the length check below, cut the key short.
  std::ofstream(escaped) << "0.5 press \x1b[2J" << std::string(500, 'k') << '\n';
  struct Case {
    std::string path;
    const char* said;
  };
  const Case cases[] = {
      {(dir_ / "folder").string(), "is not a regular file"},
      {"/dev/zero", "is not a regular file"},
      {(dir_ / "absent.txt").string(), "cannot be read"},
      {huge.string(), "is larger than 4 MiB"},
      {escaped.string(), "unknown key \"\\x1b[2Jkkk"},
  };
  for (const Case& c : cases) {
    RunResult r = run({"--headless", "--input", c.path, "--data-dir", dataDir()});
    EXPECT_EQ(r.status, 2) << c.path;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << c.path << ": " << r.err;
    EXPECT_LT(r.err.size(), 400u) << c.path;
  }
}

// Without --headless the program opens its window; SDL's offscreen driver stands in for a display.
// The game opens on the splash, which hands over to the main menu: the run ends on the menu's
// first frame, however long the machine takes to get there.
TEST_F(HeadlessRun, TheWindowedGameRunsTheDefaultSceneAndExitsCleanly) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  // Sanitizer builds: what Mesa's run-time loaded drivers keep would count as a leak of ours.
  ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
  // --seconds only stops a run that never gets there.
  RunResult r = run({"--until-scene", "MainMenu", "--seconds", "120", "--data-dir", dataDir()});
  ::unsetenv("ASAN_OPTIONS");
  ::unsetenv("SDL_VIDEODRIVER");
  EXPECT_EQ(r.status, 0) << r.err;
  // The log goes to standard error, and these two lines show that the splash really came before
  // the menu.
  EXPECT_NE(r.err.find("scene \"Splash\" loaded"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("scene \"MainMenu\" loaded"), std::string::npos) << r.err;
  EXPECT_EQ(r.out.find("frames:"), std::string::npos) << r.out;  // the report is the headless run's
}

TEST_F(HeadlessRun, NoWindowSaysWhyAndPointsToHeadless) {
  ::setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  // The child inherits the driver name from this process, and it is unset again right after the
  // run so that later tests do not start with it.
  RunResult r = run({"--seconds", "1", "--data-dir", dataDir()});
  ::unsetenv("SDL_VIDEODRIVER");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("SDL video could not start"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}

}  // namespace
