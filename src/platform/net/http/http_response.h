#pragma once

#include <string>

namespace ludo::platform {

// The outcome of one request. `error` is empty on success; otherwise it says why the
// request failed: the transport's own text (no connection, time-out, certificate refused)
// or the status line of an HTTP error status (400 and above).
struct HttpResponse {
    long status = 0;
    std::string statusLine;
    std::string body;
    std::string error;

    bool ok() const { return error.empty(); }
};

}  // namespace ludo::platform
