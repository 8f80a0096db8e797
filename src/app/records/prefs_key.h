#pragma once

#include <string_view>

namespace ludo::app {

// Keys of the stored records; the key text in the store is the enumerator's name.
enum class PrefsKey : int {
    AI_Data = 0,
    PlayerPersonalDetails = 1,
    PlayerProgressData = 2,
    MatchDetails = 3,
    SettingsData = 4
};

constexpr std::string_view prefsKeyName(PrefsKey key) {
    switch (key) {
        case PrefsKey::AI_Data:
            return "AI_Data";
        case PrefsKey::PlayerPersonalDetails:
            return "PlayerPersonalDetails";
        case PrefsKey::PlayerProgressData:
            return "PlayerProgressData";
        case PrefsKey::MatchDetails:
            return "MatchDetails";
        case PrefsKey::SettingsData:
            return "SettingsData";
    }
    return {};
}

}  // namespace ludo::app
