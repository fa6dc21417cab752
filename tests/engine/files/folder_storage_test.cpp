// The game's files in the data folder: whole files back as written, names that could leave the
// folder refused, and a write that fails or is killed halfway leaves the old file as it was.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/files/folder_storage.h"
#include "fixture/files.h"

namespace brio {
namespace {

namespace fs = std::filesystem;

// Each test works in a directory of its own, made fresh before it and deleted after it.
// FolderStorage writes and reads by relative name, and the result is then looked at again from
// outside, through std::filesystem or test::readFile, so a storage that merely agrees with itself
// does not pass. MemoryStorage is run through the same name checks as the folder. The last test
// forks a writer and kills it, then judges what is left on the disk.
class Folder : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep runs that overlap from sharing a directory.
    dir = fs::temp_directory_path() / ("brio-files-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(Folder, WritesWholeFilesInFoldersItMakesAndReadsThemBack) {
  FolderStorage files(dir.string());
  std::string error, bytes;
  // The length is given because the second byte is a NUL, at which a plain C string would end
  // after "a".
  std::string binary("a\0b\xff", 4);
  ASSERT_TRUE(files.write("replays/One.best", binary, error)) << error;
  // Written over the first: the result must be 8 bytes, where appending would leave 12.
  ASSERT_TRUE(files.write("replays/One.best", binary + binary, error)) << error;
  EXPECT_TRUE(files.exists("replays/One.best"));
  ASSERT_TRUE(files.read("replays/One.best", bytes, error)) << error;
  EXPECT_EQ(bytes, binary + binary);
  EXPECT_EQ(test::readFile((dir / "replays" / "One.best").string()), binary + binary);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "replays"), fs::directory_iterator()), 1) << "no temporary file left";
  EXPECT_FALSE(files.read("replays/Two.best", bytes, error));
  EXPECT_NE(error.find((dir / "replays" / "Two.best").string() + ": no such file"), std::string::npos) << error;
}

TEST_F(Folder, RefusesNamesThatAreNotPlain) {
  FolderStorage folder(dir.string());
  MemoryStorage memory;
  // Both kinds of storage must refuse the same names, so code tried on one behaves alike on the
  // other.
  for (Storage* files : {static_cast<Storage*>(&folder), static_cast<Storage*>(&memory)}) {
    for (const char* name : {"", "/etc/passwd", "../brio-escaped", "replays/../../x", "a//b", ".", "a/..", "a/", "x y", "x\\y", "caf\xc3\xa9"}) {
      std::string error, bytes;
      EXPECT_FALSE(files->write(name, "x", error)) << name;
      EXPECT_NE(error.find("is not a plain file name"), std::string::npos) << name << ": " << error;
      EXPECT_FALSE(files->read(name, bytes, error)) << name;
      EXPECT_FALSE(files->exists(name)) << name;
    }
  }
  EXPECT_FALSE(fs::exists(dir.parent_path() / "brio-escaped"));
}

TEST_F(Folder, AWriteThatFailsLeavesTheOldFile) {
  FolderStorage files(dir.string());
  std::string error;
  ASSERT_TRUE(files.write("r/a", "old", error));
  // Its temporary file cannot be made.
  fs::create_directories(dir / "r" / "a.partial");
  // A directory already sits at the temporary file's name, so opening that name for writing fails
  // before "r/a" is touched.
  EXPECT_FALSE(files.write("r/a", "new", error));
  EXPECT_NE(error.find("a.partial"), std::string::npos) << error;
  EXPECT_EQ(test::readFile((dir / "r" / "a").string()), "old");
  // Its folder cannot be made.
  std::ofstream(dir / "plain") << "a file";
  EXPECT_FALSE(files.write("plain/b", "x", error));
  EXPECT_FALSE(error.empty());
}

TEST_F(Folder, AWriterKilledAtAnyMomentLeavesTheOldFileOrTheNewOneWhole) {
  // One letter per megabyte, so a cut-off or mixed file equals neither string.
  const std::string a(1 << 20, 'a'), b(1 << 20, 'b');
  {
    FolderStorage files(dir.string());
    std::string error;
    ASSERT_TRUE(files.write("r/big", a, error));
  }
  for (int round = 0; round < 12; ++round) {
    pid_t pid = ::fork();
    if (pid == 0) {
      FolderStorage files(dir.string());
      std::string error;
      // The child never leaves this loop, so it cannot go on into the parent's checks or TearDown.
      for (int i = 0;; ++i) files.write("r/big", i % 2 ? a : b, error);
    }
    // The delay is 3 + (7 * round) % 23 ms: 3 for round 0, 24 for round 3, 8 for round 4, so the
    // kills land at scattered moments of a write.
    std::this_thread::sleep_for(std::chrono::milliseconds(3 + 7 * round % 23));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    // Read after waitpid has reaped the child, so no writer is still at work on the file.
    const std::string now = test::readFile((dir / "r" / "big").string());
    EXPECT_TRUE(now == a || now == b) << "round " << round << ": " << now.size() << " bytes";
  }
}

}  // namespace
}  // namespace brio
