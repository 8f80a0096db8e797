#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/store/key_value_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace ludo::platform {

// The key-value store kept in "store.sqlite3" inside a directory, one row per key.
// Each write is its own transaction, committed with a full sync before the call
// returns, so a crash never loses an acknowledged write nor leaves half a value.
// A failed read gives nothing and a failed write changes nothing; both are logged
// with the key only, never the value.
class SqliteKeyValueStore final : public KeyValueStore {
  public:
    struct OpenResult {
        std::unique_ptr<SqliteKeyValueStore> store;  // empty when opening failed
        std::string error;                           // why, when it failed
    };

    static constexpr const char* fileName = "store.sqlite3";

    // Opens (creating when needed) the directory and the store file inside it, and
    // makes both private to the user (0700 and 0600), new or not. A store file that
    // is not a database, is damaged or holds another program's tables is moved
    // aside with a timestamp (see setAsideBrokenStore), logged, and replaced by a
    // fresh empty store. A lock or a permission problem is an error instead.
    static OpenResult open(const std::filesystem::path& directory);

    ~SqliteKeyValueStore() override;
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    std::optional<std::string> getString(std::string_view key) const override;
    std::optional<int> getInt(std::string_view key) const override;
    void setString(std::string_view key, std::string_view value) override;
    void setInt(std::string_view key, int value) override;
    bool hasKey(std::string_view key) const override;
    void erase(std::string_view key) override;
    void eraseAll() override;
    void flush() override;

  private:
    struct Statements;
    struct FileOpening;

    static FileOpening openFile(const std::filesystem::path& file);

    SqliteKeyValueStore(sqlite3* db, std::unique_ptr<Statements> statements);
    // Runs a prepared write whose parameters are already bound, then resets it.
    void runWrite(sqlite3_stmt* statement, std::string_view what, std::string_view key);
    // Steps a prepared lookup with the key bound; true when a row came back.
    bool findRow(sqlite3_stmt* statement, std::string_view key) const;

    sqlite3* db_;
    std::unique_ptr<Statements> statements_;
};

}  // namespace ludo::platform
