#include "platform/store/sqlite_key_value_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>

#include "platform/store/temp_directory.h"

namespace ludo::platform {
namespace {

std::unique_ptr<SqliteKeyValueStore> openOrFail(const std::filesystem::path& directory) {
    auto opened = SqliteKeyValueStore::open(directory);
    EXPECT_TRUE(opened.error.empty()) << opened.error;
    return std::move(opened.store);
}

TEST(SqliteKeyValueStore, ValuesSurviveClosingAndReopening) {
    const testing::TempDirectory directory;
    {
        auto store = openOrFail(directory.path());
        ASSERT_NE(store, nullptr);
        store->setString("PlayerPersonalDetails", "{\"userId\":\"7\"}");
        store->setInt("firsttime4", 1);
        store->setString("gone", "x");
        store->erase("gone");
    }
    EXPECT_TRUE(std::filesystem::exists(directory.path() / SqliteKeyValueStore::fileName));
    auto reopened = openOrFail(directory.path());
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->getString("PlayerPersonalDetails"), "{\"userId\":\"7\"}");
    EXPECT_EQ(reopened->getInt("firsttime4"), 1);
    EXPECT_FALSE(reopened->hasKey("gone"));
}

TEST(SqliteKeyValueStore, AWriteIsCommittedWhenTheCallReturns) {
    const testing::TempDirectory directory;
    auto writer = openOrFail(directory.path());
    ASSERT_NE(writer, nullptr);
    writer->setInt("tokennumber", 2);
    // A second connection sees the value while the writer is still open: the write
    // is not waiting in any buffer of the first connection.
    auto reader = openOrFail(directory.path());
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->getInt("tokennumber"), 2);
    writer->eraseAll();
    EXPECT_FALSE(reader->hasKey("tokennumber"));
}

TEST(SqliteKeyValueStore, CreatesAMissingDirectory) {
    const testing::TempDirectory directory;
    const auto nested = directory.path() / "a" / "b";
    auto store = openOrFail(nested);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(std::filesystem::is_directory(nested));
}

void writeFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}

struct BadPlace {
    const char* name;
    std::function<std::filesystem::path(const std::filesystem::path&)> prepare;
};

class SqliteKeyValueStoreBadPlace : public ::testing::TestWithParam<BadPlace> {};

TEST_P(SqliteKeyValueStoreBadPlace, OpeningGivesAnErrorValue) {
    const testing::TempDirectory directory;
    const auto target = GetParam().prepare(directory.path());
    const auto opened = SqliteKeyValueStore::open(target);
    EXPECT_EQ(opened.store, nullptr);
    EXPECT_FALSE(opened.error.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Places, SqliteKeyValueStoreBadPlace,
    ::testing::Values(BadPlace{"DirectoryIsAFile",
                               [](const std::filesystem::path& root) {
                                   writeFile(root / "plain", "not a directory");
                                   return root / "plain";
                               }},
                      BadPlace{"DirectoryUnderAFile",
                               [](const std::filesystem::path& root) {
                                   writeFile(root / "plain", "not a directory");
                                   return root / "plain" / "inner";
                               }},
                      BadPlace{"StoreFileIsGarbage",
                               [](const std::filesystem::path& root) {
                                   writeFile(root / SqliteKeyValueStore::fileName,
                                             std::string(8192, '\x5a') + "this is not a database");
                                   return root;
                               }},
                      BadPlace{"StoreFileIsADirectory",
                               [](const std::filesystem::path& root) {
                                   std::filesystem::create_directory(root /
                                                                     SqliteKeyValueStore::fileName);
                                   return root;
                               }},
                      BadPlace{"StoreFileHasAForeignTable",
                               [](const std::filesystem::path& root) {
                                   // Another program's database in the same place, with a table of
                                   // the same name but another shape.
                                   sqlite3* db = nullptr;
                                   const auto file = root / SqliteKeyValueStore::fileName;
                                   sqlite3_open(file.c_str(), &db);
                                   sqlite3_exec(db, "CREATE TABLE entries (id INTEGER);", nullptr,
                                                nullptr, nullptr);
                                   sqlite3_close(db);
                                   return root;
                               }}),
    [](const ::testing::TestParamInfo<BadPlace>& info) { return std::string(info.param.name); });

TEST(SqliteKeyValueStore, ATruncatedStoreFileIsRefused) {
    const testing::TempDirectory directory;
    {
        auto store = openOrFail(directory.path());
        ASSERT_NE(store, nullptr);
        for (int i = 0; i < 200; ++i)
            store->setString("key" + std::to_string(i), std::string(500, 'v'));
        store->flush();
    }
    const auto file = directory.path() / SqliteKeyValueStore::fileName;
    std::filesystem::remove(directory.path() /
                            (std::string(SqliteKeyValueStore::fileName) + "-wal"));
    std::filesystem::remove(directory.path() /
                            (std::string(SqliteKeyValueStore::fileName) + "-shm"));
    std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
    const auto opened = SqliteKeyValueStore::open(directory.path());
    EXPECT_EQ(opened.store, nullptr);
    EXPECT_FALSE(opened.error.empty());
}

}  // namespace
}  // namespace ludo::platform
