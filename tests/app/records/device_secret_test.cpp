/*
 * Exercises deviceSecret against SQLite stores in temporary directories. The secret is 64
 * lower-case hex digits, is kept in the store, and comes back unchanged after the store is
 * reopened or erased. A stored value of the wrong shape or kind is replaced, and the log reports
 * this without showing the new secret. Each test opens its store through openStore.
 */
#include "app/records/device_secret.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/records/log_capture.h"
#include "app/records/store_keys.h"
#include "platform/store/sqlite_key_value_store.h"
#include "platform/store/temp_directory.h"

namespace ludo::app {
namespace {

// A failed open is recorded but does not stop the caller, because EXPECT lets the function go on
// to its return; callers therefore assert the pointer before they use it.
std::unique_ptr<platform::SqliteKeyValueStore> openStore(const std::filesystem::path& directory) {
    auto opened = platform::SqliteKeyValueStore::open(directory);
    EXPECT_TRUE(opened.error.empty()) << opened.error;
    return std::move(opened.store);
}

// The first operand guards the dereferences, so an absent secret gives false.
bool isSecretText(const std::optional<std::string>& secret) {
    return secret && secret->size() == 64 &&
           secret->find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST(DeviceSecret, TwoFreshInstallsGetDifferentSecrets) {
    const testing::TempDirectory first;
    const testing::TempDirectory second;
    auto firstStore = openStore(first.path());
    auto secondStore = openStore(second.path());
    ASSERT_TRUE(firstStore && secondStore);
    const auto a = deviceSecret(*firstStore);
    const auto b = deviceSecret(*secondStore);
    EXPECT_TRUE(isSecretText(a));
    EXPECT_TRUE(isSecretText(b));
    EXPECT_NE(a, b);
}

TEST(DeviceSecret, OneInstallKeepsItsSecretAcrossRestartsAndSignOuts) {
    const testing::TempDirectory directory;
    std::optional<std::string> made;
    {
        // The inner scope destroys the store before the directory is opened again, as a restart
        // would, so the later read must come from disk.
        auto store = openStore(directory.path());
        ASSERT_TRUE(store);
        made = deviceSecret(*store);
        EXPECT_EQ(deviceSecret(*store), made);
    }
    auto restarted = openStore(directory.path());
    ASSERT_TRUE(restarted);
    EXPECT_EQ(restarted->getString(StoreKeys::deviceSecret), made);
    // Signing out erases the store, the installation's secret excepted.
    restarted->eraseAll();
    EXPECT_EQ(deviceSecret(*restarted), made);
}

TEST(DeviceSecret, AnUnusableStoredSecretIsReplacedWithoutLoggingIt) {
    struct Unusable {
        const char* name;
        std::function<void(platform::KeyValueStore&)> write;
    };
    const Unusable cases[] = {
        {"too short", [](auto& store) { store.setString(StoreKeys::deviceSecret, "abc123"); }},
        {"not hex",
         [](auto& store) { store.setString(StoreKeys::deviceSecret, std::string(64, 'Z')); }},
        {"a number", [](auto& store) { store.setInt(StoreKeys::deviceSecret, 7); }},
    };
    for (const Unusable& unusable : cases) {
        const testing::TempDirectory directory;
        auto store = openStore(directory.path());
        ASSERT_TRUE(store);
        unusable.write(*store);
        // The capture starts after the unusable value is written, so it holds just what is logged
        // from here on; its destructor restores the former logger at the end of each pass.
        const testing::LogCapture log;
        const auto secret = deviceSecret(*store);
        EXPECT_TRUE(isSecretText(secret)) << unusable.name;
        EXPECT_EQ(store->getString(StoreKeys::deviceSecret), secret) << unusable.name;
        EXPECT_NE(log.text().find("unusable"), std::string::npos) << unusable.name;
        EXPECT_EQ(log.text().find(*secret), std::string::npos) << unusable.name;
    }
}

}  // namespace
}  // namespace ludo::app
