#pragma once
// The SQLite-backed store over one open, checked database file.
#include <string>
#include <string_view>

#include "engine/settings/sqlite_db.h"
#include "engine/settings/store_files.h"
#include "platform/settings.h"

namespace brio::settings {

// Writes a fresh last-good copy of `source` beside the database, only when `source` passes its
// integrity check and its value check (`check`, and no key of the old copy lost) and the copy
// does too; a failure is logged and the old copy stays.
void refreshLastGood(const StorePaths& paths, sqlite3* source, ValueCheck check = nullptr);

class SqliteSettings final : public Settings {
 public:
  // Why an open failed: the file is broken (move it aside) or merely out of reach (leave it).
  enum class Failure { None, Damaged, Unavailable };

  struct Opened {
    std::unique_ptr<SqliteSettings> store;
    Failure failure = Failure::None;
    std::string reason;
  };

  // Opens `path`, checks it and prepares the statements. `existing` says the file was there
  // before, so a missing settings table means damage rather than a first start. A value that
  // fails `check`, or a key of the store at `earlierPath` that is gone, is damage too.
  static Opened open(const std::string& path, bool existing, ValueCheck check = nullptr, const std::string& earlierPath = {});

  int32_t getInt(std::string_view key, int32_t absent) const override;
  float getFloat(std::string_view key, float absent) const override;
  std::string getText(std::string_view key, std::string_view absent) const override;
  void setInt(std::string_view key, int32_t value) override;
  void setFloat(std::string_view key, float value) override;
  void setText(std::string_view key, std::string_view value) override;
  bool hasKey(std::string_view key) const override;
  std::string openNotice() const override { return notice_; }
  void saveLastGoodCopy() override;
  bool ownsDataFolder() const override { return paths_ != nullptr; }
  uint64_t failedSets() const override { return failedSets_; }
  // A clean close refreshes the last-good copy.
  ~SqliteSettings() override;

  void setNotice(std::string notice) { notice_ = std::move(notice); }
  // The folder the store owns: its lock, held until the store closes, and where the last-good
  // copy goes.
  void ownFolder(FolderLock lock, StorePaths paths, ValueCheck check) {
    lock_ = std::move(lock);
    paths_ = std::make_unique<StorePaths>(std::move(paths));
    check_ = check;
  }
  sqlite3* connection() const { return db_.get(); }

 private:
  explicit SqliteSettings(Connection db) : db_(std::move(db)) {}
  bool prepareStatements(DbError& error);

  class Lookup;

  // Binds key and kind to the upsert; the caller binds the value and calls finishWrite.
  sqlite3_stmt* beginWrite(std::string_view key, const char* kind);
  void finishWrite(std::string_view key);

  // Declared first so that it is let go last, after the connection has closed.
  FolderLock lock_;
  std::unique_ptr<StorePaths> paths_;
  ValueCheck check_ = nullptr;
  Connection db_;
  Statement select_;
  Statement exists_;
  Statement upsert_;
  std::string notice_;
  uint64_t failedSets_ = 0;
};

}  // namespace brio::settings
