/*
 * Wraps the SQLite C calls so that handles close themselves and failures come back as a code and a
 * message. openConnection gives the owning handle, and the other functions borrow it as a raw
 * pointer. A DbError is written only on failure, so callers pass a fresh one and, where false can
 * also mean a plain no, ask failed().
 */
#include "engine/settings/sqlite_db.h"

#include <sqlite3.h>

namespace brio::settings {

void CloseConnection::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void FinalizeStatement::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

bool isDamage(int code) {
  // The low byte is the primary code: SQLITE_CORRUPT_VTAB is 267, and 267 & 0xff is 11,
  // SQLITE_CORRUPT.
  switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
      return true;
    default:
      return false;
  }
}

DbError lastError(sqlite3* db) {
  int code = sqlite3_errcode(db);
  return {code & 0xff, sqlite3_errmsg(db)};
}

Connection openConnection(const std::string& path, int flags, DbError& error) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
  // Owned before the check, since SQLite usually hands out a handle even when opening fails, and
  // it must still be closed.
  Connection db(raw);
  if (rc != SQLITE_OK) {
    error = {rc & 0xff, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)};
    return nullptr;
  }
  return db;
}

bool exec(sqlite3* db, const char* sql, DbError& error) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  error = lastError(db);
  return false;
}

Statement prepare(sqlite3* db, const char* sql, DbError& error) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK) {
    error = lastError(db);
    return nullptr;
  }
  return Statement(raw);
}

bool queryText(sqlite3* db, const char* sql, std::string& out, DbError& error) {
  Statement statement = prepare(db, sql, error);
  if (!statement) return false;
  int rc = sqlite3_step(statement.get());
  if (rc == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(statement.get(), 0);
    out = text ? reinterpret_cast<const char*>(text) : "";
    return true;
  }
  if (rc == SQLITE_DONE) {
    out.clear();
    return true;
  }
  error = lastError(db);
  return false;
}

bool passesQuickCheck(sqlite3* db, std::string& problem, int& code) {
  DbError error;
  std::string result;
  if (!queryText(db, "PRAGMA quick_check(1)", result, error)) {
    problem = error.message;
    code = error.code;
    return false;
  }
  if (result == "ok") return true;
  problem = result;
  // A reported problem counts as damage, while a query that could not run keeps its own code, so a
  // busy file is not taken for a broken one.
  code = SQLITE_CORRUPT;
  return false;
}

bool hasTable(sqlite3* db, const char* table, DbError& error) {
  Statement statement =
      prepare(db, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?1", error);
  if (!statement) return false;
  sqlite3_bind_text(statement.get(), 1, table, -1, SQLITE_STATIC);
  int rc = sqlite3_step(statement.get());
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) error = lastError(db);
  return false;
}

bool copyDatabase(sqlite3* from, sqlite3* to, DbError& error) {
  sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
  if (!backup) {
    error = lastError(to);
    return false;
  }
  int stepped = sqlite3_backup_step(backup, -1);
  int finished = sqlite3_backup_finish(backup);
  // Both results are needed: a step that ends busy or locked does not make finish fail. The
  // connection may then hold no error, and the step's own code is used.
  if (stepped == SQLITE_DONE && finished == SQLITE_OK) return true;
  error = lastError(to);
  if (!error.failed()) error = {stepped & 0xff, sqlite3_errstr(stepped)};
  return false;
}

}  // namespace brio::settings
