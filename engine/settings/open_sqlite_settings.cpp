// Opening the store: check the file, recover from the last good copy when it is damaged, keep
// that copy fresh, and fall back to memory when nothing can be written.
#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/settings/memory_settings.h"
#include "engine/settings/open_settings.h"
#include "engine/settings/sqlite_settings.h"
#include "engine/settings/store_files.h"
#include "engine/settings/value_check.h"
#include "platform/log.h"

namespace brio {
namespace {
namespace fs = std::filesystem;
using settings::DbError;
using settings::SqliteSettings;
using settings::StorePaths;

// Looks at the name itself without following a symlink, so a link whose target is gone counts as
// present. A lookup error gives false.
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
  // When this is false the caller opens with `existing` false, so that a new settings table may be
  // created.
  bool restored = false;
  std::string when;
  std::string report;
};

bool lastGoodIsSound(const std::string& path, ValueCheck check, std::string& problem) {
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
  return table && settings::valuesAreSound(db.get(), check, {}, problem);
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
Restore restoreLastGood(const StorePaths& paths, ValueCheck check) {
  Restore result;
  if (!present(paths.lastGood)) {
    result.report = "there is no last good copy";
    return result;
  }
  std::string problem;
  if (!lastGoodIsSound(paths.lastGood, check, problem)) {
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

// The file as a URI that tells SQLite nothing will change it: a WAL file in a read-only folder
// can be read no other way, since its shared-memory file cannot be made.
std::string immutableUri(const std::string& path) {
  std::string uri = "file:";
  for (unsigned char c : path) {
    if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      uri += escaped;
    } else {
      uri += static_cast<char>(c);
    }
  }
  return uri + "?immutable=1";
}

// What a copy of the game that cannot write the store runs on (another copy holds it, or the
// folder is read-only): the values as they are now, kept in memory.
std::unique_ptr<Settings> readOnlySnapshot(const StorePaths& paths, std::string notice) {
  auto store = std::make_unique<settings::MemorySettings>(std::move(notice));
  DbError error;
  settings::Connection db;
  settings::Statement rows;
  auto query = [&](const std::string& name, int flags) {
    rows.reset();
    db = settings::openConnection(name, flags, error);
    if (!db) return;
    sqlite3_busy_timeout(db.get(), 250);
    rows = settings::prepare(db.get(), "SELECT key, kind, value FROM settings", error);
  };
  if (present(paths.database)) {
    query(paths.database, SQLITE_OPEN_READONLY);
    if (!rows) query(immutableUri(paths.database), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
  }
  while (rows && sqlite3_step(rows.get()) == SQLITE_ROW) {
    auto bytes = [&](int column) {
      const void* data = sqlite3_column_blob(rows.get(), column);
      int size = sqlite3_column_bytes(rows.get(), column);
      return data ? std::string(static_cast<const char*>(data), static_cast<size_t>(size)) : std::string();
    };
    std::string key = bytes(0), kind = bytes(1);
    if (kind == "int") {
      store->setInt(key, static_cast<int32_t>(sqlite3_column_int64(rows.get(), 2)));
    } else if (kind == "float") {
      auto bits = static_cast<uint32_t>(sqlite3_column_int64(rows.get(), 2));
      float value;
      std::memcpy(&value, &bits, sizeof value);
      store->setFloat(key, value);
    } else if (kind == "text") {
      store->setText(key, bytes(2));
    }
  }
  return store;
}

}  // namespace

namespace settings {
// The rename keeps the old copy whole until the new one is complete and checked.
void refreshLastGood(const StorePaths& paths, sqlite3* source, ValueCheck check) {
  std::string problem;
  int code = 0;
  if (!passesQuickCheck(source, problem, code) || !valuesAreSound(source, check, paths.lastGood, problem)) {
    log::error("settings: " + paths.database + " fails its check (" + problem + "); the last good copy is kept");
    return;
  }
  removeDatabaseFiles(paths.lastGoodTemp);
  DbError error;
  Connection copy = openConnection(paths.lastGoodTemp, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
  bool ok = copy && copyDatabase(source, copy.get(), error) && exec(copy.get(), "PRAGMA journal_mode = DELETE", error);
  copy.reset();
  problem = error.message;
  if (ok && !lastGoodIsSound(paths.lastGoodTemp, check, problem)) ok = false;
  if (ok && replaceFile(paths.lastGoodTemp, paths.lastGood, problem)) return;
  removeDatabaseFiles(paths.lastGoodTemp);
  log::error("settings: could not refresh " + paths.lastGood + ": " + problem);
}
}  // namespace settings

std::unique_ptr<Settings> openSqliteSettings(const std::string& directory, ValueCheck check) {
  std::error_code ec;
  fs::create_directories(directory, ec);
  if (ec) return inMemory("the folder " + directory + " could not be created (" + ec.message() + ")");

  StorePaths paths(directory);
  // Before anything is checked or moved: another copy may be writing.
  settings::FolderLock lock;
  std::string lockError;
  switch (lock.take(directory, lockError)) {
    case settings::FolderLock::Result::Held: break;
    case settings::FolderLock::Result::InUse:
      // The notice is the one line the game prints about it.
      return readOnlySnapshot(paths, "Another copy of the game is using this progress, so nothing you do here will be saved.");
    case settings::FolderLock::Result::Failed: {
      // A read-only folder: the player's progress is still there to play on, only not to save.
      const std::string why = paths.lock + " could not be locked (" + lockError + ")";
      log::error("settings: " + why + "; progress is read but not saved");
      return readOnlySnapshot(paths, "Your progress cannot be saved this session: " + why + ".");
    }
  }
  std::string notice;
  std::string event;
  bool existing = present(paths.database);
  if (!existing && present(paths.lastGood)) {
    Restore restore = restoreLastGood(paths, check);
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
    opened = SqliteSettings::open(paths.database, existing, check, paths.lastGood);
  }

  if (opened.failure == SqliteSettings::Failure::Damaged) {
    std::string moveError;
    std::string aside = settings::moveAside(paths.database, moveError);
    if (aside.empty()) {
      return inMemory(paths.database + " is damaged (" + opened.reason +
                      ") and could not be moved aside (" + moveError + ")");
    }
    Restore restore = restoreLastGood(paths, check);
    event = paths.database + " is damaged (" + opened.reason + "); moved it to " + aside + "; " +
            restore.report;
    notice = damagedNotice(restore, aside);
    opened = SqliteSettings::open(paths.database, restore.restored, check);
  }

  if (!event.empty()) log::error("settings: " + event);
  if (!opened.store) {
    const std::string why = paths.database + " could not be opened (" + opened.reason + ")";
    // A file this open made (a full disk lets it be created but not written) is no store: left
    // behind empty, the next start would call it damaged.
    if (!existing) {
      settings::removeDatabaseFiles(paths.database);
      return inMemory(why);
    }
    // The player's progress is still there to play on, only not to save.
    log::error("settings: " + why + "; progress is read but not saved");
    return readOnlySnapshot(paths, "Your progress cannot be saved this session: " + why + ".");
  }
  opened.store->setNotice(std::move(notice));
  opened.store->ownFolder(std::move(lock), paths, check);
  opened.store->saveLastGoodCopy();
  return std::move(opened.store);
}

}  // namespace brio
