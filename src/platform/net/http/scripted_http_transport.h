#pragma once

#include <vector>

#include "platform/net/http/http_transport.h"

namespace ludo::platform {

// Test double: keeps every request it is given and answers only when the test says so.
class ScriptedHttpTransport final : public HttpTransport {
  public:
    struct Sent {
        HttpRequestId id = 0;
        HttpRequest request;
        HttpCallback callback;
        bool cancelled = false;
        bool answered = false;
    };

    HttpRequestId send(HttpRequest request, HttpCallback callback) override;
    void cancel(HttpRequestId id) override;

    // Runs the callback of request number `index` (in sending order) unless it was
    // cancelled or already answered; returns whether it ran.
    bool answer(std::size_t index, HttpResponse response);

    const std::vector<Sent>& sent() const { return sent_; }

  private:
    std::vector<Sent> sent_;
};

}  // namespace ludo::platform
