#pragma once
// The SQLite-backed store over one open, checked database file.
#include <string>
#include <string_view>

#include "engine/settings/sqlite_db.h"
#include "platform/settings.h"

namespace brio::settings {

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
  // before, so a missing settings table means damage rather than a first start.
  static Opened open(const std::string& path, bool existing);

  int32_t getInt(std::string_view key, int32_t absent) const override;
  float getFloat(std::string_view key, float absent) const override;
  std::string getText(std::string_view key, std::string_view absent) const override;
  void setInt(std::string_view key, int32_t value) override;
  void setFloat(std::string_view key, float value) override;
  void setText(std::string_view key, std::string_view value) override;
  bool hasKey(std::string_view key) const override;
  std::string openNotice() const override { return notice_; }

  void setNotice(std::string notice) { notice_ = std::move(notice); }
  sqlite3* connection() const { return db_.get(); }

 private:
  explicit SqliteSettings(Connection db) : db_(std::move(db)) {}
  bool prepareStatements(DbError& error);

  class Lookup;

  // Binds key and kind to the upsert; the caller binds the value and calls finishWrite.
  sqlite3_stmt* beginWrite(std::string_view key, const char* kind);
  void finishWrite(std::string_view key);

  Connection db_;
  Statement select_;
  Statement exists_;
  Statement upsert_;
  std::string notice_;
};

}  // namespace brio::settings
