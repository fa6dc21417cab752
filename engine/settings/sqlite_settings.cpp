#include "engine/settings/sqlite_settings.h"

#include <sqlite3.h>

#include <cstring>

#include "engine/settings/value_check.h"
#include "platform/log.h"

namespace brio::settings {
namespace {

// Floats are kept as their IEEE-754 bit pattern in an integer: SQLite would turn a NaN into NULL
// and the player's value must read back bit for bit.
const char* const kSchema =
    "CREATE TABLE settings ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind TEXT NOT NULL CHECK (kind IN ('int', 'float', 'text')),"
    " value BLOB NOT NULL"
    ") WITHOUT ROWID";

const char* const kInt = "int";
const char* const kFloat = "float";
const char* const kText = "text";

// The busy wait only matters when a second copy of the game holds the file.
constexpr int kBusyTimeoutMs = 250;

// An empty view may carry a null pointer, which SQLite would bind as NULL rather than "".
void bindText(sqlite3_stmt* statement, int index, std::string_view text) {
  sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(),
                    static_cast<int>(text.size()), SQLITE_STATIC);
}

// Leaves a statement reset so it holds no read snapshot between calls.
struct ResetOnExit {
  sqlite3_stmt* statement;
  ~ResetOnExit() {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  }
};

void logFailure(const char* what, std::string_view key, sqlite3* db) {
  std::string line = "settings: could not ";
  line.append(what).append(" key \"").append(key).append("\": ").append(sqlite3_errmsg(db));
  log::error(line);
}

}  // namespace

class SqliteSettings::Lookup {
 public:
  Lookup(const SqliteSettings& store, const Statement& statement, std::string_view key,
         const char* kind)
      : reset_{statement.get()} {
    sqlite3_stmt* s = statement.get();
    bindText(s, 1, key);
    if (kind) sqlite3_bind_text(s, 2, kind, -1, SQLITE_STATIC);
    int rc = sqlite3_step(s);
    found_ = rc == SQLITE_ROW;
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) logFailure("read", key, store.db_.get());
  }
  bool found() const { return found_; }
  sqlite3_stmt* row() const { return reset_.statement; }

 private:
  ResetOnExit reset_;
  bool found_ = false;
};

SqliteSettings::Opened SqliteSettings::open(const std::string& path, bool existing, ValueCheck check,
                                            const std::string& earlierPath) {
  Opened result;
  auto fail = [&result](int code, std::string reason) {
    result.failure = isDamage(code) ? Failure::Damaged : Failure::Unavailable;
    result.reason = std::move(reason);
    return std::move(result);
  };

  DbError error;
  Connection db = openConnection(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
  if (!db) return fail(error.code, error.message);
  sqlite3_extended_result_codes(db.get(), 1);
  sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);

  // Until the file has passed its check, closing must not checkpoint: that would write the
  // journal into a damaged file and delete it, changing what is kept aside.
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  std::string problem;
  int code = 0;
  if (!passesQuickCheck(db.get(), problem, code)) return fail(code, problem);
  DbError tableError;
  if (existing && hasTable(db.get(), "settings", tableError) && !valuesAreSound(db.get(), check, earlierPath, problem)) {
    return fail(SQLITE_CORRUPT, problem);
  }
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

  std::string mode;
  if (!queryText(db.get(), "PRAGMA journal_mode = WAL", mode, error)) {
    return fail(error.code, error.message);
  }
  // A build without WAL (the browser's) keeps the rollback journal by design.
  if (mode != "wal" && !sqlite3_compileoption_used("OMIT_WAL")) {
    log::error("settings: " + path + " stays in " + mode + " journal mode");
  }
  if (!exec(db.get(), "PRAGMA synchronous = FULL", error)) return fail(error.code, error.message);

  bool tableThere = hasTable(db.get(), "settings", error);
  if (error.failed()) return fail(error.code, error.message);
  if (!tableThere) {
    if (existing) return fail(SQLITE_CORRUPT, "it holds no settings table");
    if (!exec(db.get(), kSchema, error)) return fail(error.code, error.message);
  }

  std::unique_ptr<SqliteSettings> store(new SqliteSettings(std::move(db)));
  if (!store->prepareStatements(error)) {
    // The table exists but not in our layout: a foreign or mangled file.
    return fail(SQLITE_CORRUPT, "unexpected layout: " + error.message);
  }
  result.store = std::move(store);
  return result;
}

SqliteSettings::~SqliteSettings() {
  // Statements go before the copy so that nothing holds a read snapshot open.
  select_.reset();
  exists_.reset();
  upsert_.reset();
  saveLastGoodCopy();
}

void SqliteSettings::saveLastGoodCopy() {
  if (paths_ && db_) refreshLastGood(*paths_, db_.get(), check_);
}

bool SqliteSettings::prepareStatements(DbError& error) {
  select_ = prepare(db_.get(), "SELECT value FROM settings WHERE key = ?1 AND kind = ?2", error);
  exists_ = prepare(db_.get(), "SELECT 1 FROM settings WHERE key = ?1", error);
  upsert_ = prepare(db_.get(),
                    "INSERT INTO settings (key, kind, value) VALUES (?1, ?2, ?3)"
                    " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                    error);
  return select_ && exists_ && upsert_;
}

int32_t SqliteSettings::getInt(std::string_view key, int32_t absent) const {
  Lookup lookup(*this, select_, key, kInt);
  return lookup.found() ? static_cast<int32_t>(sqlite3_column_int64(lookup.row(), 0)) : absent;
}

float SqliteSettings::getFloat(std::string_view key, float absent) const {
  Lookup lookup(*this, select_, key, kFloat);
  if (!lookup.found()) return absent;
  auto bits = static_cast<uint32_t>(sqlite3_column_int64(lookup.row(), 0));
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

std::string SqliteSettings::getText(std::string_view key, std::string_view absent) const {
  Lookup lookup(*this, select_, key, kText);
  if (!lookup.found()) return std::string(absent);
  const void* text = sqlite3_column_blob(lookup.row(), 0);
  int size = sqlite3_column_bytes(lookup.row(), 0);
  return text ? std::string(static_cast<const char*>(text), static_cast<size_t>(size)) : "";
}

bool SqliteSettings::hasKey(std::string_view key) const {
  return Lookup(*this, exists_, key, nullptr).found();
}

sqlite3_stmt* SqliteSettings::beginWrite(std::string_view key, const char* kind) {
  sqlite3_stmt* s = upsert_.get();
  bindText(s, 1, key);
  sqlite3_bind_text(s, 2, kind, -1, SQLITE_STATIC);
  return s;
}

void SqliteSettings::finishWrite(std::string_view key) {
  ResetOnExit reset{upsert_.get()};
  if (sqlite3_step(upsert_.get()) == SQLITE_DONE) return;
  ++failedSets_;
  logFailure("save", key, db_.get());
}

void SqliteSettings::setInt(std::string_view key, int32_t value) {
  sqlite3_bind_int64(beginWrite(key, kInt), 3, value);
  finishWrite(key);
}

void SqliteSettings::setFloat(std::string_view key, float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  sqlite3_bind_int64(beginWrite(key, kFloat), 3, bits);
  finishWrite(key);
}

void SqliteSettings::setText(std::string_view key, std::string_view value) {
  bindText(beginWrite(key, kText), 3, value);
  finishWrite(key);
}

}  // namespace brio::settings
