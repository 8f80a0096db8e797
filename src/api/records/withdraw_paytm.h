#pragma once

#include "api/records/json_text.h"

namespace ludo::api {

// Body of the Paytm withdrawal, which no screen sends. Members are sent in this order; unset ones
// as null.
struct WithdrawPaytm {
    JsonText userId;
    JsonText withdrawAmount;
    JsonText userMobileNo;

    nlohmann::ordered_json toJson() const {
        return {{"userId", api::toJson(userId)},
                {"withdrawAmount", api::toJson(withdrawAmount)},
                {"userMobileNo", api::toJson(userMobileNo)}};
    }
};

}  // namespace ludo::api
