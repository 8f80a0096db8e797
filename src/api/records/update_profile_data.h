#pragma once

#include "api/records/json_text.h"

namespace ludo::api {

// Body of UpdateProfile and ChangeMobile. Members are sent in this order; unset ones as null.
struct UpdateProfileData {
    JsonText userId;
    JsonText name;
    JsonText email;
    JsonText mobile;
    JsonText country_name;

    nlohmann::ordered_json toJson() const {
        return {{"userId", api::toJson(userId)},
                {"name", api::toJson(name)},
                {"email", api::toJson(email)},
                {"mobile", api::toJson(mobile)},
                {"country_name", api::toJson(country_name)}};
    }
};

}  // namespace ludo::api
