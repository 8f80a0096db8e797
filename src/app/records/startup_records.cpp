/*
 * Prepares the store at start-up and loads the four records from it. runStartupWipe works on the
 * store it is given, while loadStartupRecords goes through PlayerPrefsData, so useStore must come
 * before the load. The wipe must come before the load as well, or the records returned would still
 * hold what it then erases.
 */
#include "app/records/startup_records.h"

#include "app/records/player_prefs_data.h"
#include "app/records/store_keys.h"
#include "platform/log/log.h"

namespace ludo::app {
namespace {

// The stored text holds personal data (mobile number, e-mail), so the log gets only
// its length.
std::string describeStoredText(PrefsKey key) {
    return "<" + std::to_string(PlayerPrefsData::GetString(key, "").size()) + " characters>";
}

template <typename Record>
Record readOrReset(PrefsKey key, RecordRead<Record> read, std::string_view logText) {
    if (read.record) return *std::move(read.record);
    // Logged before saving, because describeStoredText reads the store again and after SaveData
    // would give the length of the defaults instead of the unreadable text.
    log::error(std::string(logText) + describeStoredText(key) + " exception = " + read.error);
    Record defaults;
    PlayerPrefsData::SaveData(key, toStoredText(defaults));
    return defaults;
}

}  // namespace

void runStartupWipe(platform::KeyValueStore& store) {
    if (store.hasKey(StoreKeys::firstTime)) return;
    store.eraseAll();
    // The marker goes in after the erase, which would otherwise remove it and cause another wipe
    // on the next start.
    store.setInt(StoreKeys::firstTime, 1);
    store.flush();
}

StartupRecords loadStartupRecords() {
    StartupRecords records;
    records.playerPersonalDetails =
        readOrReset(PrefsKey::PlayerPersonalDetails, PlayerPrefsData::GetPlayerPersonalDetails(),
                    "Error while parsing player personal details = ");
    records.playerProgressData =
        readOrReset(PrefsKey::PlayerProgressData, PlayerPrefsData::GetPlayerProgressData(""),
                    "Error while parsing player progress data = ");
    records.settingsData = readOrReset(PrefsKey::SettingsData, PlayerPrefsData::GetSettingsData(),
                                       "Error while parsing settings data = ");
    records.matchDetails = readOrReset(PrefsKey::MatchDetails, PlayerPrefsData::GetMatchDetails(),
                                       "Error while parsing match details = ");
    return records;
}

}  // namespace ludo::app
