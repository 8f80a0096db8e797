#pragma once

#include <string>

#include "online/socket_connection.h"
#include "platform/net/socketio/socket_io_client.h"

namespace ludo::online {

// A match connection over the platform's Socket.IO client. The client already delivers
// every callback on the main loop and never reconnects by itself, which is what the
// socket controller expects of a connection.
class SocketIoConnection final : public SocketConnection {
  public:
    SocketIoConnection(platform::SocketIoOptions options,
                       platform::SocketIoClient::Poster postToLoop);

    // The factory the app uses: callbacks are posted to the main loop that is current when
    // a connection is made, and wss certificates are checked against `caFile` (empty: the
    // system's store).
    static SocketConnectionFactory Factory(std::string caFile);

    void setHandlers(Handlers handlers) override;
    void open() override { client_.open(); }
    void close() override { client_.close(); }
    bool isOpen() const override { return client_.isConnected(); }
    std::string socketId() const override { return client_.socketId(); }
    void emit(const std::string& event, const nlohmann::ordered_json& argument) override;

  private:
    platform::SocketIoClient client_;
};

}  // namespace ludo::online
