#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/net/socketio/socket_io_options.h"

namespace ludo::platform {

class SocketIoSession;
class SocketIoWorker;
struct SocketIoNotice;

// A Socket.IO v5 client (Engine.IO v4, WebSocket transport only) for the main namespace.
// The network runs on a thread of its own; every handler runs on the main loop through
// `postToLoop`, which must be safe to call from any thread and must stay usable for as
// long as the client lives. Nothing connects until
// `open()`, and nothing reconnects by itself. The client may be closed or destroyed at
// any moment, also from inside one of its own handlers; after `close()` or destruction
// no handler of that connection runs any more.
class SocketIoClient {
  public:
    using Poster = std::function<void(std::function<void()>)>;
    using ConnectHandler = std::function<void()>;
    // Reasons: "io server disconnect", "transport close", "transport error",
    // "ping timeout", "parse error".
    using DisconnectHandler = std::function<void(const std::string& reason)>;
    using ErrorHandler = std::function<void(const std::string& message)>;
    // The event's whole argument list as a JSON array, members in the server's order.
    using EventHandler =
        std::function<void(const std::string& name, const nlohmann::ordered_json& args)>;

    SocketIoClient(SocketIoOptions options, Poster postToLoop);
    ~SocketIoClient();
    SocketIoClient(const SocketIoClient&) = delete;
    SocketIoClient& operator=(const SocketIoClient&) = delete;

    void onConnect(ConnectHandler handler);
    // Only for a connection that had connected. The client is closed when it runs.
    void onDisconnect(DisconnectHandler handler);
    // Failures to connect (refused, time-out, certificate, CONNECT_ERROR) and faults that
    // drop an open connection (protocol errors of the server, oversized frames); the
    // latter are followed by a disconnect. The client is closed when it runs, so it may
    // open again at once.
    void onError(ErrorHandler handler);
    void onEvent(EventHandler handler);

    // Starts connecting unless a connection is already opening or open.
    void open();
    void close();
    bool isConnected() const;
    // The id the server gave this connection; empty while not connected.
    const std::string& socketId() const;

    // Sends one event with one argument, objects in their members' order and non-ASCII
    // characters as \u escapes. Events emitted while the connection is opening go out
    // once it is open; while closed they are dropped.
    void emit(const std::string& name, const nlohmann::ordered_json& argument);
    void emit(const std::string& name, const std::string& text);
    void emit(const std::string& name, const char* text);

  private:
    struct Shared;

    static void deliver(const std::shared_ptr<Shared>& shared, std::uint64_t session,
                        SocketIoNotice notice);

    SocketIoOptions options_;
    Poster postToLoop_;
    std::shared_ptr<Shared> shared_;
    std::weak_ptr<SocketIoSession> session_;
    std::uint64_t lastSession_ = 0;
    std::unique_ptr<SocketIoWorker> worker_;
};

}  // namespace ludo::platform
