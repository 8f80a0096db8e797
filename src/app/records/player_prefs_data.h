#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/records/match_details.h"
#include "app/records/player_personal_details.h"
#include "app/records/player_progress_data.h"
#include "app/records/prefs_key.h"
#include "app/records/record_read.h"
#include "app/records/settings_data.h"
#include "platform/store/key_value_store.h"

namespace ludo::app {

// Class-wide access to the stored records through the store installed at start-up.
// Before a store is installed every key reads as absent and writes are dropped
// (with an error line), so that nothing can crash on a missing store.
class PlayerPrefsData {
  public:
    PlayerPrefsData() = delete;

    // Installs the store used by every operation below; null uninstalls it. The
    // store must outlive its use here.
    static void useStore(platform::KeyValueStore* store);

    // Writes under the key's name and flushes the store at once.
    static void SaveData(PrefsKey prefsKey, std::string_view data);
    static void SaveData(PrefsKey prefsKey, int data);
    static std::string GetString(PrefsKey prefsKey, std::string_view deraultValue);
    static int GetInt(PrefsKey prefsKey, int deraultValue);
    static bool HasKey(PrefsKey prefsKey);
    static void SaveAll();
    // The installation's device secret from the installed store (see deviceSecret);
    // nothing before a store is installed.
    static std::optional<std::string> DeviceSecret();

    // Each record from the text under its key; an absent or empty text gives the
    // defaults, an unreadable one an error.
    static RecordRead<PlayerPersonalDetails> GetPlayerPersonalDetails();
    static RecordRead<MatchDetails> GetMatchDetails();
    static RecordRead<SettingsData> GetSettingsData();
    // From `jsonData`, or from the text under "PlayerProgressData" when it is empty.
    static RecordRead<PlayerProgressData> GetPlayerProgressData(std::string_view jsonData);

  private:
    static platform::KeyValueStore* writableStore(PrefsKey prefsKey);

    static inline platform::KeyValueStore* store_ = nullptr;
};

}  // namespace ludo::app
