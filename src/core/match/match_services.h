#pragma once

#include "core/match/match_analytics.h"
#include "core/match/match_connection.h"
#include "core/match/match_hooks.h"
#include "core/match/match_sounds.h"
#include "core/rules/random_source.h"

namespace ludo::core {

// The outside services a match scene works with. Null pointers fall back to the
// application's sound service, no analytics, no connection (offline and local games) and a random
// source seeded from the device. The services must outlive the match scene.
struct MatchServices {
    MatchSounds* sounds = nullptr;
    MatchAnalytics* analytics = nullptr;
    MatchConnection* connection = nullptr;
    rules::RandomSource* random = nullptr;
    MatchHooks hooks;
};

}  // namespace ludo::core
