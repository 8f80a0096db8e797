#pragma once

#include <cstdint>
#include <functional>

#include "platform/net/http/http_request.h"
#include "platform/net/http/http_response.h"

namespace ludo::platform {

using HttpRequestId = std::uint64_t;
using HttpCallback = std::function<void(HttpResponse)>;

// Sends requests and hands each outcome to its callback on the main thread, exactly once,
// unless the request is cancelled first. Callbacks are never run inside `send`.
class HttpTransport {
  public:
    virtual ~HttpTransport() = default;

    virtual HttpRequestId send(HttpRequest request, HttpCallback callback) = 0;
    // Drops the request; its callback will not run. Unknown or finished ids are ignored.
    virtual void cancel(HttpRequestId id) = 0;
};

}  // namespace ludo::platform
