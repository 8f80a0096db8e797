#pragma once

#include "api/records/json_text.h"

namespace ludo::api {

// Body of UpdatePlayerProgressData; `playerProgress` is the stored text of the progress
// record. Members are sent in this order; unset ones as null.
struct ProgressData {
    JsonText userId;
    JsonText playerProgress;

    nlohmann::ordered_json toJson() const {
        return {{"userId", api::toJson(userId)}, {"playerProgress", api::toJson(playerProgress)}};
    }
};

}  // namespace ludo::api
