#pragma once

#include "api/records/json_text.h"

namespace ludo::api {

// Body of Login. Members are sent in this order; unset ones as null.
struct LoginData {
    JsonText email;
    JsonText password;
    JsonText LoginType;
    JsonText deviceId;

    nlohmann::ordered_json toJson() const {
        return {{"email", api::toJson(email)},
                {"password", api::toJson(password)},
                {"LoginType", api::toJson(LoginType)},
                {"deviceId", api::toJson(deviceId)}};
    }
};

}  // namespace ludo::api
