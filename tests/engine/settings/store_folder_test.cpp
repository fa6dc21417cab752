// The store's folder: one game at a time on it, a last good copy that follows the player's
// progress (a completed level, a clean close), never refreshed from a damaged file, and the
// player told on screen when the store was rolled back.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/render/headless_renderer.h"
#include "engine/render/render_hooks.h"
#include "engine/settings/sqlite_settings.h"
#include "engine/settings/store_files.h"
#include "platform/log.h"
#include "engine/runtime/engine_world.h"
#include "engine/settings/open_settings.h"
#include "platform/world.h"
#include "settings_temp_dir.h"

namespace brio {
namespace {

using test::readFile;
using test::TempDir;
using test::writeFile;

namespace fs = std::filesystem;

// The values a copy of the store holds, read through a store opened on a copy of the file.
int32_t progressIn(const std::string& file) {
  TempDir elsewhere;
  // The store opens a folder and looks for settings.db in it, so the copy takes that name whatever
  // the source was called. Working in another folder leaves the source untouched and avoids
  // meeting a store that is still open on it.
  fs::copy_file(file, elsewhere.file("settings.db"));
  // -1 means the copy opened without a progress key. The temporary store closes before the folder
  // is removed.
  return openSqliteSettings(elsewhere.path())->getInt("progress", -1);
}

void garbage(const std::string& path) {
  std::string bytes = readFile(path);
  // Keeps the length but changes the content: the first bytes become 7, 138 and 13, so the SQLite
  // header text is gone as well.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 + 7);
  writeFile(path, bytes);
}

TEST(StoreFolder, ASecondCopyReadsTheProgressButWritesNothing) {
  TempDir dir;
  auto first = openSqliteSettings(dir.path());
  first->setInt("progress", 4);
  first->setFloat("sound", 0.25f);
  first->setText("LevelName", "AirportLevel_1");

  log::Capture capture;
  // first is still open here, which makes this store the second copy. The capture starts after
  // first was opened, so its lines can't come from that open.
  auto second = openSqliteSettings(dir.path());
  EXPECT_NE(second->openNotice().find("Another copy of the game"), std::string::npos) << second->openNotice();
  EXPECT_EQ(capture.text(), "") << "the notice is the one line said about it";
  EXPECT_EQ(second->getInt("progress", 0), 4);
  EXPECT_EQ(second->getFloat("sound", 1), 0.25f);
  EXPECT_EQ(second->getText("LevelName", ""), "AirportLevel_1");
  second->setInt("progress", 99);
  EXPECT_EQ(second->getInt("progress", 0), 99);  // this session sees its own play
  // Closing the second copy must not write its 99 either; the next check reads 4 through the first
  // store.
  second.reset();

  EXPECT_EQ(first->getInt("progress", 0), 4);
  first->setInt("progress", 5);
  // The first store has to let go of the folder before next opens, or next would get the
  // second-copy notice as well.
  first.reset();
  auto next = openSqliteSettings(dir.path());
  EXPECT_EQ(next->openNotice(), "");
  EXPECT_EQ(next->getInt("progress", 0), 5);
  EXPECT_EQ(progressIn(dir.file("settings.last-good.db")), 5);
}

TEST(StoreFolder, DamageBetweenSessionsLosesNothingSavedBeforeTheCleanClose) {
  TempDir dir;
  // The temporary store closes at the end of this statement, so this is a whole session that
  // leaves progress at 1.
  openSqliteSettings(dir.path())->setInt("progress", 1);
  {
    auto store = openSqliteSettings(dir.path());
    store->setInt("progress", 2);
  }
  garbage(dir.file("settings.db"));
  log::Capture capture;
  auto store = openSqliteSettings(dir.path());
  EXPECT_NE(store->openNotice().find("the last good copy"), std::string::npos) << store->openNotice();
  // Progress 2 was saved in the second session, after that session's open, so the copy must come
  // from its close. A copy from the open would give 1.
  EXPECT_EQ(store->getInt("progress", 0), 2);
}

TEST(StoreFolder, ACompletedLevelRefreshesTheCopyBeforeTheSessionEnds) {
  TempDir dir;
  auto store = openSqliteSettings(dir.path());
  store->setInt("progress", 1);
  EXPECT_EQ(progressIn(dir.file("settings.last-good.db")), -1);  // the copy taken at the open
  store->saveLastGoodCopy();
  EXPECT_EQ(progressIn(dir.file("settings.last-good.db")), 1);
  store->setInt("progress", 2);
  // A plain write leaves the copy alone: the store is at 2 while the copy stays at 1, the value
  // when saveLastGoodCopy ran.
  EXPECT_EQ(progressIn(dir.file("settings.last-good.db")), 1);
}

TEST(StoreFolder, ADamagedFileIsNeverCopiedOverTheLastGoodCopy) {
  TempDir dir;
  {
    auto store = openSqliteSettings(dir.path());
    // 300 texts of 200 characters make at least 60,000 bytes, enough to spread over many pages at
    // SQLite's usual 4096 bytes a page. The middle page is then well away from the header.
    for (int i = 0; i < 300; ++i) store->setText("track." + std::to_string(i), std::string(200, 'x'));
    store->setInt("progress", 3);
  }
  const std::string good = readFile(dir.file("settings.last-good.db"));
  // A copy of the store with a page of junk in its middle stands for a file damaged in use.
  TempDir broken;
  fs::copy_file(dir.file("settings.db"), broken.file("settings.db"));
  std::string bytes = readFile(broken.file("settings.db"));
  // The SQLite header keeps the page size at bytes 16 and 17, high byte first: 0x10 and 0x00 give
  // 4096. The casts stop a negative char from spoiling the sum.
  size_t pageSize = (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
  // Page numbers count from zero here, so a file of 20 pages has page 10 overwritten. Page 0 and
  // its header stay whole.
  size_t page = bytes.size() / pageSize / 2;
  for (size_t i = 0; i < pageSize; ++i) bytes[page * pageSize + i] = static_cast<char>(i * 37 + 11);
  writeFile(broken.file("settings.db"), bytes);
  sqlite3* damaged = nullptr;
  // SQLite reads the file lazily, so opening succeeds in spite of the junk and the damage is left
  // for the refresh to find.
  ASSERT_EQ(sqlite3_open_v2(broken.file("settings.db").c_str(), &damaged, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);

  log::Capture capture;
  // The paths name the good folder while the handle is on the broken file, so a refresh without a
  // check would replace a good copy with a bad one.
  settings::refreshLastGood(settings::StorePaths(dir.path()), damaged);
  sqlite3_close(damaged);
  EXPECT_TRUE(capture.contains("fails its check")) << capture.text();
  // Compared inside EXPECT_TRUE so that a failure doesn't print two whole database files.
  EXPECT_TRUE(readFile(dir.file("settings.last-good.db")) == good);
  EXPECT_FALSE(fs::exists(dir.file("settings.last-good.db.tmp")));
}

TEST(StoreFolder, ARolledBackStoreIsToldOnScreenInOneSentence) {
  TempDir dir;
  { openSqliteSettings(dir.path())->setInt("progress", 1); }
  garbage(dir.file("settings.db"));
  auto store = openSqliteSettings(dir.path());
  ASSERT_NE(store->openNotice(), "");
  // The world takes over the store here, so the notice is checked through store beforehand.
  EngineWorld world(std::move(store), BRIO_CONTENT_DIR);
  world.device().setScreenSize(1280, 720);
  HeadlessRenderer renderer(world);
  world.setService<Rendering>(&renderer);

  // Draws a frame and gives the first label that starts with the damage message, or an empty
  // string when none is on screen.
  auto shown = [&] {
    renderer.render();
    for (const GuiLabel& label : renderer.guiLabels()) {
      if (label.text.find("Your saved progress file was damaged") == 0) return label.text;
    }
    return std::string();
  };
  std::string line = shown();
  EXPECT_NE(line.find("the last good copy from"), std::string::npos) << line;
  EXPECT_EQ(line.back(), '.');
  // A full stop followed by a space would start a second sentence; the closing one has nothing
  // after it.
  EXPECT_EQ(line.find(". "), std::string::npos) << "one sentence: " << line;
  EXPECT_EQ(line.find(".damaged-"), std::string::npos) << "the file names are for the log: " << line;

  // Steps the clock one second beyond the notice's display time in a single frame.
  world.time().beginFrame(static_cast<float>(kStoreNoticeSeconds) + 1);
  EXPECT_EQ(shown(), "");
  // renderer is declared after world and so destroyed before it; the world must not be left
  // holding its address.
  world.setService<Rendering>(nullptr);
}

}  // namespace
}  // namespace brio
