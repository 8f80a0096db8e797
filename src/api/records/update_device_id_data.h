#pragma once

#include "api/device_details.h"
#include "api/records/json_text.h"

namespace ludo::api {

// Body of UpdateDeviceId. Members are sent in this order; unset ones as null.
struct UpdateDeviceIdData {
    JsonText email;
    JsonText password;
    JsonText LoginType;
    DeviceDetails device;

    nlohmann::ordered_json toJson() const {
        nlohmann::ordered_json body = {{"email", api::toJson(email)},
                                       {"password", api::toJson(password)},
                                       {"LoginType", api::toJson(LoginType)}};
        device.appendTo(body);
        return body;
    }
};

}  // namespace ludo::api
