// The game's files in the data folder: whole files back as written, names that could leave the
// folder refused, and a write that fails or is killed halfway leaves the old file as it was.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/files/file_io.h"
#include "engine/files/folder_storage.h"
#include "fixture/files.h"

namespace brio {
namespace {

namespace fs = std::filesystem;

// Each test gets its own folder under the system's temporary directory, named from the process id
// and the test's name, so test processes running side by side do not share files. SetUp only
// clears that path and never creates it: a test that writes through FolderStorage first relies on
// the storage to make the folder, and one that plants files first has to create the directories
// itself.
class Folder : public ::testing::Test {
 protected:
  void SetUp() override {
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
  // The length is given because a string built from the literal alone would stop at the zero byte;
  // all four bytes, zero and 0xFF included, have to come back.
  std::string binary("a\0b\xff", 4);
  ASSERT_TRUE(files.write("replays/One.best", binary, error)) << error;
  // The second write is longer than the first, so the result tells replacing from appending: 8
  // bytes if the file was replaced, 12 if the new bytes were added to the old.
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
  // Both storages are held to the same name rule, so code run against the one in memory cannot get
  // by with a name the folder would refuse.
  for (Storage* files : {static_cast<Storage*>(&folder), static_cast<Storage*>(&memory)}) {
    // The rule looks at the name itself, not at where it leads: "a/.." would stay inside the
    // folder and is still refused.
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
  // A folder stands at the final name: the rename over it fails.
  ASSERT_TRUE(files.write("r/b", "old", error));
  fs::remove(dir / "r" / "b");
  // The folder at the final name holds another one, so it is not empty and cannot be replaced like
  // an empty folder.
  fs::create_directories(dir / "r" / "b" / "inside");
  EXPECT_FALSE(files.write("r/b", "new", error));
  EXPECT_NE(error.find((dir / "r" / "b").string()), std::string::npos) << error;
  // The two entries are the file a and the folder b; the iterator does not descend, so "inside" is
  // not counted.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "r"), fs::directory_iterator()), 2) << "no temporary file left";
  EXPECT_EQ(test::readFile((dir / "r" / "a").string()), "old");
  // Its folder cannot be made.
  std::ofstream(dir / "plain") << "a file";
  EXPECT_FALSE(files.write("plain/b", "x", error));
  EXPECT_FALSE(error.empty());
}

// What a hostile folder holds: links planted where the game writes. No write goes through one.
TEST_F(Folder, AWriteNeverFollowsASymlink) {
  const fs::path victim = dir / "victim.txt";
  struct Case {
    const char* what;
    const char* name;    // the write
    const char* link;    // where the link is planted
    const char* target;  // relative to dir
  };
  for (const Case& c : {Case{"at the old temporary name", "replays/A.last", "replays/A.last.partial", "victim.txt"},
                        Case{"at the final name", "replays/A.last", "replays/A.last", "victim.txt"},
                        Case{"as a folder on the way", "replays/A.last", "replays", "elsewhere"}}) {
    SCOPED_TRACE(c.what);
    // Every case starts from an empty folder, since creating a symlink throws if the link of the
    // case before still stands there.
    fs::remove_all(dir);
    fs::create_directories(dir / "elsewhere");
    std::ofstream(victim) << "keep me";
    fs::create_directories((dir / c.link).parent_path());
    fs::create_symlink(dir / c.target, dir / c.link);
    FolderStorage files(dir.string());
    std::string error;
    // Either outcome is accepted, a refusal or a write that replaces the link; what must hold in
    // both is that the victim keeps its text and "elsewhere" stays empty.
    const bool written = files.write(c.name, "replay bytes", error);
    EXPECT_EQ(test::readFile(victim.string()), "keep me");
    EXPECT_TRUE(fs::is_empty(dir / "elsewhere"));
    if (written) {
      EXPECT_FALSE(fs::is_symlink(dir / c.name)) << "the link itself is replaced";
      EXPECT_EQ(test::readFile((dir / c.name).string()), "replay bytes");
    } else {
      EXPECT_NE(error.find("is a symlink"), std::string::npos) << error;
    }
  }
}

TEST_F(Folder, AnotherProcesssTemporaryFileIsLeftAlone) {
  FolderStorage files(dir.string());
  std::string error;
  fs::create_directories(dir / "r");
  // Written by another copy halfway through its own write.
  std::ofstream(dir / "r" / "a.partial") << "theirs";
  ASSERT_TRUE(files.write("r/a", "mine", error)) << error;
  EXPECT_EQ(test::readFile((dir / "r" / "a.partial").string()), "theirs");
  EXPECT_EQ(test::readFile((dir / "r" / "a").string()), "mine");
}

TEST_F(Folder, ACopyThatDoesNotOwnTheFolderReadsButWritesNothing) {
  {
    // The owner is gone before the second storage is made, so the refusals below come from the
    // Writes::Refused argument and not from a rival still alive.
    FolderStorage owner(dir.string());
    std::string error;
    ASSERT_TRUE(owner.write("replays/A.best", "first", error));
  }
  FolderStorage second(dir.string(), FolderStorage::Writes::Refused);
  std::string error, bytes;
  ASSERT_TRUE(second.read("replays/A.best", bytes, error)) << error;
  EXPECT_EQ(bytes, "first");
  EXPECT_FALSE(second.write("replays/A.best", "second", error));
  EXPECT_NE(error.find("belongs to the copy of the game started first"), std::string::npos) << error;
  // A name not yet in the folder is refused as well, not just the overwriting of an existing file.
  EXPECT_FALSE(second.write("replays/B.last", "second", error));
  EXPECT_EQ(test::readFile((dir / "replays" / "A.best").string()), "first");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "replays"), fs::directory_iterator()), 1);
}

// Whatever stands at a replay's name, the read takes only a regular file under the cap, at once.
TEST_F(Folder, AReadTakesOnlyARegularFileUnderItsCap) {
  fs::create_directories(dir / "replays");
  // Opening a pipe for reading normally waits for a writer, and none ever comes here, so a
  // careless read would hang the test; /dev/zero would instead deliver bytes without end.
  ASSERT_EQ(::mkfifo((dir / "replays" / "Pipe.best").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", dir / "replays" / "Zero.best");
  fs::create_directories(dir / "replays" / "Folder.best");
  auto sized = [&](const char* name, uintmax_t size) {
    std::ofstream(dir / "replays" / name).close();
    // Resizing gives the file its length without writing the content out.
    fs::resize_file(dir / "replays" / name, size);
  };
  sized("Huge.best", files::kLargestReplay + 1);
  // The cap is inclusive: exactly kLargestReplay bytes are read, one more is refused.
  sized("Edge.best", files::kLargestReplay);
  FolderStorage files(dir.string());
  struct Case {
    const char* name;
    const char* why;
  };
  for (const Case& c : {Case{"replays/Pipe.best", "a pipe, not a regular file"}, Case{"replays/Zero.best", "a device, not a regular file"},
                        Case{"replays/Folder.best", "a folder, not a regular file"},
                        Case{"replays/Huge.best", "is larger than 16 MiB"}}) {
    std::string bytes, error;
    EXPECT_FALSE(files.read(c.name, bytes, error)) << c.name;
    EXPECT_NE(error.find((dir / c.name).string() + ": "), std::string::npos) << error;
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
    EXPECT_TRUE(bytes.empty());
  }
  std::string bytes, error;
  ASSERT_TRUE(files.read("replays/Edge.best", bytes, error)) << error;
  EXPECT_EQ(bytes.size(), files::kLargestReplay);
}

TEST_F(Folder, AWriterKilledAtAnyMomentLeavesTheOldFileOrTheNewOneWhole) {
  // Each version is 1 MiB of a single letter, so a cut or mixed file equals neither.
  const std::string a(1 << 20, 'a'), b(1 << 20, 'b');
  {
    FolderStorage files(dir.string());
    std::string error;
    // A complete file exists before the first round, so a child killed before finishing any write
    // still leaves something whole to compare.
    ASSERT_TRUE(files.write("r/big", a, error));
  }
  for (int round = 0; round < 12; ++round) {
    pid_t pid = ::fork();
    if (pid == 0) {
      FolderStorage files(dir.string());
      std::string error;
      // The child writes b first, then a, in turn, and never leaves this loop; only the kill ends
      // it, so it cannot run on into the rest of the test program.
      for (int i = 0;; ++i) files.write("r/big", i % 2 ? a : b, error);
    }
    // The product is taken modulo 23 before 3 is added, which spreads the kills over twelve
    // different delays from 3 to 24 ms: round 1 waits 10, round 3 waits 24, round 4 waits 8.
    std::this_thread::sleep_for(std::chrono::milliseconds(3 + 7 * round % 23));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    // The child has been waited for by now, so nothing is writing while the file is read.
    const std::string now = test::readFile((dir / "r" / "big").string());
    EXPECT_TRUE(now == a || now == b) << "round " << round << ": " << now.size() << " bytes";
  }
}

}  // namespace
}  // namespace brio
