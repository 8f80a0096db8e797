#pragma once

#include "app/records/player_prefs_data.h"
#include "platform/store/memory_key_value_store.h"

namespace ludo::api {

// Installs an empty store for the records (and so for the device secret) for one
// test and takes it away afterwards.
class InstalledStore {
  public:
    InstalledStore() { app::PlayerPrefsData::useStore(&store); }
    ~InstalledStore() { app::PlayerPrefsData::useStore(nullptr); }
    InstalledStore(const InstalledStore&) = delete;
    InstalledStore& operator=(const InstalledStore&) = delete;

    platform::MemoryKeyValueStore store;
};

}  // namespace ludo::api
