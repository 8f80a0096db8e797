#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/loop/life_token.h"
#include "platform/loop/main_loop.h"
#include "platform/net/http/http_transport.h"

namespace ludo::platform {

// HTTP over libcurl's multi interface, driven from the main loop: `poll` moves every
// transfer on without blocking and runs the callbacks of those that finished. Nothing runs
// on other threads. Certificates and host names are always verified, against the system
// store or against `Options::caFile`.
class HttpClient final : public HttpTransport {
  public:
    struct Options {
        // PEM file of the authorities to trust instead of the system store; empty = system.
        std::string caFile;
        std::string userAgent = "ludo-client";
    };

    explicit HttpClient(Options options);
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    HttpRequestId send(HttpRequest request, HttpCallback callback) override;
    void cancel(HttpRequestId id) override;

    // Advances all transfers and delivers finished ones. Call once per frame.
    void poll();
    // Calls `poll` on every frame of `loop` while a transfer is out; with none out the
    // client leaves the loop alone, so an idle loop can sleep. It ends with this client.
    void pollEachFrame(MainLoop& loop);
    // Blocks for at most `timeoutMs` until a transfer has something to do; a driver with
    // nothing else to do may wait here instead of sleeping.
    void waitForActivity(int timeoutMs);

    std::size_t pendingCount() const { return transfers_.size(); }

  private:
    struct Transfer;

    // Starts the per-frame poll when a transfer goes out and ends it when none is left.
    void followTransfers();

    Options options_;
    void* multi_ = nullptr;
    HttpRequestId nextId_ = 1;
    std::map<HttpRequestId, std::unique_ptr<Transfer>> transfers_;
    MainLoop* loop_ = nullptr;
    TimerId pollHook_ = 0;
    LifeToken life_;
};

}  // namespace ludo::platform
