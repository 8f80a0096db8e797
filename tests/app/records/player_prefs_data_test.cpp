/*
 * Covers PlayerPrefsData, whose static calls read and write values by PrefsKey in the store that
 * useStore last set. Values are texts or ints, and the record getters parse a text into a
 * RecordRead that holds a record or an error. The tests own their stores, so they detach each one
 * with nullptr before it is destroyed. The fixture works in memory, and a last test uses SQLite to
 * show that a record survives closing.
 */
#include "app/records/player_prefs_data.h"

#include <gtest/gtest.h>

#include "platform/log/log.h"
#include "platform/store/memory_key_value_store.h"
#include "platform/store/sqlite_key_value_store.h"
#include "platform/store/temp_directory.h"

namespace ludo::app {
namespace {

class PlayerPrefsDataTest : public ::testing::Test {
  protected:
    void SetUp() override { PlayerPrefsData::useStore(&store_); }
    // The store pointer is static state that outlasts the fixture, so it is cleared before store_
    // is destroyed and would dangle.
    void TearDown() override { PlayerPrefsData::useStore(nullptr); }
    platform::MemoryKeyValueStore store_;
};

TEST_F(PlayerPrefsDataTest, EveryKeyIsStoredUnderItsName) {
    // The names are spelled out to pin the stored form: if a key's name changed, values already
    // saved under the old one would no longer be found.
    const std::pair<PrefsKey, const char*> keys[] = {
        {PrefsKey::AI_Data, "AI_Data"},
        {PrefsKey::PlayerPersonalDetails, "PlayerPersonalDetails"},
        {PrefsKey::PlayerProgressData, "PlayerProgressData"},
        {PrefsKey::MatchDetails, "MatchDetails"},
        {PrefsKey::SettingsData, "SettingsData"},
    };
    for (const auto& [key, name] : keys) {
        PlayerPrefsData::SaveData(key, std::string("text of ") + name);
        EXPECT_EQ(store_.getString(name), std::string("text of ") + name);
        EXPECT_TRUE(PlayerPrefsData::HasKey(key));
        EXPECT_EQ(PlayerPrefsData::GetString(key, "default"), std::string("text of ") + name);
    }
}

TEST_F(PlayerPrefsDataTest, DefaultsForAbsentKeysAndForTheOtherKind) {
    EXPECT_FALSE(PlayerPrefsData::HasKey(PrefsKey::AI_Data));
    EXPECT_EQ(PlayerPrefsData::GetString(PrefsKey::AI_Data, "fallback"), "fallback");
    EXPECT_EQ(PlayerPrefsData::GetInt(PrefsKey::AI_Data, -3), -3);

    // A key holds one kind of value at a time. After the int 41 is saved, a read as text gives the
    // caller's default and not "41".
    PlayerPrefsData::SaveData(PrefsKey::AI_Data, 41);
    EXPECT_EQ(PlayerPrefsData::GetInt(PrefsKey::AI_Data, 0), 41);
    EXPECT_EQ(PlayerPrefsData::GetString(PrefsKey::AI_Data, "fallback"), "fallback");

    // The text replaces the int under the same key, and its digits are not converted, so GetInt
    // now falls back to 0.
    PlayerPrefsData::SaveData(PrefsKey::AI_Data, "41");
    EXPECT_EQ(PlayerPrefsData::GetInt(PrefsKey::AI_Data, 0), 0);
    EXPECT_EQ(PlayerPrefsData::GetString(PrefsKey::AI_Data, ""), "41");
}

TEST_F(PlayerPrefsDataTest, RecordsAreReadFromTheirKeys) {
    PlayerPrefsData::SaveData(PrefsKey::PlayerPersonalDetails, R"({"userId":"9"})");
    PlayerPrefsData::SaveData(PrefsKey::MatchDetails, R"({"roomId":"r1"})");
    PlayerPrefsData::SaveData(PrefsKey::SettingsData, R"({"vibration":true})");
    PlayerPrefsData::SaveData(PrefsKey::PlayerProgressData, R"({"profilePicture":"stored"})");

    EXPECT_EQ(PlayerPrefsData::GetPlayerPersonalDetails().record.value().userId, "9");
    EXPECT_EQ(PlayerPrefsData::GetMatchDetails().record.value().roomId, "r1");
    EXPECT_TRUE(PlayerPrefsData::GetSettingsData().record.value().vibration);
    EXPECT_EQ(PlayerPrefsData::GetPlayerProgressData("").record.value().profilePicture, "stored");
    // A record text passed as the argument takes precedence over the stored one.
    EXPECT_EQ(PlayerPrefsData::GetPlayerProgressData(R"({"profilePicture":"given"})")
                  .record.value()
                  .profilePicture,
              "given");
}

TEST_F(PlayerPrefsDataTest, UnreadableRecordIsAnErrorValue) {
    PlayerPrefsData::SaveData(PrefsKey::MatchDetails, "{broken");
    // Broken JSON gives no record and a message in error, not an exception. Callers must look at
    // record first, since calling value() on it here would throw.
    const RecordRead<MatchDetails> read = PlayerPrefsData::GetMatchDetails();
    EXPECT_FALSE(read.record.has_value());
    EXPECT_FALSE(read.error.empty());
}

TEST(PlayerPrefsDataWithoutStore, ReadsDefaultsAndDropsWrites) {
    // The log level is shared state as well, so the end of the test sets it to Info for the tests
    // that follow.
    log::setLevel(log::Level::Off);
    PlayerPrefsData::useStore(nullptr);
    // With no store set, writes vanish quietly and reads behave as if the key were absent: they
    // give the caller's default, or a default record for GetSettingsData.
    PlayerPrefsData::SaveData(PrefsKey::SettingsData, "{}");
    PlayerPrefsData::SaveData(PrefsKey::AI_Data, 1);
    PlayerPrefsData::SaveAll();
    EXPECT_FALSE(PlayerPrefsData::HasKey(PrefsKey::SettingsData));
    EXPECT_EQ(PlayerPrefsData::GetString(PrefsKey::SettingsData, "d"), "d");
    EXPECT_EQ(PlayerPrefsData::GetInt(PrefsKey::AI_Data, 5), 5);
    EXPECT_EQ(PlayerPrefsData::GetSettingsData().record, SettingsData{});
    log::setLevel(log::Level::Info);
}

TEST(PlayerPrefsDataOnDisk, SavedRecordsOutliveTheStore) {
    const testing::TempDirectory directory;
    {
        auto store = platform::SqliteKeyValueStore::open(directory.path()).store;
        ASSERT_NE(store, nullptr);
        PlayerPrefsData::useStore(store.get());
        PlayerPersonalDetails details;
        details.userId = "42";
        details.coins = "75";
        PlayerPrefsData::SaveData(PrefsKey::PlayerPersonalDetails, toStoredText(details));
        // Detached here because the unique_ptr frees the store at the end of this scope.
        PlayerPrefsData::useStore(nullptr);
    }
    auto reopened = platform::SqliteKeyValueStore::open(directory.path()).store;
    ASSERT_NE(reopened, nullptr);
    PlayerPrefsData::useStore(reopened.get());
    // The result holds the parsed record itself, so the checks can follow after the store is
    // detached.
    const RecordRead<PlayerPersonalDetails> read = PlayerPrefsData::GetPlayerPersonalDetails();
    PlayerPrefsData::useStore(nullptr);
    ASSERT_TRUE(read.record.has_value()) << read.error;
    EXPECT_EQ(read.record->userId, "42");
    EXPECT_EQ(read.record->coins, "75");
}

}  // namespace
}  // namespace ludo::app
