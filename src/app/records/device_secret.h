#pragma once

#include <optional>
#include <string>

#include "platform/store/key_value_store.h"

namespace ludo::app {

// The installation's device secret (256 random bits as 64 lower-case hex digits),
// read from the store, or made from the system's random source and stored when the
// store has none or holds something else under its key. Nothing when no randomness
// could be had. The secret itself is never logged.
std::optional<std::string> deviceSecret(platform::KeyValueStore& store);

}  // namespace ludo::app
