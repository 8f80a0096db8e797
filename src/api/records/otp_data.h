#pragma once

#include "api/records/json_text.h"

namespace ludo::api {

// Body of OtpVerification. Members are sent in this order; unset ones as null.
struct OTPData {
    JsonText mobile;
    JsonText otp;

    nlohmann::ordered_json toJson() const {
        return {{"mobile", api::toJson(mobile)}, {"otp", api::toJson(otp)}};
    }
};

}  // namespace ludo::api
