/*
 * Ties the record keys to one static store pointer that the whole process shares. Reads take the
 * text under a key's name and, for records, pass it to that record's parser; saves go through
 * writableStore, which logs the drop and returns null when there is no store. The pointer is not
 * owned, so useStore has to run before records are loaded, and again with null before the store is
 * destroyed.
 */
#include "app/records/player_prefs_data.h"

#include "app/records/device_secret.h"
#include "platform/log/log.h"

namespace ludo::app {

void PlayerPrefsData::useStore(platform::KeyValueStore* store) {
    store_ = store;
}

std::optional<std::string> PlayerPrefsData::DeviceSecret() {
    if (store_ == nullptr) return std::nullopt;
    return deviceSecret(*store_);
}

platform::KeyValueStore* PlayerPrefsData::writableStore(PrefsKey prefsKey) {
    if (store_ == nullptr) {
        log::error("No store installed; dropped the write of " +
                   std::string(prefsKeyName(prefsKey)));
    }
    return store_;
}

void PlayerPrefsData::SaveData(PrefsKey prefsKey, std::string_view data) {
    if (platform::KeyValueStore* store = writableStore(prefsKey)) {
        store->setString(prefsKeyName(prefsKey), data);
        store->flush();
    }
}

void PlayerPrefsData::SaveData(PrefsKey prefsKey, int data) {
    if (platform::KeyValueStore* store = writableStore(prefsKey)) {
        store->setInt(prefsKeyName(prefsKey), data);
        store->flush();
    }
}

std::string PlayerPrefsData::GetString(PrefsKey prefsKey, std::string_view deraultValue) {
    if (store_ != nullptr) {
        // Only an absent key falls through to the default; a key stored with an empty text returns
        // that empty text.
        if (std::optional<std::string> text = store_->getString(prefsKeyName(prefsKey)))
            return *std::move(text);
    }
    return std::string(deraultValue);
}

int PlayerPrefsData::GetInt(PrefsKey prefsKey, int deraultValue) {
    return store_ != nullptr ? store_->getInt(prefsKeyName(prefsKey)).value_or(deraultValue)
                             : deraultValue;
}

bool PlayerPrefsData::HasKey(PrefsKey prefsKey) {
    return store_ != nullptr && store_->hasKey(prefsKeyName(prefsKey));
}

void PlayerPrefsData::SaveAll() {
    if (store_ != nullptr) store_->flush();
}

// No store, an absent key and an empty stored text all reach the parser as the same empty input.
RecordRead<PlayerPersonalDetails> PlayerPrefsData::GetPlayerPersonalDetails() {
    return readPlayerPersonalDetails(GetString(PrefsKey::PlayerPersonalDetails, ""));
}

RecordRead<MatchDetails> PlayerPrefsData::GetMatchDetails() {
    return readMatchDetails(GetString(PrefsKey::MatchDetails, ""));
}

RecordRead<SettingsData> PlayerPrefsData::GetSettingsData() {
    return readSettingsData(GetString(PrefsKey::SettingsData, ""));
}

RecordRead<PlayerProgressData> PlayerPrefsData::GetPlayerProgressData(std::string_view jsonData) {
    // A text given by the caller wins and is only parsed here, not saved under the key.
    if (!jsonData.empty()) return readPlayerProgressData(jsonData);
    return readPlayerProgressData(GetString(PrefsKey::PlayerProgressData, ""));
}

}  // namespace ludo::app
