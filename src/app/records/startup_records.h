#pragma once

#include "app/records/match_details.h"
#include "app/records/player_personal_details.h"
#include "app/records/player_progress_data.h"
#include "app/records/settings_data.h"
#include "platform/store/key_value_store.h"

namespace ludo::app {

// The four records as the application starts with them.
struct StartupRecords {
    PlayerPersonalDetails playerPersonalDetails;
    PlayerProgressData playerProgressData;
    SettingsData settingsData;
    MatchDetails matchDetails;
};

// A store without the "firsttime4" marker was written by an earlier release: it is
// erased once and the marker set.
void runStartupWipe(platform::KeyValueStore& store);

// Reads the personal, progress, settings and match records (in that order) through
// the store installed in `PlayerPrefsData`. An unreadable record is logged, reset to
// its defaults and stored; the others are not touched, and a record that reads
// fine is not written back.
StartupRecords loadStartupRecords();

}  // namespace ludo::app
