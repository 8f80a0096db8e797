#pragma once

#include "api/records/json_text.h"

namespace ludo::api {

// Kept with the other records; no request sends it. Members are sent in this order;
// unset ones as null.
struct CoinDeductData {
    JsonText email;
    JsonText password;
    JsonText LoginType;
    JsonText deviceId;
    JsonText amountToDeduct;

    nlohmann::ordered_json toJson() const {
        return {{"email", api::toJson(email)},
                {"password", api::toJson(password)},
                {"LoginType", api::toJson(LoginType)},
                {"deviceId", api::toJson(deviceId)},
                {"amountToDeduct", api::toJson(amountToDeduct)}};
    }
};

}  // namespace ludo::api
