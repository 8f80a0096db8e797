#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/system/error_code.hpp>
#include <functional>
#include <memory>
#include <string>

#include "platform/net/socketio/socket_io_endpoint.h"
#include "platform/net/socketio/socket_io_options.h"

namespace ludo::platform {

// A client WebSocket over TCP or TLS, driven from the thread that runs its io_context.
// One read and one write may be outstanding at a time. Completion handlers keep their
// owner alive; the transport itself must outlive every operation it started.
class WebSocketTransport {
  public:
    using Completion = std::function<void(const boost::system::error_code&)>;
    using Reception =
        std::function<void(const boost::system::error_code&, std::string frame, bool binary)>;

    virtual ~WebSocketTransport() = default;

    // Resolves, connects, does the TLS handshake for wss (peer certificate and host
    // name verified) and the WebSocket upgrade.
    virtual void connect(Completion done) = 0;
    virtual void read(Reception received) = 0;
    virtual void write(std::string frame, Completion done) = 0;
    // The WebSocket closing handshake.
    virtual void close(Completion done) = 0;
    // Drops the connection at once; outstanding operations end with an error.
    virtual void abort() = 0;

    // Empty with `error` set when the TLS settings cannot be loaded.
    static std::unique_ptr<WebSocketTransport> create(boost::asio::io_context& io,
                                                      const SocketIoEndpoint& endpoint,
                                                      const SocketIoOptions& options,
                                                      std::string& error);
};

}  // namespace ludo::platform
