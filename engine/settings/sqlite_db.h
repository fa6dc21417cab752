#pragma once
// Owners of SQLite handles and the few whole-database operations the store needs, so that every
// early return closes what it opened.
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace brio::settings {

struct CloseConnection {
  void operator()(sqlite3* db) const;
};
struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const;
};
using Connection = std::unique_ptr<sqlite3, CloseConnection>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// A failed SQLite call: its primary result code and a readable message.
struct DbError {
  int code = 0;
  std::string message;
  bool failed() const { return code != 0; }
};

// True for result codes that mean the file itself is broken rather than out of reach.
bool isDamage(int code);

// Opens `path` with SQLite open flags; null with `error` set on failure.
Connection openConnection(const std::string& path, int flags, DbError& error);

// Runs fixed SQL that returns no rows.
bool exec(sqlite3* db, const char* sql, DbError& error);

// Runs fixed SQL returning one text value in its first row ("" when it returns no rows).
bool queryText(sqlite3* db, const char* sql, std::string& out, DbError& error);

Statement prepare(sqlite3* db, const char* sql, DbError& error);

// PRAGMA quick_check: true when the database is sound; otherwise `problem` says what is wrong.
bool passesQuickCheck(sqlite3* db, std::string& problem, int& code);

bool hasTable(sqlite3* db, const char* table, DbError& error);

// Copies the whole of `from` into `to` with the online backup API.
bool copyDatabase(sqlite3* from, sqlite3* to, DbError& error);

DbError lastError(sqlite3* db);

}  // namespace brio::settings
