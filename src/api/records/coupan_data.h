#pragma once

#include "api/records/json_text.h"

namespace ludo::api {

// Body of GetCoupan. Members are sent in this order; unset ones as null.
struct CoupanData {
    JsonText userId;
    JsonText couponCode;

    nlohmann::ordered_json toJson() const {
        return {{"userId", api::toJson(userId)}, {"couponCode", api::toJson(couponCode)}};
    }
};

}  // namespace ludo::api
