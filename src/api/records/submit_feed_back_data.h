#pragma once

#include "api/records/json_text.h"

namespace ludo::api {

// Body of Report. Members are sent in this order; unset ones as null.
struct SubmitFeedBackData {
    JsonText userId;
    JsonText title;
    JsonText message;

    nlohmann::ordered_json toJson() const {
        return {{"userId", api::toJson(userId)},
                {"title", api::toJson(title)},
                {"message", api::toJson(message)}};
    }
};

}  // namespace ludo::api
