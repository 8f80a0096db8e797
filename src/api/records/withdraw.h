#pragma once

#include "api/records/json_text.h"

namespace ludo::api {

// Body of WithdrawBank. Members are sent in this order; unset ones as null.
struct Withdraw {
    JsonText userId;
    JsonText withdrawAmount;
    JsonText paymentType;
    JsonText userMobileNo;
    JsonText orderId;

    nlohmann::ordered_json toJson() const {
        return {{"userId", api::toJson(userId)},
                {"withdrawAmount", api::toJson(withdrawAmount)},
                {"paymentType", api::toJson(paymentType)},
                {"userMobileNo", api::toJson(userMobileNo)},
                {"orderId", api::toJson(orderId)}};
    }
};

}  // namespace ludo::api
