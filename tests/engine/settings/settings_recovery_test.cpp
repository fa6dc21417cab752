// The SQLite store facing damaged files, unwritable folders and failing writes.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>

#include "engine/settings/open_settings.h"
#include "platform/log.h"
#include "platform/settings.h"
#include "settings_temp_dir.h"

namespace brio {
namespace {
using test::exists;
using test::readFile;
using test::writeFile;

// Enough rows that the file runs to several pages: the values alone come to 10,690 bytes, at 34 to
// 36 bytes for each text. The damage helpers need a middle to spoil that lies well behind the
// header.
constexpr int kTracks = 300;

std::string trackText(int n) { return "best line through track " + std::to_string(n) + " ........"; }

// Deterministic bytes that are no SQLite structure.
std::string junk(size_t size, uint32_t seed) {
  std::string bytes(size, '\0');
  for (char& c : bytes) {
    // Unsigned arithmetic wraps at 32 bits by definition, so the same size and seed give the same
    // bytes on any machine. The journal test relies on this when it calls junk(5000, 3) a second
    // time to know what to expect.
    seed = seed * 1664525u + 1013904223u;
    // The top byte is taken because the low bits of such a generator repeat quickly; the lowest
    // one merely alternates. With seed 1 the first byte is 60, '<', where an SQLite file must
    // begin with 'S'.
    c = static_cast<char>(seed >> 24);
  }
  return bytes;
}

class SettingsRecoveryTest : public ::testing::Test {
 protected:
  // Two sessions: the first saves the tracks and progress 1, the second moves progress on to 2;
  // its clean close leaves a last good copy with progress 2.
  void seed() {
    {
      // The inner braces end the first session: the store has to be gone before the same folder is
      // opened again.
      auto store = openSqliteSettings(dir_.path());
      for (int n = 0; n < kTracks; ++n) store->setText("track." + std::to_string(n), trackText(n));
      store->setInt("progress", 1);
    }
    auto store = openSqliteSettings(dir_.path());
    // A failed ASSERT returns from seed() alone, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    ASSERT_EQ(store->openNotice(), "");
    // Reading 2 later proves the newest copy came back: 1 would mean a copy from the first
    // session, 0 the default of a missing key.
    store->setInt("progress", 2);
  }

  // The tests derive the neighbours' names from this path by adding "-wal" or ".damaged-N".
  std::string db() const { return dir_.file("settings.db"); }
  std::string lastGood() const { return dir_.file("settings.last-good.db"); }

  // GoogleTest builds a new fixture for each test and each parameter, so no damage carries over
  // from one case to the next.
  test::TempDir dir_;
};

// The length stays the same and the header goes with the rest, so the contents alone give the
// damage away.
void garbage(const std::string& path) { writeFile(path, junk(readFile(path).size(), 1)); }

void truncateToHalf(const std::string& path) {
  // The header at the start survives, while the pages it counts on behind the midpoint are gone.
  std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
}

// Junk over one whole page in the middle of an otherwise sound file.
void corruptMiddlePage(const std::string& path) {
  std::string bytes = readFile(path);
  // SQLite keeps its page size big-endian at offset 16: bytes 0x10 0x00 give 4096. Without the
  // unsigned casts a byte of 0x80 or more would turn negative and spoil the sum.
  size_t pageSize = (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
  // Whole pages, rounded down and counted from 0: a file of 9 pages of 4096 bytes gives page 4, at
  // offset 16384. From two pages up this leaves page 0, with the header, alone.
  size_t page = bytes.size() / pageSize / 2;
  bytes.replace(page * pageSize, pageSize, junk(pageSize, 7));
  writeFile(path, bytes);
}

// Damage that leaves the file's structure sound: a value no store writes, or rows gone.
void changeRows(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  // The connection is closed before the test reads the file's bytes, so that the change is in
  // them.
  sqlite3_close(db);
}
// The row keeps the kind the store gave it, so kind and value no longer agree.
void textInAnInt(const std::string& path) { changeRows(path, "UPDATE settings SET value = 'lots' WHERE key = 'progress'"); }
// SQLite holds this largest signed 64-bit value without loss, but an int of 32 bits ends at
// 2147483647.
void intBeyond32Bits(const std::string& path) {
  changeRows(path, "UPDATE settings SET value = 9223372036854775807 WHERE key = 'progress'");
}
void floatOfNoBits(const std::string& path) { changeRows(path, "UPDATE settings SET kind = 'float', value = -1 WHERE key = 'progress'"); }
// An empty table is still a valid database, so SQLite itself has nothing to report here.
void everyRowDeleted(const std::string& path) { changeRows(path, "DELETE FROM settings"); }
// One row of 300 is missing. The test reads this same key back to show that the copy, not the
// damaged file, is in use.
void oneRowDeleted(const std::string& path) { changeRows(path, "DELETE FROM settings WHERE key = 'track.150'"); }

// The state of the copy when the damaged file is opened. Sound is the one state from which the
// settings can come back; the other two must end in an empty store.
enum class LastGood { Sound, Missing, Damaged };

struct DamageCase {
  // Becomes the last part of the test's name, so it must be unique in the list and made of letters
  // and digits.
  const char* name;
  void (*damage)(const std::string&);
  LastGood lastGood;
};

// GoogleTest finds this by argument type; without it a failing case would be shown as raw bytes.
void PrintTo(const DamageCase& damage, std::ostream* out) { *out << damage.name; }

class DamagedFileTest : public SettingsRecoveryTest,
                        public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedFileTest, IsMovedAsideAndTheLastGoodCopyRestored) {
  ASSERT_NO_FATAL_FAILURE(seed());
  GetParam().damage(db());
  // Read before the open, which moves the file away and puts another in its place.
  const std::string damagedBytes = readFile(db());
  if (GetParam().lastGood == LastGood::Missing) std::filesystem::remove(lastGood());
  // The copy can be spoiled only after seed(), because it is the clean close there that leaves it.
  if (GetParam().lastGood == LastGood::Damaged) garbage(lastGood());
  const bool restorable = GetParam().lastGood == LastGood::Sound;

  {
    log::Capture capture;
    auto store = openSqliteSettings(dir_.path());
    EXPECT_TRUE(capture.contains(db())) << capture.text();
    const std::string aside = db() + ".damaged-1";
    EXPECT_NE(store->openNotice().find(aside), std::string::npos) << store->openNotice();
    // Compared inside EXPECT_TRUE so that a failure does not print two binary files.
    EXPECT_TRUE(readFile(aside) == damagedBytes) << "the damaged file must be kept as it was";
    if (restorable) {
      EXPECT_EQ(store->getInt("progress", 0), 2);
      EXPECT_EQ(store->getText("track.150", ""), trackText(150));
    } else {
      EXPECT_FALSE(store->hasKey("progress"));
    }
    if (GetParam().lastGood == LastGood::Damaged) {
      // The bad copy is moved aside as well, with a number of its own counted from its own name.
      EXPECT_TRUE(exists(lastGood() + ".damaged-1"));
    }
    // Saved through the recovered store and closed at the brace, so the next open shows whether
    // the new file really keeps data.
    store->setInt("after", 3);
  }

  // The second start must be an ordinary one, with no notice and no log line: the recovery is
  // finished, not repeated.
  log::Capture capture;
  auto store = openSqliteSettings(dir_.path());
  EXPECT_EQ(store->openNotice(), "");
  EXPECT_EQ(capture.text(), "");
  EXPECT_EQ(store->getInt("after", 0), 3);
  EXPECT_EQ(store->getInt("progress", 0), restorable ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedFileTest,
    ::testing::Values(DamageCase{"Garbage", garbage, LastGood::Sound},
                      DamageCase{"Truncated", truncateToHalf, LastGood::Sound},
                      DamageCase{"CorruptedPage", corruptMiddlePage, LastGood::Sound},
                      DamageCase{"CorruptedPageNoCopy", corruptMiddlePage, LastGood::Missing},
                      DamageCase{"TruncatedDamagedCopy", truncateToHalf, LastGood::Damaged},
                      DamageCase{"TextInAnInt", textInAnInt, LastGood::Sound},
                      DamageCase{"IntBeyond32Bits", intBeyond32Bits, LastGood::Sound},
                      DamageCase{"FloatOfNoBits", floatOfNoBits, LastGood::Sound},
                      DamageCase{"EveryRowDeleted", everyRowDeleted, LastGood::Sound},
                      DamageCase{"OneRowDeleted", oneRowDeleted, LastGood::Sound}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST_F(SettingsRecoveryTest, EarlierDamagedFilesAndTheJournalAreKept) {
  ASSERT_NO_FATAL_FAILURE(seed());
  // Number 1 is taken, so the next damaged file has to become number 2 instead of overwriting it.
  writeFile(db() + ".damaged-1", "from an earlier accident");
  garbage(db());
  writeFile(db() + "-wal", junk(5000, 3));

  log::Capture capture;
  auto store = openSqliteSettings(dir_.path());
  EXPECT_EQ(readFile(db() + ".damaged-1"), "from an earlier accident");
  // The suffix comes after the number, which gives the name SQLite would look for beside
  // settings.db.damaged-2.
  EXPECT_TRUE(readFile(db() + ".damaged-2-wal") == junk(5000, 3)) << "the journal must go with it";
  EXPECT_NE(store->openNotice().find(db() + ".damaged-2"), std::string::npos);
  EXPECT_EQ(store->getInt("progress", 0), 2);
}

// Twenty accidents leave the newest five damaged copies, numbered on from the highest.
TEST_F(SettingsRecoveryTest, OnlyTheNewestDamagedCopiesAreKept) {
  ASSERT_NO_FATAL_FAILURE(seed());
  for (int accident = 1; accident <= 20; ++accident) {
    // Each round spoils the file that the round before restored; the store closes at the end of
    // the body, before the next damage.
    garbage(db());
    writeFile(db() + "-wal", junk(100, accident));
    auto store = openSqliteSettings(dir_.path());
    ASSERT_NE(store->openNotice().find(db() + ".damaged-" + std::to_string(accident)), std::string::npos)
        << accident << ": " << store->openNotice();
  }
  for (int n = 1; n <= 20; ++n) {
    // Of 20 files the newest 5 stay, numbers 16 to 20, and their journals must come and go with
    // them.
    const bool kept = n > 15;
    EXPECT_EQ(exists(db() + ".damaged-" + std::to_string(n)), kept) << n;
    EXPECT_EQ(exists(db() + ".damaged-" + std::to_string(n) + "-wal"), kept) << n;
  }
  EXPECT_EQ(openSqliteSettings(dir_.path())->getInt("progress", 0), 2) << "the last good copy survived them all";
}

TEST_F(SettingsRecoveryTest, MissingFileIsRestoredFromTheLastGoodCopy) {
  ASSERT_NO_FATAL_FAILURE(seed());
  std::filesystem::remove(db());

  log::Capture capture;
  auto store = openSqliteSettings(dir_.path());
  // A missing file with a copy beside it is reported, whereas a start in an empty folder is
  // silent.
  EXPECT_NE(store->openNotice(), "");
  EXPECT_TRUE(capture.contains(db())) << capture.text();
  EXPECT_EQ(store->getInt("progress", 0), 2);
  EXPECT_EQ(store->getText("track.7", ""), trackText(7));
}

// The store that comes back must still work, in memory, and say progress is not being saved.
void expectMemoryFallback(Settings& store) {
  EXPECT_NE(store.openNotice(), "");
  // The value 9 must stay in memory: the read-only test opens the folder again afterwards and
  // still expects 2.
  store.setInt("progress", 9);
  EXPECT_EQ(store.getInt("progress", 0), 9);
}

TEST_F(SettingsRecoveryTest, FolderThatCannotBeCreatedFallsBackToMemory) {
  // A plain file in the middle of the path stops the folder from being made even for root, which
  // permissions would not.
  writeFile(dir_.file("plain-file"), "not a folder");
  const std::string folder = dir_.file("plain-file") + "/brio";

  log::Capture capture;
  auto store = openSqliteSettings(folder);
  expectMemoryFallback(*store);
  EXPECT_TRUE(capture.contains(folder)) << capture.text();
}

TEST_F(SettingsRecoveryTest, ReadOnlyFolderPlaysOnTheSavedProgressAndKeepsTheFile) {
  ASSERT_NO_FATAL_FAILURE(seed());
  // Mode 0555 lets the folder be read and entered, but no file can be created in it, renamed or
  // removed.
  ASSERT_EQ(chmod(dir_.path().c_str(), 0555), 0);
  // Root ignores folder permissions, so the open runs as an unprivileged user.
  EXPECT_EXIT(
      {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        log::Capture capture;
        auto store = openSqliteSettings(dir_.path());
        EXPECT_EQ(store->getInt("progress", 0), 2) << "the player's own progress";
        EXPECT_EQ(store->getText("track.7", ""), trackText(7));
        expectMemoryFallback(*store);
        bool logged = capture.contains(dir_.path());
        _exit(::testing::Test::HasFailure() ? 1 : logged ? 0 : 2);
      },
      ::testing::ExitedWithCode(0), "");
  // The child dropped its privileges in its own process only. The mode is on disk, so the parent
  // sets it back before it opens the folder for writing.
  ASSERT_EQ(chmod(dir_.path().c_str(), 0755), 0);

  auto store = openSqliteSettings(dir_.path());
  EXPECT_EQ(store->openNotice(), "");
  EXPECT_EQ(store->getInt("progress", 0), 2);
}

// A disk so full that not a byte can be written (a file-size limit of 0 stands for it): the open
// falls back to memory and leaves no empty file that the next start would call damaged.
TEST_F(SettingsRecoveryTest, AStartOnAFullDiskLeavesNoFileBehind) {
  // The block runs in a child process, so the ignored signal and the limit end with it. Ignoring
  // SIGXFSZ makes a write past the limit fail with an error instead of killing the process. Exit
  // code 1 means a check failed, 3 that the limit could not be set.
  EXPECT_EXIT(
      {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit none{};
        if (setrlimit(RLIMIT_FSIZE, &none) != 0) _exit(3);
        log::Capture capture;
        auto store = openSqliteSettings(dir_.path());
        expectMemoryFallback(*store);
        _exit(::testing::Test::HasFailure() ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_FALSE(exists(db())) << readFile(db()).size() << " bytes";
  auto store = openSqliteSettings(dir_.path());
  // No notice means the parent sees an ordinary first start, with nothing left over from the
  // failed one.
  EXPECT_EQ(store->openNotice(), "");
  EXPECT_FALSE(exists(db() + ".damaged-1"));
}

TEST_F(SettingsRecoveryTest, SetThatCannotBeSavedLogsItsKeyAndTheStoreCarriesOn) {
  auto store = openSqliteSettings(dir_.path());
  store->setInt("progress", 1);

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(db().c_str(), &other), SQLITE_OK);
  // The second connection holds the exclusive lock, so the store's next write is refused although
  // file and folder are sound.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    log::Capture capture;
    store->setInt("progress", 2);
    EXPECT_TRUE(capture.contains("\"progress\"")) << capture.text();
    // The refused 2 must not linger in memory: the store goes on answering with what was saved.
    EXPECT_EQ(store->getInt("progress", 0), 1);
  }
  // Nothing was written in this transaction; the commit just gives the lock back.
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  log::Capture capture;
  store->setInt("progress", 3);
  EXPECT_EQ(capture.text(), "");
  EXPECT_EQ(store->getInt("progress", 0), 3);
}

}  // namespace
}  // namespace brio
