#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/system/error_code.hpp>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/net/socketio/engine_io_packet.h"
#include "platform/net/socketio/socket_io_notice.h"
#include "platform/net/socketio/socket_io_options.h"
#include "platform/net/socketio/web_socket_transport.h"

namespace ludo::platform {

// One connection to the main namespace of a Socket.IO server, from the WebSocket
// upgrade to the close. Lives on the network thread: every member function must be
// called there, and every outcome goes out through `notify`. It keeps itself alive
// through its pending operations and is freed when the last of them ends.
class SocketIoSession : public std::enable_shared_from_this<SocketIoSession> {
  public:
    using Notify = std::function<void(SocketIoNotice)>;

    SocketIoSession(boost::asio::io_context& io, SocketIoOptions options, Notify notify);
    // Runs over `transport` instead of one made from the options' URL, so that tests can
    // feed the session frames of their own.
    SocketIoSession(boost::asio::io_context& io, SocketIoOptions options, Notify notify,
                    std::unique_ptr<WebSocketTransport> transport);

    void start();
    // Sends an event with one argument; held back until the server has accepted the
    // connection, dropped once it is over.
    void send(const std::string& name, const nlohmann::ordered_json& argument);
    // Says goodbye to the server and closes; reported as "io client disconnect".
    void close();

  private:
    enum class State { Opening, Joining, Connected, Closing, Closed };
    enum class Ending { Graceful, Abrupt };

    bool opening() const { return state_ == State::Opening || state_ == State::Joining; }
    void onTransportConnected(const boost::system::error_code& ec);
    void readNext();
    void onFrame(const boost::system::error_code& ec, const std::string& frame, bool binary);
    void onReadError(const boost::system::error_code& ec);
    void onEngineIoPacket(const EngineIoPacket& packet);
    void onSocketIoMessage(const std::string& data);
    void onConnectAccepted(const nlohmann::ordered_json& payload);
    // Checks for silence after `wait`, and again until the connection ends.
    void watchHeartbeat(std::chrono::steady_clock::duration wait);
    void write(std::string frame);
    void writeNext();
    // A server that breaks the protocol.
    void fault(const std::string& message);
    void fail(const std::string& message, const std::string& reason, Ending ending);
    void finish(const std::string& reason, Ending ending, const std::string& error = {});

    boost::asio::io_context& io_;
    SocketIoOptions options_;
    Notify notify_;
    std::unique_ptr<WebSocketTransport> transport_;
    boost::asio::steady_timer connectTimer_;
    boost::asio::steady_timer heartbeat_;
    std::chrono::milliseconds silenceLimit_{0};
    std::chrono::steady_clock::time_point lastHeard_;
    State state_ = State::Opening;
    // Frames handed to the transport one at a time.
    std::deque<std::string> outbox_;
    bool writing_ = false;
    // Events emitted before the server accepted the connection.
    std::vector<std::string> held_;
};

}  // namespace ludo::platform
