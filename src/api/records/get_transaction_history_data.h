#pragma once

#include "api/records/json_text.h"

namespace ludo::api {

// Body of GetGameRecord. Members are sent in this order; unset ones as null.
struct GetTransactionHistoryData {
    JsonText userId;

    nlohmann::ordered_json toJson() const { return {{"userId", api::toJson(userId)}}; }
};

}  // namespace ludo::api
