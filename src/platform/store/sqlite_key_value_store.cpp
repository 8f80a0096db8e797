#include "platform/store/sqlite_key_value_store.h"

#include <sqlite3.h>

#include <chrono>
#include <limits>
#include <optional>
#include <utility>

#include "platform/log/log.h"
#include "platform/store/broken_store.h"
#include "platform/store/private_access.h"

namespace ludo::platform {
namespace {

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;

// Resets a shared prepared statement at the end of a scope, so that the next use
// starts clean and a finished read holds no lock on the file.
class ResetOnExit {
  public:
    explicit ResetOnExit(sqlite3_stmt* statement) : statement_(statement) {}
    ~ResetOnExit() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

  private:
    sqlite3_stmt* statement_;
};

// An empty view may carry a null pointer, which SQLite would bind as NULL.
void bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(),
                        SQLITE_TRANSIENT, SQLITE_UTF8);
}

// The value column has no declared type, so SQLite keeps each value's own kind
// (integer or text) and never converts a text that looks like a number.
constexpr const char* setupSql =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=FULL;"
    "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)"
    " WITHOUT ROWID;";

// Another program holding the file briefly (a second copy of the client) is waited
// for this long before a statement gives up with "database is locked".
constexpr int busyTimeoutMs = 1000;

std::string errorOf(sqlite3* db) {
    return sqlite3_errmsg(db);
}

Statement prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    return Statement(statement);
}

// Why a store file could not be used; `damaged` when the file itself is at fault
// (not a database, damaged, or another program's tables) rather than the place,
// the permissions or a lock held by another program.
struct OpenFailure {
    std::string text;
    bool damaged = false;
};

bool isDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

OpenFailure failureOf(sqlite3* db, const std::string& what) {
    return {what + ": " + errorOf(db), isDamage(sqlite3_extended_errcode(db))};
}

// Nothing when the file passes SQLite's quick structural check.
std::optional<OpenFailure> checkIntegrity(sqlite3* db, const std::string& file) {
    const Statement check = prepare(db, "PRAGMA quick_check;");
    if (!check || sqlite3_step(check.get()) != SQLITE_ROW) {
        return failureOf(db, "cannot check " + file);
    }
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (verdict != nullptr && std::string_view(verdict) == "ok") return std::nullopt;
    return OpenFailure{"cannot use " + file + ": the store file is damaged", true};
}

// The files SQLite keeps next to the store in write-ahead-log mode.
std::filesystem::path companion(const std::filesystem::path& file, const char* suffix) {
    return file.string() + suffix;
}

// Gives the store file, and the log files left by an earlier run, the owner-only
// mode; SQLite creates new log files with the mode of the store file.
std::string makeStoreFilesPrivate(const std::filesystem::path& file) {
    if (std::string error = makePrivateFile(file); !error.empty()) return error;
    for (const char* suffix : {"-wal", "-shm"}) {
        if (std::string error = narrowExistingFile(companion(file, suffix)); !error.empty()) {
            return error;
        }
    }
    return {};
}

}  // namespace

struct SqliteKeyValueStore::Statements {
    Statement select;
    Statement upsert;
    Statement remove;
    Statement removeAll;
};

struct SqliteKeyValueStore::FileOpening {
    std::unique_ptr<SqliteKeyValueStore> store;
    OpenFailure failure;
};

SqliteKeyValueStore::FileOpening SqliteKeyValueStore::openFile(const std::filesystem::path& file) {
    if (std::string error = makeStoreFilesPrivate(file); !error.empty()) {
        return {nullptr, {std::move(error)}};
    }
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    Database db(raw);  // closed on every early return
    if (opened != SQLITE_OK) {
        return {nullptr,
                {"cannot open " + file.string() + ": " +
                     (raw != nullptr ? errorOf(raw) : sqlite3_errstr(opened)),
                 isDamage(opened)}};
    }
    sqlite3_busy_timeout(raw, busyTimeoutMs);

    if (sqlite3_exec(raw, setupSql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        return {nullptr, failureOf(raw, "cannot prepare " + file.string())};
    }
    if (auto damage = checkIntegrity(raw, file.string())) return {nullptr, std::move(*damage)};

    auto statements = std::make_unique<Statements>();
    const std::pair<Statement*, const char*> sources[] = {
        {&statements->select, "SELECT value FROM entries WHERE key = ?1;"},
        {&statements->upsert,
         "INSERT INTO entries (key, value) VALUES (?1, ?2)"
         " ON CONFLICT (key) DO UPDATE SET value = excluded.value;"},
        {&statements->remove, "DELETE FROM entries WHERE key = ?1;"},
        {&statements->removeAll, "DELETE FROM entries WHERE substr(key, 1, ?1) <> ?2;"},
    };
    for (const auto& [statement, sql] : sources) {
        *statement = prepare(raw, sql);
        if (*statement) continue;
        // The statements are fixed and known to be right, so a plain refusal means
        // the file holds a table of another shape under the same name.
        OpenFailure failure = failureOf(raw, "cannot use " + file.string());
        failure.damaged = failure.damaged || (sqlite3_extended_errcode(raw) & 0xff) == SQLITE_ERROR;
        return {nullptr, std::move(failure)};
    }

    return {std::unique_ptr<SqliteKeyValueStore>(
                new SqliteKeyValueStore(db.release(), std::move(statements))),
            {}};
}

SqliteKeyValueStore::OpenResult SqliteKeyValueStore::open(const std::filesystem::path& directory) {
    if (std::string error = makePrivateDirectory(directory); !error.empty()) {
        return {nullptr, "cannot use " + directory.string() + " as the store directory: " + error};
    }

    const std::filesystem::path file = directory / fileName;
    FileOpening first = openFile(file);
    if (first.store || !first.failure.damaged) return {std::move(first.store), first.failure.text};

    const SetAside setAside = setAsideBrokenStore(file, std::chrono::system_clock::now());
    if (!setAside.error.empty()) return {nullptr, first.failure.text + "; " + setAside.error};
    log::error(first.failure.text + "; it was moved to " + setAside.moved.string() +
               " and a fresh store was started");
    FileOpening fresh = openFile(file);
    return {std::move(fresh.store), fresh.failure.text};
}

SqliteKeyValueStore::SqliteKeyValueStore(sqlite3* db, std::unique_ptr<Statements> statements)
    : db_(db), statements_(std::move(statements)) {}

SqliteKeyValueStore::~SqliteKeyValueStore() {
    statements_.reset();
    sqlite3_close_v2(db_);
}

bool SqliteKeyValueStore::findRow(sqlite3_stmt* statement, std::string_view key) const {
    bindText(statement, 1, key);
    const int stepped = sqlite3_step(statement);
    if (stepped == SQLITE_ROW) return true;
    if (stepped != SQLITE_DONE) {
        log::error("Store read failed for key \"" + std::string(key) + "\": " + errorOf(db_));
    }
    return false;
}

std::optional<std::string> SqliteKeyValueStore::getString(std::string_view key) const {
    sqlite3_stmt* select = statements_->select.get();
    const ResetOnExit reset(select);
    if (!findRow(select, key) || sqlite3_column_type(select, 0) != SQLITE_TEXT) {
        return std::nullopt;
    }
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    if (bytes == nullptr) return std::string();
    return std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
}

std::optional<int> SqliteKeyValueStore::getInt(std::string_view key) const {
    sqlite3_stmt* select = statements_->select.get();
    const ResetOnExit reset(select);
    if (!findRow(select, key) || sqlite3_column_type(select, 0) != SQLITE_INTEGER) {
        return std::nullopt;
    }
    const sqlite3_int64 value = sqlite3_column_int64(select, 0);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

bool SqliteKeyValueStore::hasKey(std::string_view key) const {
    sqlite3_stmt* select = statements_->select.get();
    const ResetOnExit reset(select);
    return findRow(select, key);
}

void SqliteKeyValueStore::runWrite(sqlite3_stmt* statement, std::string_view what,
                                   std::string_view key) {
    const ResetOnExit reset(statement);
    if (sqlite3_step(statement) != SQLITE_DONE) {
        log::error("Store " + std::string(what) + " failed for key \"" + std::string(key) +
                   "\": " + errorOf(db_));
    }
}

void SqliteKeyValueStore::setString(std::string_view key, std::string_view value) {
    sqlite3_stmt* upsert = statements_->upsert.get();
    bindText(upsert, 1, key);
    bindText(upsert, 2, value);
    runWrite(upsert, "write", key);
}

void SqliteKeyValueStore::setInt(std::string_view key, int value) {
    sqlite3_stmt* upsert = statements_->upsert.get();
    bindText(upsert, 1, key);
    sqlite3_bind_int(upsert, 2, value);
    runWrite(upsert, "write", key);
}

void SqliteKeyValueStore::erase(std::string_view key) {
    sqlite3_stmt* remove = statements_->remove.get();
    bindText(remove, 1, key);
    runWrite(remove, "erase", key);
}

void SqliteKeyValueStore::eraseAll() {
    sqlite3_stmt* removeAll = statements_->removeAll.get();
    sqlite3_bind_int64(removeAll, 1, static_cast<sqlite3_int64>(installKeyPrefix.size()));
    bindText(removeAll, 2, installKeyPrefix);
    runWrite(removeAll, "erase-all", "*");
}

void SqliteKeyValueStore::flush() {
    // Every write is already durable in the write-ahead log; this folds the log back
    // into the main file so that the file alone holds everything.
    if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) !=
        SQLITE_OK) {
        log::error("Store flush failed: " + errorOf(db_));
    }
}

}  // namespace ludo::platform
