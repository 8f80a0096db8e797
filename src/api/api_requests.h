#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "api/request_type.h"
#include "platform/loop/life_token.h"
#include "platform/loop/main_loop.h"
#include "platform/net/http/http_transport.h"

namespace ludo::api {

// The answer handler of a numbered request: on success the reply body and "", on failure
// "" and the reason.
using ResponseHandler = std::function<void(RequestType requestType, std::string serverResponse,
                                           bool isShowErrorMessage, std::string errorMessage)>;

// One numbered request while it is being sent, retried or given up.
struct APIRequests {
    std::optional<std::string> pdata;  // the body; none sends a GET
    std::string contentType;           // of the body
    std::string url;
    bool isShowErrorMessage = true;
    RequestType requestCode = RequestType::Registration;
    std::optional<platform::HttpRequestId> requestMethod;  // the attempt on the wire
    platform::TimerId timerMethod = 0;                     // its time-out, or the offline wait
    std::int32_t retryCount = 0;
    ResponseHandler callbackMethod;
    // The handler's owner: once it is gone the answer is dropped.
    platform::LifeWatch owner;
    bool finished = false;
};

}  // namespace ludo::api
