#pragma once

#include "api/records/json_text.h"

namespace ludo::api {

// Body of ClaimSpinPrice, which no screen sends. Members are sent in this order; unset ones as
// null.
struct UpdateSpinData {
    JsonText userId;
    JsonText userName;
    JsonText coins;

    nlohmann::ordered_json toJson() const {
        return {{"userId", api::toJson(userId)},
                {"userName", api::toJson(userName)},
                {"coins", api::toJson(coins)}};
    }
};

}  // namespace ludo::api
