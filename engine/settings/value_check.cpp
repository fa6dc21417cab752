/*
 * Reads the settings rows in turn, stopping at the first that does not hold what its kind
 * promises, then looks for keys that an earlier copy has and this database lacks. A row must pass
 * the type and range tests before the optional `check` sees its decoded value. Whatever fails
 * first fills `problem`, which SqliteSettings::open reports as damage.
 */
#include "engine/settings/value_check.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <set>
#include <system_error>

#include "engine/settings/sqlite_db.h"
#include "platform/text.h"

namespace brio::settings {
namespace {

std::string columnBytes(sqlite3_stmt* row, int column) {
  // SQLite gives a null pointer for an empty blob, which becomes an empty string here. The size is
  // asked for after the pointer, because fetching the blob may convert the value.
  const void* data = sqlite3_column_blob(row, column);
  int size = sqlite3_column_bytes(row, column);
  return data ? std::string(static_cast<const char*>(data), static_cast<size_t>(size)) : std::string();
}

// The value of one row as the game reads it, or what keeps it from being one.
std::string readRow(sqlite3_stmt* row, const std::string& key, StoredValue& value, std::string& text) {
  const std::string kind = columnBytes(row, 1);
  // The type is read before the integer, since sqlite3_column_type is undefined once a conversion
  // has taken place.
  const int type = sqlite3_column_type(row, 2);
  const int64_t whole = sqlite3_column_int64(row, 2);
  const std::string shown = text::quoted(key);
  if (kind == "int") {
    if (type != SQLITE_INTEGER) return shown + " holds a number that is not a whole number";
    if (whole < INT32_MIN || whole > INT32_MAX) return shown + " holds " + std::to_string(whole) + ", beyond 32 bits";
    value.kind = StoredValue::Kind::Int;
    value.integer = static_cast<int32_t>(whole);
  } else if (kind == "float") {
    // setFloat stores the bits as an unsigned number: 1.0 is 1065353216, but -1.0 is 3212836864,
    // past INT32_MAX, so the bound is UINT32_MAX.
    if (type != SQLITE_INTEGER || whole < 0 || whole > UINT32_MAX) return shown + " holds no 32-bit float";
    const auto bits = static_cast<uint32_t>(whole);
    value.kind = StoredValue::Kind::Float;
    std::memcpy(&value.number, &bits, sizeof value.number);
  } else if (kind == "text") {
    if (type != SQLITE_TEXT && type != SQLITE_BLOB) return shown + " holds no text";
    value.kind = StoredValue::Kind::Text;
    text = columnBytes(row, 2);
    value.text = text;
  } else {
    return shown + " is of an unknown kind " + text::quoted(kind);
  }
  return {};
}

}  // namespace

bool valuesAreSound(sqlite3* db, ValueCheck check, const std::string& earlierPath, std::string& problem) {
  DbError error;
  Statement rows = prepare(db, "SELECT key, kind, value FROM settings", error);
  if (!rows) {
    problem = error.message;
    return false;
  }
  std::set<std::string> keys;
  int rc;
  while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
    const std::string key = columnBytes(rows.get(), 0);
    StoredValue value;
    std::string text;
    problem = readRow(rows.get(), key, value, text);
    value.key = key;
    if (problem.empty() && check) problem = check(value);
    if (!problem.empty()) return false;
    keys.insert(key);
  }
  // Anything but SQLITE_DONE means the read broke off, so the rows seen cannot stand for the whole
  // table.
  if (rc != SQLITE_DONE) {
    problem = sqlite3_errmsg(db);
    return false;
  }
  std::error_code ec;
  if (earlierPath.empty() || !std::filesystem::exists(earlierPath, ec)) return true;
  Connection earlier = openConnection(earlierPath, SQLITE_OPEN_READONLY, error);
  Statement earlierKeys;
  if (earlier) earlierKeys = prepare(earlier.get(), "SELECT key FROM settings", error);
  // An earlier copy that cannot be read has no keys to compare with; its own checks judge it.
  while (earlierKeys && sqlite3_step(earlierKeys.get()) == SQLITE_ROW) {
    const std::string key = columnBytes(earlierKeys.get(), 0);
    // The comparison runs one way: keys added since the earlier copy pass, and only a key that has
    // gone fails.
    if (!keys.count(key)) {
      problem = text::quoted(key) + " of the last good copy is missing (" + std::to_string(keys.size()) +
                " keys left); the store never deletes a key";
      return false;
    }
  }
  return true;
}

}  // namespace brio::settings
