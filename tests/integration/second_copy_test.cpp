// Two copies of the game on one data folder: the second says so in one line, plays on what the
// first has saved, and writes nothing; the first loses nothing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "fixture/files.h"
#include "core/SaveKeys.h"
#include "engine/settings/open_settings.h"

namespace brio {
namespace {

namespace fs = std::filesystem;

pid_t start(const std::vector<std::string>& args, const fs::path& err) {
  pid_t pid = ::fork();
  if (pid == 0) {
    int null = ::open("/dev/null", O_WRONLY);
    int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(null, 1);
    ::dup2(e, 2);
    std::vector<char*> argv;
    std::vector<std::string> all = args;
    all.insert(all.begin(), BRIO_APP);
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  return pid;
}

int storedStarts(const std::string& file) {
  sqlite3* db = nullptr;
  int value = -1;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = 'AlreadyShownCount'", -1, &s, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW) {
      value = sqlite3_column_int(s, 0);
    }
    sqlite3_finalize(s);
  }
  sqlite3_close(db);
  return value;
}

TEST(SecondCopy, SaysSoInOneLineAndWritesNothing) {
  const fs::path dir = fs::temp_directory_path() / ("brio-second-copy-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string data = (dir / "data").string();
  {
    auto store = openSqliteSettings(data);
    SaveKeys::TotalCurrency.write(*store, 500);
    SaveKeys::AlreadyShownCount.write(*store, 7);
  }
  // The first copy stays in its open game (it waits for taps) for the whole test.
  pid_t first = start({"--headless", "--scene", "AirportLevel_1", "--seconds", "86400", "--data-dir", data}, dir / "first.txt");
  // Its level start counts itself (7 to 8); the file is read without the store, whose open would
  // compete for the folder.
  // Polled until it shows; the bound only stops a first copy that never saves.
  for (int i = 0; i < 12000 && storedStarts(data + "/settings.db") != 8; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (storedStarts(data + "/settings.db") != 8) {
    ::kill(first, SIGTERM);
    ::waitpid(first, nullptr, 0);
    FAIL() << "the first copy never saved its level start: " << test::readFile(dir / "first.txt");
  }
  // The second copy starts its level too and taps and presses keys as a player would.
  fs::path script = dir / "keys.txt";
  std::ofstream(script) << "0.5 tap 640 360\n0.6 tap 640 360\n0.7 tap 640 360\n0.8 tap 640 360\n0.9 tap 640 360\n"
                            "1.0 tap 640 360\n1.1 tap 640 360\n1.2 tap 640 360\n1.5 press p\n1.6 release p\n";
  pid_t second = start({"--headless", "--scene", "AirportLevel_1", "--seconds", "3", "--input", script.string(), "--data-dir", data}, dir / "second.txt");
  int status = 0;
  ::waitpid(second, &status, 0);
  ::kill(first, SIGTERM);
  ::waitpid(first, nullptr, 0);

  std::string said = test::readFile(dir / "second.txt");
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << said;
  size_t lines = 0;
  std::istringstream in(said);
  for (std::string line; std::getline(in, line);) {
    if (line.find("nother copy of the game") != std::string::npos) ++lines;
  }
  EXPECT_EQ(lines, 1u) << said;
  auto store = openSqliteSettings(data);
  EXPECT_EQ(store->openNotice(), "");
  EXPECT_EQ(SaveKeys::TotalCurrency.read(*store), 500) << "the second copy wrote to the store";
  // The second copy's own start would have made it 9.
  EXPECT_EQ(SaveKeys::AlreadyShownCount.read(*store), 8);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace brio
