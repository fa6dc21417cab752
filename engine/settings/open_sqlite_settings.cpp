// Opening the store: check the file, recover from the last good copy when it is damaged, keep
// that copy fresh, and fall back to memory when nothing can be written.
#include <sqlite3.h>

#include <filesystem>
#include <system_error>

#include "engine/settings/memory_settings.h"
#include "engine/settings/open_settings.h"
#include "engine/settings/sqlite_settings.h"
#include "engine/settings/store_files.h"
#include "platform/log.h"

namespace brio {
namespace {
namespace fs = std::filesystem;
using settings::DbError;
using settings::SqliteSettings;
using settings::StorePaths;

bool present(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

std::unique_ptr<Settings> inMemory(const std::string& why) {
  log::error("settings: " + why + "; progress is kept in memory only");
  return std::make_unique<settings::MemorySettings>(
      "Your progress cannot be saved this session: " + why + ".");
}

// What restoring the last good copy did, for the log line and the player's notice.
struct Restore {
  bool restored = false;
  std::string when;
  std::string report;
};

bool lastGoodIsSound(const std::string& path, std::string& problem) {
  DbError error;
  settings::Connection db = settings::openConnection(path, SQLITE_OPEN_READONLY, error);
  if (!db) {
    problem = error.message;
    return false;
  }
  int code = 0;
  if (!settings::passesQuickCheck(db.get(), problem, code)) return false;
  bool table = settings::hasTable(db.get(), "settings", error);
  if (!table) problem = error.failed() ? error.message : "it holds no settings table";
  return table;
}

bool copyDatabaseFile(const std::string& from, const std::string& to, std::string& problem) {
  DbError error;
  settings::Connection source = settings::openConnection(from, SQLITE_OPEN_READONLY, error);
  settings::Connection target;
  if (source) target = settings::openConnection(to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
  if (target && settings::copyDatabase(source.get(), target.get(), error)) return true;
  problem = error.message;
  return false;
}

// Puts the last good copy in place of the (already moved) database, when that copy is sound.
Restore restoreLastGood(const StorePaths& paths) {
  Restore result;
  if (!present(paths.lastGood)) {
    result.report = "there is no last good copy";
    return result;
  }
  std::string problem;
  if (!lastGoodIsSound(paths.lastGood, problem)) {
    std::string moveError;
    std::string aside = settings::moveAside(paths.lastGood, moveError);
    result.report = "the last good copy is damaged (" + problem + ")" +
                    (aside.empty() ? " and could not be moved: " + moveError : ", moved to " + aside);
    return result;
  }
  result.when = settings::modificationTimeText(paths.lastGood);
  if (!copyDatabaseFile(paths.lastGood, paths.database, problem)) {
    settings::removeDatabaseFiles(paths.database);
    result.report = "the last good copy could not be restored (" + problem + ")";
    return result;
  }
  result.restored = true;
  result.report = "restored the last good copy from " + result.when;
  return result;
}

// Writes a fresh last good copy beside the database; the rename keeps the old copy whole until
// the new one is complete.
void refreshLastGood(const StorePaths& paths, sqlite3* source) {
  settings::removeDatabaseFiles(paths.lastGoodTemp);
  DbError error;
  settings::Connection copy = settings::openConnection(
      paths.lastGoodTemp, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
  bool ok = copy && settings::copyDatabase(source, copy.get(), error) &&
            settings::exec(copy.get(), "PRAGMA journal_mode = DELETE", error);
  copy.reset();
  std::string problem = error.message;
  if (ok && settings::replaceFile(paths.lastGoodTemp, paths.lastGood, problem)) return;
  settings::removeDatabaseFiles(paths.lastGoodTemp);
  log::error("settings: could not refresh " + paths.lastGood + ": " + problem);
}

std::string damagedNotice(const Restore& restore, const std::string& aside) {
  if (restore.restored) {
    return "Your saved progress file was damaged; the last good copy from " + restore.when +
           " was restored. The damaged file was kept as " + aside + ".";
  }
  return "Your saved progress file was damaged and could not be recovered; a new one was "
         "started. The damaged file was kept as " + aside + ".";
}

std::string missingNotice(const Restore& restore) {
  if (restore.restored) {
    return "Your saved progress file was missing; the last good copy from " + restore.when +
           " was restored.";
  }
  return "Your saved progress file was missing and its last good copy could not be used; a new "
         "one was started.";
}

}  // namespace

std::unique_ptr<Settings> openSqliteSettings(const std::string& directory) {
  std::error_code ec;
  fs::create_directories(directory, ec);
  if (ec) return inMemory("the folder " + directory + " could not be created (" + ec.message() + ")");

  StorePaths paths(directory);
  std::string notice;
  std::string event;
  bool existing = present(paths.database);
  if (!existing && present(paths.lastGood)) {
    Restore restore = restoreLastGood(paths);
    existing = restore.restored;
    event = paths.database + " is missing; " + restore.report;
    notice = missingNotice(restore);
  }

  SqliteSettings::Opened opened;
  // A symlink to a real file is a legitimate set-up; anything else in its place is not a store.
  if (existing && !fs::is_regular_file(fs::status(paths.database, ec))) {
    opened.failure = SqliteSettings::Failure::Damaged;
    opened.reason = "it is not a regular file";
  } else {
    opened = SqliteSettings::open(paths.database, existing);
  }

  if (opened.failure == SqliteSettings::Failure::Damaged) {
    std::string moveError;
    std::string aside = settings::moveAside(paths.database, moveError);
    if (aside.empty()) {
      return inMemory(paths.database + " is damaged (" + opened.reason +
                      ") and could not be moved aside (" + moveError + ")");
    }
    Restore restore = restoreLastGood(paths);
    event = paths.database + " is damaged (" + opened.reason + "); moved it to " + aside + "; " +
            restore.report;
    notice = damagedNotice(restore, aside);
    opened = SqliteSettings::open(paths.database, restore.restored);
  }

  if (!event.empty()) log::error("settings: " + event);
  if (!opened.store) {
    return inMemory(paths.database + " could not be opened (" + opened.reason + ")");
  }
  opened.store->setNotice(std::move(notice));
  refreshLastGood(paths, opened.store->connection());
  return std::move(opened.store);
}

}  // namespace brio
