/*
 * Checks the startup wipe and the loading of the four stored records, against an in-memory store
 * and a SQLite store in a temporary directory. PlayerPrefsData reaches its store through one
 * shared pointer set by useStore, so a test installs its store before saving or loading and sets
 * the pointer back to null before that store is destroyed. runStartupWipe has to come before any
 * SaveData, because a store without the marker is erased whole. The parameterized suite breaks one
 * record at a time and expects the other three to come through untouched.
 */
#include "app/records/startup_records.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/records/log_capture.h"
#include "app/records/player_prefs_data.h"
#include "app/records/store_keys.h"
#include "platform/store/memory_key_value_store.h"
#include "platform/store/sqlite_key_value_store.h"
#include "platform/store/temp_directory.h"

namespace ludo::app {
namespace {

TEST(StartupWipe, AStoreWithoutTheMarkerIsErasedOnceAndMarked) {
    platform::MemoryKeyValueStore store;
    store.setString("PlayerPersonalDetails", R"({"userId":"old"})");
    store.setInt("tokennumber", 2);
    runStartupWipe(store);
    EXPECT_FALSE(store.hasKey("PlayerPersonalDetails"));
    EXPECT_FALSE(store.hasKey("tokennumber"));
    EXPECT_EQ(store.getInt(StoreKeys::firstTime), 1);

    // A value written after the marker exists tells "erased once" from "erased at every start": a
    // second erase would lose this 3.
    store.setInt("tokennumber", 3);
    runStartupWipe(store);
    EXPECT_EQ(store.getInt("tokennumber"), 3);
}

TEST(StartupLoad, AnEmptyStoreGivesTheDefaultsAndWritesNothing) {
    platform::MemoryKeyValueStore store;
    runStartupWipe(store);
    // Counted after the wipe because setting the marker is itself a write; a higher count later
    // can only come from the load.
    const int writesAfterWipe = store.writeCount();
    PlayerPrefsData::useStore(&store);
    const StartupRecords records = loadStartupRecords();
    // The records are held by value, so the checks below no longer need the installed store.
    PlayerPrefsData::useStore(nullptr);

    EXPECT_EQ(store.writeCount(), writesAfterWipe);
    // Equality with a default-constructed record would still hold if the defaults changed, so the
    // literals after it pin the actual values.
    EXPECT_EQ(records.playerPersonalDetails, PlayerPersonalDetails{});
    EXPECT_EQ(records.playerPersonalDetails.userName, "Guest");
    EXPECT_EQ(records.playerPersonalDetails.coins, "000");
    EXPECT_EQ(records.matchDetails.numberOfPlayers, 2);
    EXPECT_EQ(records.matchDetails.gameMode, GameMode::OFFLINE);
    EXPECT_EQ(records.matchDetails.userChoosenColor, BoardColors::BLUE);
    EXPECT_EQ(records.settingsData, SettingsData{});
    EXPECT_EQ(records.playerProgressData.profilePicture, "user");
    EXPECT_EQ(records.playerProgressData.winMatches, PlayerProgressData::Grid{});
}

// Each record stored readable and different from its defaults.
const std::string personalText = R"({"userId":"17","userName":"Asha","mobileNo":"9876543210"})";
// The grid has 20 counters, four for each of five modes. The 3 sits at index 4, the first counter
// of the second mode, so the text differs from the all-zero default.
const std::string progressText =
    R"({"profilePicture":"avatar4","socialId":"","winMatches":[0,0,0,0,3,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]})";
// Only some of the members are present here and in the other texts. A missing member must not
// count as damage, since these texts are expected to load and stay as they are.
const std::string settingsText = R"({"isMusicOn":false,"isSfxOn":true,"gameChat":true})";
const std::string matchText = R"({"roomId":"r8","numberOfPlayers":4,"gameMode":1})";

// One broken record: the key says which text is overwritten, logText is the start of the expected
// log line, and checkReset looks at both the loaded record and what the store now holds.
struct CorruptCase {
    // Becomes the last part of the test's name, so it must be unique in the suite and made of
    // letters, digits or underscores.
    const char* name;
    PrefsKey key;
    const char* logText;
    std::function<void(const StartupRecords&)> checkReset;
};

class StartupLoadCorrupt : public ::testing::TestWithParam<CorruptCase> {
  protected:
    void SetUp() override {
        auto opened = platform::SqliteKeyValueStore::open(directory_.path());
        // A fatal failure here makes the framework skip the test body, so the body can rely on
        // store_ being set. TearDown still runs.
        ASSERT_NE(opened.store, nullptr) << opened.error;
        store_ = std::move(opened.store);
        PlayerPrefsData::useStore(store_.get());
        // Puts the marker in place first; after the saves it would erase them.
        runStartupWipe(*store_);
        PlayerPrefsData::SaveData(PrefsKey::PlayerPersonalDetails, personalText);
        PlayerPrefsData::SaveData(PrefsKey::PlayerProgressData, progressText);
        PlayerPrefsData::SaveData(PrefsKey::SettingsData, settingsText);
        PlayerPrefsData::SaveData(PrefsKey::MatchDetails, matchText);
    }
    // Runs before the members are destroyed, so the shared pointer never outlives store_.
    void TearDown() override { PlayerPrefsData::useStore(nullptr); }

    // Declared before store_ and therefore destroyed after it: the database is closed before its
    // directory object goes.
    testing::TempDirectory directory_;
    std::unique_ptr<platform::SqliteKeyValueStore> store_;
};

// A broken text full of personal data: a missing comma after the e-mail, the kind
// of fault whose parser message would quote the text around it.
const std::string corruptText =
    R"({"userId":"17","emailId":"asha.k@example.in" "mobileNo":"9876543210","userName":"Asha K"})";

TEST_P(StartupLoadCorrupt, OnlyTheBrokenRecordIsResetAndStored) {
    const CorruptCase& corrupt = GetParam();
    // Replaces one of the four good texts from SetUp; the same broken text serves for each record
    // type.
    PlayerPrefsData::SaveData(corrupt.key, corruptText);

    // Has to exist before the load, which is when the parse error is logged.
    const testing::LogCapture log;
    const StartupRecords records = loadStartupRecords();

    corrupt.checkReset(records);
    const std::pair<PrefsKey, const std::string*> stored[] = {
        {PrefsKey::PlayerPersonalDetails, &personalText},
        {PrefsKey::PlayerProgressData, &progressText},
        {PrefsKey::SettingsData, &settingsText},
        {PrefsKey::MatchDetails, &matchText},
    };
    for (const auto& [key, text] : stored) {
        // Compared with the exact saved text, so a load that rewrote a healthy record with its
        // missing members filled in would fail here.
        if (key != corrupt.key) {
            EXPECT_EQ(store_->getString(prefsKeyName(key)), *text);
        }
    }
    if (corrupt.key != PrefsKey::PlayerPersonalDetails) {
        EXPECT_EQ(records.playerPersonalDetails.userId, "17");
    }
    if (corrupt.key != PrefsKey::PlayerProgressData) {
        EXPECT_EQ(records.playerProgressData.profilePicture, "avatar4");
    }
    if (corrupt.key != PrefsKey::SettingsData) {
        EXPECT_FALSE(records.settingsData.isMusicOn);
    }
    if (corrupt.key != PrefsKey::MatchDetails) {
        EXPECT_EQ(records.matchDetails.roomId, "r8");
    }

    const std::string lines = log.text();
    // The log gives the length of the broken text in place of its content. With 89 characters, the
    // settings case expects "Error while parsing settings data = <89 characters> exception = ".
    EXPECT_NE(lines.find(std::string(corrupt.logText) + "<" + std::to_string(corruptText.size()) +
                         " characters> exception = "),
              std::string::npos)
        << lines;
    // The search is case-sensitive, hence both spellings of the name. The member name is included
    // because it stands right after the fault, where a quoted excerpt would show it.
    for (const char* secret : {"asha", "example", "9876543210", "Asha", "mobileNo"}) {
        EXPECT_EQ(lines.find(secret), std::string::npos) << secret << " leaked into: " << lines;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Records, StartupLoadCorrupt,
    ::testing::Values(
        CorruptCase{"Personal", PrefsKey::PlayerPersonalDetails,
                    "Error while parsing player personal details = ",
                    [](const StartupRecords& records) {
                        EXPECT_EQ(records.playerPersonalDetails, PlayerPersonalDetails{});
                        // The empty fallback differs from the default record's text, so a reset
                        // that only changed memory and removed the key would not pass.
                        EXPECT_EQ(PlayerPrefsData::GetString(PrefsKey::PlayerPersonalDetails, ""),
                                  toStoredText(PlayerPersonalDetails{}));
                    }},
        CorruptCase{"Progress", PrefsKey::PlayerProgressData,
                    "Error while parsing player progress data = ",
                    [](const StartupRecords& records) {
                        EXPECT_EQ(records.playerProgressData, PlayerProgressData{});
                        EXPECT_EQ(PlayerPrefsData::GetString(PrefsKey::PlayerProgressData, ""),
                                  toStoredText(PlayerProgressData{}));
                    }},
        CorruptCase{"Settings", PrefsKey::SettingsData, "Error while parsing settings data = ",
                    [](const StartupRecords& records) {
                        EXPECT_EQ(records.settingsData, SettingsData{});
                        EXPECT_EQ(PlayerPrefsData::GetString(PrefsKey::SettingsData, ""),
                                  toStoredText(SettingsData{}));
                    }},
        CorruptCase{"Match", PrefsKey::MatchDetails, "Error while parsing match details = ",
                    [](const StartupRecords& records) {
                        // Three members are compared in memory; the stored text below covers the
                        // whole default record.
                        EXPECT_EQ(records.matchDetails.roomId, "");
                        EXPECT_EQ(records.matchDetails.numberOfPlayers, 2);
                        EXPECT_EQ(records.matchDetails.gameMode, GameMode::OFFLINE);
                        EXPECT_EQ(PlayerPrefsData::GetString(PrefsKey::MatchDetails, ""),
                                  toStoredText(MatchDetails{}));
                    }}),
    [](const ::testing::TestParamInfo<CorruptCase>& info) { return std::string(info.param.name); });

// toStoredText does write the totals and the image URL, so their absence after the load shows that
// reading ignores them.
TEST(StartupLoad, ARecordReadAfterARestartDropsTheServerMembers) {
    const testing::TempDirectory directory;
    PlayerPersonalDetails details;
    details.userId = "5";
    details.totalWin = 12;
    details.totalLoss = 2;
    details.imageUrl = "http://pics/5.png";
    {
        // The inner scope closes the first store before the same directory is opened again, which
        // stands in for a restart.
        auto store = platform::SqliteKeyValueStore::open(directory.path()).store;
        ASSERT_NE(store, nullptr);
        runStartupWipe(*store);
        PlayerPrefsData::useStore(store.get());
        PlayerPrefsData::SaveData(PrefsKey::PlayerPersonalDetails, toStoredText(details));
        PlayerPrefsData::useStore(nullptr);
    }
    auto store = platform::SqliteKeyValueStore::open(directory.path()).store;
    ASSERT_NE(store, nullptr);
    // Must find the marker on disk and erase nothing; otherwise the user id checked below would be
    // gone.
    runStartupWipe(*store);
    PlayerPrefsData::useStore(store.get());
    const StartupRecords records = loadStartupRecords();
    PlayerPrefsData::useStore(nullptr);
    // Shows that the record itself survived, so the zeros and the empty URL below mean dropped
    // members and not a reset record.
    EXPECT_EQ(records.playerPersonalDetails.userId, "5");
    EXPECT_EQ(records.playerPersonalDetails.totalWin, 0);
    EXPECT_EQ(records.playerPersonalDetails.totalLoss, 0);
    EXPECT_EQ(records.playerPersonalDetails.imageUrl, "");
}

}  // namespace
}  // namespace ludo::app
