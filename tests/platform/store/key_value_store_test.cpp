/*
 * Runs one set of behaviour tests against both the in-memory and the SQLite store. The parameter
 * carries a factory, and the fixture calls it with a fresh temporary directory before each test,
 * so no values leak from one test to the next. The tests use only the common interface; a new
 * implementation joins by adding an entry to the list at the end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/store/memory_key_value_store.h"
#include "platform/store/sqlite_key_value_store.h"
#include "platform/store/temp_directory.h"

namespace ludo::platform {
namespace {

// The behaviour every store shares, run against each implementation.
struct StoreMaker {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    // Receives the fixture's directory; the in-memory maker ignores it. A null result means that
    // the store could not be made.
    std::function<std::unique_ptr<KeyValueStore>(const std::filesystem::path&)> make;
};

class KeyValueStoreContract : public ::testing::TestWithParam<StoreMaker> {
  protected:
    void SetUp() override {
        store_ = GetParam().make(directory_.path());
        // A fatal failure in SetUp keeps the test body from running, so the tests use the pointer
        // without checking it.
        ASSERT_NE(store_, nullptr);
    }
    // Declared before the store, so it is destroyed after it: the store closes its files before
    // the directory is deleted.
    testing::TempDirectory directory_;
    std::unique_ptr<KeyValueStore> store_;
};

TEST_P(KeyValueStoreContract, MissingKeyHasNothing) {
    EXPECT_FALSE(store_->hasKey("absent"));
    EXPECT_EQ(store_->getString("absent"), std::nullopt);
    EXPECT_EQ(store_->getInt("absent"), std::nullopt);
}

TEST_P(KeyValueStoreContract, TextsAndNumbersAreKeptApartByKind) {
    store_->setString("text", "42");
    store_->setInt("number", 42);
    EXPECT_EQ(store_->getString("text"), "42");
    // No conversion takes place: the text "42" does not read as the number 42, nor the other way
    // round.
    EXPECT_EQ(store_->getInt("text"), std::nullopt);
    EXPECT_EQ(store_->getInt("number"), 42);
    EXPECT_EQ(store_->getString("number"), std::nullopt);
    EXPECT_TRUE(store_->hasKey("text"));
    EXPECT_TRUE(store_->hasKey("number"));
}

TEST_P(KeyValueStoreContract, WritingAKeyReplacesValueAndKind) {
    store_->setInt("key", 1);
    store_->setString("key", "one");
    EXPECT_EQ(store_->getString("key"), "one");
    EXPECT_EQ(store_->getInt("key"), std::nullopt);
    store_->setInt("key", -7);
    EXPECT_EQ(store_->getInt("key"), -7);
    EXPECT_EQ(store_->getString("key"), std::nullopt);
}

TEST_P(KeyValueStoreContract, KeepsUnusualTextsExactly) {
    // Each text serves as both key and value. The explicit length 3 keeps the zero byte, at which
    // a plain literal would end. The list also has an empty text, bytes that are not valid UTF-8,
    // a long text, and a quote that would break a statement built by joining strings.
    const std::string values[] = {
        "",         std::string("a\0b", 3),   "\xe0\xa4\xb2\xe0\xa5\x82",
        "\xff\xfe", std::string(100000, 'x'), "'; DROP TABLE entries; --"};
    for (const std::string& value : values) {
        store_->setString(value, value);
        EXPECT_EQ(store_->getString(value), value);
    }
    // Checked after the loop, to show that the entry is still there once the later steps have run.
    EXPECT_TRUE(store_->hasKey("'; DROP TABLE entries; --"));
}

TEST_P(KeyValueStoreContract, NumbersAtTheLimits) {
    for (const int value :
         {0, 1, -1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
        store_->setInt("n", value);
        EXPECT_EQ(store_->getInt("n"), value);
    }
}

TEST_P(KeyValueStoreContract, EraseRemovesOneKey) {
    store_->setString("a", "1");
    store_->setInt("b", 2);
    store_->erase("a");
    // Erasing an absent key does nothing and must leave the other entries alone.
    store_->erase("never-there");
    EXPECT_FALSE(store_->hasKey("a"));
    EXPECT_EQ(store_->getInt("b"), 2);
}

TEST_P(KeyValueStoreContract, EraseAllRemovesEveryKeyAndStoreStaysUsable) {
    store_->setString("a", "1");
    store_->setInt("b", 2);
    store_->eraseAll();
    EXPECT_FALSE(store_->hasKey("a"));
    EXPECT_FALSE(store_->hasKey("b"));
    store_->setInt("c", 3);
    store_->flush();
    EXPECT_EQ(store_->getInt("c"), 3);
}

TEST_P(KeyValueStoreContract, EraseAllKeepsTheInstallationsOwnKeys) {
    const std::string installKey = std::string(KeyValueStore::installKeyPrefix) + "deviceSecret";
    store_->setString(installKey, "kept");
    // This key and the next resemble the install prefix without carrying it, so they must go with
    // the rest. A looser match would wrongly keep them.
    store_->setString("install", "a user key that only looks alike");
    store_->setString("installed.x", "another");
    store_->setInt("PlayerPersonalDetails", 1);
    store_->eraseAll();
    EXPECT_EQ(store_->getString(installKey), "kept");
    EXPECT_FALSE(store_->hasKey("install"));
    EXPECT_FALSE(store_->hasKey("installed.x"));
    EXPECT_FALSE(store_->hasKey("PlayerPersonalDetails"));
    // The protection covers only eraseAll; naming the key directly still removes it.
    store_->erase(installKey);
    EXPECT_FALSE(store_->hasKey(installKey));
}

std::unique_ptr<KeyValueStore> openSqlite(const std::filesystem::path& directory) {
    // The error text is dropped here. If opening fails, the null store is caught by the assertion
    // in SetUp.
    return SqliteKeyValueStore::open(directory).store;
}

// Each test above runs once per maker, and the last argument names the runs "Memory" and "Sqlite"
// instead of by index.
INSTANTIATE_TEST_SUITE_P(
    Stores, KeyValueStoreContract,
    ::testing::Values(
        StoreMaker{"Memory",
                   [](const std::filesystem::path&) -> std::unique_ptr<KeyValueStore> {
                       return std::make_unique<MemoryKeyValueStore>();
                   }},
        StoreMaker{"Sqlite", openSqlite}),
    [](const ::testing::TestParamInfo<StoreMaker>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ludo::platform
