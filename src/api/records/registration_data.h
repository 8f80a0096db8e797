#pragma once

#include "api/device_details.h"
#include "api/records/json_text.h"

namespace ludo::api {

// Body of Registration. Members are sent in this order; unset ones as null.
struct RegistrationData {
    JsonText name;
    JsonText mobile;
    JsonText referalCode;
    DeviceDetails device;

    nlohmann::ordered_json toJson() const {
        nlohmann::ordered_json body = {{"name", api::toJson(name)},
                                       {"mobile", api::toJson(mobile)},
                                       {"referalCode", api::toJson(referalCode)}};
        device.appendTo(body);
        return body;
    }
};

}  // namespace ludo::api
