#pragma once

#include "api/records/json_text.h"

namespace ludo::api {

// Body of ChangePassword. Members are sent in this order; unset ones as null.
struct ChangePasswordData {
    JsonText userId;
    JsonText oldPassword;
    JsonText newPassword;
    JsonText confirmPassword;

    nlohmann::ordered_json toJson() const {
        return {{"userId", api::toJson(userId)},
                {"oldPassword", api::toJson(oldPassword)},
                {"newPassword", api::toJson(newPassword)},
                {"confirmPassword", api::toJson(confirmPassword)}};
    }
};

}  // namespace ludo::api
