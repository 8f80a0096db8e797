#pragma once

#include "api/records/json_text.h"

namespace ludo::api {

// Body of GetMyReferRecord. Members are sent in this order; unset ones as null.
struct GetRefferHistoryData {
    JsonText userId;
    JsonText type;

    nlohmann::ordered_json toJson() const {
        return {{"userId", api::toJson(userId)}, {"type", api::toJson(type)}};
    }
};

}  // namespace ludo::api
