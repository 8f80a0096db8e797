#pragma once

#include "api/records/json_text.h"

namespace ludo::api {

// Body of Registration. Members are sent in this order; unset ones as null.
struct RegistrationData {
    JsonText name;
    JsonText mobile;
    JsonText referalCode;
    JsonText deviceId;
    JsonText deviceName;
    JsonText deviceOs;
    JsonText deviceRam;
    JsonText deviceModel;
    JsonText deviceProcessor;

    nlohmann::ordered_json toJson() const {
        return {{"name", api::toJson(name)},
                {"mobile", api::toJson(mobile)},
                {"referalCode", api::toJson(referalCode)},
                {"deviceId", api::toJson(deviceId)},
                {"deviceName", api::toJson(deviceName)},
                {"deviceOs", api::toJson(deviceOs)},
                {"deviceRam", api::toJson(deviceRam)},
                {"deviceModel", api::toJson(deviceModel)},
                {"deviceProcessor", api::toJson(deviceProcessor)}};
    }
};

}  // namespace ludo::api
