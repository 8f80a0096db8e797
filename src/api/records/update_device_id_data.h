#pragma once

#include "api/records/json_text.h"

namespace ludo::api {

// Body of UpdateDeviceId. Members are sent in this order; unset ones as null.
struct UpdateDeviceIdData {
    JsonText email;
    JsonText password;
    JsonText LoginType;
    JsonText deviceId;
    JsonText deviceName;
    JsonText deviceOs;
    JsonText deviceRam;
    JsonText deviceModel;
    JsonText deviceProcessor;

    nlohmann::ordered_json toJson() const {
        return {{"email", api::toJson(email)},
                {"password", api::toJson(password)},
                {"LoginType", api::toJson(LoginType)},
                {"deviceId", api::toJson(deviceId)},
                {"deviceName", api::toJson(deviceName)},
                {"deviceOs", api::toJson(deviceOs)},
                {"deviceRam", api::toJson(deviceRam)},
                {"deviceModel", api::toJson(deviceModel)},
                {"deviceProcessor", api::toJson(deviceProcessor)}};
    }
};

}  // namespace ludo::api
