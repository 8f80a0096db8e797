/*
 * Drives one Socket.IO connection as a chain of asynchronous callbacks. start() connects the
 * transport, and reading begins once the WebSocket is up; the Open packet moves the state from
 * Opening to Joining and sends a Connect, and the server's Connect moves it to Connected and
 * releases the held events. An incoming frame passes through the Engine.IO layer, then the
 * Socket.IO layer, before the next is read. Outgoing frames share one queue and are written one by
 * one. Endings meet in finish(), which reports them and either lets the queue drain or aborts.
 */
#include "platform/net/socketio/socket_io_session.h"

#include <boost/asio/error.hpp>
#include <boost/asio/ssl/error.hpp>
#include <boost/beast/websocket/error.hpp>
#include <utility>

#include "platform/net/socketio/engine_io_handshake.h"
#include "platform/net/socketio/socket_io_endpoint.h"
#include "platform/net/socketio/socket_io_packet.h"

namespace ludo::platform {

namespace asio = boost::asio;
using boost::system::error_code;
using Kind = SocketIoNotice::Kind;

namespace {

std::string messageFrame(const SocketIoPacket& packet) {
    return EngineIoPacket{EngineIoPacketType::Message, packet.encode()}.encode();
}

std::string controlFrame(SocketIoPacketType type) {
    SocketIoPacket packet;
    packet.type = type;
    return messageFrame(packet);
}

// These errors mean the remote side went away and are reported as "transport close" once
// connected; stream_truncated is a TLS peer that dropped TCP without its closing message.
bool closedByPeer(const error_code& ec) {
    return ec == boost::beast::websocket::error::closed || ec == asio::error::eof ||
           ec == asio::error::connection_reset || ec == asio::ssl::error::stream_truncated;
}

// CONNECT_ERROR carries {"message": ...} (or, from older servers, a bare string).
std::string connectErrorMessage(const nlohmann::ordered_json& payload) {
    if (payload.is_string()) return payload.get<std::string>();
    // decode() lets through just objects and strings for this type, so this is an object; without
    // a usable message its JSON text is returned.
    const auto message = payload.find("message");
    if (message != payload.end() && message->is_string()) return message->get<std::string>();
    return payload.dump(-1, ' ', true, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

SocketIoSession::SocketIoSession(asio::io_context& io, SocketIoOptions options, Notify notify)
    : SocketIoSession(io, std::move(options), std::move(notify), nullptr) {}

SocketIoSession::SocketIoSession(asio::io_context& io, SocketIoOptions options, Notify notify,
                                 std::unique_ptr<WebSocketTransport> transport)
    : io_(io),
      options_(std::move(options)),
      notify_(std::move(notify)),
      transport_(std::move(transport)),
      connectTimer_(io),
      heartbeat_(io) {}

void SocketIoSession::start() {
    std::string error;
    if (!transport_) {
        if (const auto endpoint = SocketIoEndpoint::fromOptions(options_, error)) {
            transport_ = WebSocketTransport::create(io_, *endpoint, options_, error);
        }
    }
    // No transport means the options were refused or creation failed; finish() then runs with a
    // null transport_ and reports Closed before start() returns.
    if (!transport_) return fail(error, "transport error", Ending::Abrupt);

    connectTimer_.expires_after(options_.connectTimeout);
    // shared_from_this() needs a session already owned by a shared_ptr, and the copy keeps it
    // alive until the handler has run. opening() is tested as well because cancel() cannot recall
    // a timeout that has already been queued.
    connectTimer_.async_wait([self = shared_from_this()](const error_code& ec) {
        if (!ec && self->opening())
            self->fail("connect timeout", "transport error", Ending::Abrupt);
    });
    transport_->connect(
        [self = shared_from_this()](const error_code& ec) { self->onTransportConnected(ec); });
}

void SocketIoSession::send(const std::string& name, const nlohmann::ordered_json& argument) {
    if (state_ == State::Connected) {
        write(messageFrame(SocketIoPacket::event(name, argument)));
    } else if (opening()) {
        held_.push_back(messageFrame(SocketIoPacket::event(name, argument)));
    }
}

void SocketIoSession::close() {
    // Queued without starting a write; finish() sets Closing and runs the queue, so the goodbye
    // follows events queued earlier. While Joining no Disconnect is sent, yet the WebSocket is
    // still closed in order.
    if (state_ == State::Connected) outbox_.push_back(controlFrame(SocketIoPacketType::Disconnect));
    finish("io client disconnect", Ending::Graceful);
}

void SocketIoSession::onTransportConnected(const error_code& ec) {
    // A timeout or close() may have ended the session while the connect was pending.
    if (state_ != State::Opening) return;
    if (ec) return fail("connect failed: " + ec.message(), "transport error", Ending::Abrupt);
    readNext();
}

void SocketIoSession::readNext() {
    transport_->read(
        [self = shared_from_this()](const error_code& ec, std::string frame, bool binary) {
            self->onFrame(ec, frame, binary);
        });
}

void SocketIoSession::onFrame(const error_code& ec, const std::string& frame, bool binary) {
    if (state_ == State::Closing || state_ == State::Closed) return;
    if (ec) return onReadError(ec);
    // Whatever arrives counts as a sign of life, not just pings. The Open packet sets this time
    // before the first heartbeat check is armed.
    lastHeard_ = std::chrono::steady_clock::now();
    if (binary) return fault("binary frames are not supported");
    const auto packet = EngineIoPacket::decode(frame);
    if (!packet) return fault("malformed frame");
    onEngineIoPacket(*packet);
    // Handling the frame may have ended the session, in which case no further read is started.
    if (state_ != State::Closing && state_ != State::Closed) readNext();
}

void SocketIoSession::onReadError(const error_code& ec) {
    if (ec == boost::beast::websocket::error::message_too_big) {
        return fail("message exceeds the size limit", "transport error", Ending::Abrupt);
    }
    if (opening())
        return fail("connect failed: " + ec.message(), "transport error", Ending::Abrupt);
    finish(closedByPeer(ec) ? "transport close" : "transport error", Ending::Abrupt);
}

void SocketIoSession::onEngineIoPacket(const EngineIoPacket& packet) {
    switch (packet.type) {
        case EngineIoPacketType::Open: {
            if (state_ != State::Opening) return fault("unexpected open packet");
            const auto handshake = EngineIoHandshake::parse(packet.data);
            if (!handshake) return fault("malformed open packet");
            silenceLimit_ = handshake->silenceLimit();
            // The connect timer keeps running through Joining, so it covers the server's answer to
            // the Connect as well.
            state_ = State::Joining;
            watchHeartbeat(silenceLimit_);
            write(controlFrame(SocketIoPacketType::Connect));
            return;
        }
        case EngineIoPacketType::Close:
            return finish("transport close", Ending::Graceful);
        case EngineIoPacketType::Ping:
            return write(EngineIoPacket{EngineIoPacketType::Pong, packet.data}.encode());
        case EngineIoPacketType::Message:
            if (state_ == State::Opening) return fault("message before the open packet");
            return onSocketIoMessage(packet.data);
        case EngineIoPacketType::Pong:
        case EngineIoPacketType::Upgrade:
        case EngineIoPacketType::Noop:
            return;
    }
}

void SocketIoSession::onSocketIoMessage(const std::string& data) {
    const auto packet = SocketIoPacket::decode(data);
    if (!packet) return fault("malformed packet");
    // This session joins the main namespace alone; packets for others are skipped, not treated as
    // faults.
    if (packet->nsp != "/") return;
    switch (packet->type) {
        case SocketIoPacketType::Connect:
            if (state_ == State::Joining)
                onConnectAccepted(packet->payload.value_or(nlohmann::ordered_json()));
            return;
        case SocketIoPacketType::ConnectError:
            if (state_ == State::Joining)
                fail(connectErrorMessage(*packet->payload), "io server disconnect",
                     Ending::Graceful);
            return;
        case SocketIoPacketType::Event: {
            if (state_ != State::Connected) return;
            const auto& payload = *packet->payload;
            // ["chat",1,2] is reported as text "chat" with args [1,2], and ["chat"] with an empty
            // array.
            notify_({Kind::Event,
                     payload[0].get<std::string>(),
                     {},
                     nlohmann::ordered_json(
                         nlohmann::ordered_json::array_t(payload.begin() + 1, payload.end()))});
            return;
        }
        case SocketIoPacketType::Disconnect:
            return finish("io server disconnect", Ending::Graceful);
        case SocketIoPacketType::Ack:
            return;  // this client never asks for acknowledgements
        case SocketIoPacketType::BinaryEvent:
        case SocketIoPacketType::BinaryAck:
            return fault("binary packets are not supported");
    }
}

void SocketIoSession::onConnectAccepted(const nlohmann::ordered_json& payload) {
    // A Connect without payload decodes fine and arrives here as JSON null, which ends as a fault.
    const auto sid = payload.is_object() ? payload.find("sid") : payload.end();
    if (!payload.is_object() || sid == payload.end() || !sid->is_string()) {
        return fault("connect packet without a socket id");
    }
    state_ = State::Connected;
    connectTimer_.cancel();
    notify_({Kind::Connected, sid->get<std::string>(), {}, {}});
    // If the notice led the client to end the session at once, finish() has emptied held_ and
    // nothing is moved.
    for (auto& frame : held_) outbox_.push_back(std::move(frame));
    held_.clear();
    writeNext();
}

void SocketIoSession::watchHeartbeat(std::chrono::steady_clock::duration wait) {
    heartbeat_.expires_after(wait);
    heartbeat_.async_wait([self = shared_from_this()](const error_code& ec) {
        if (ec || (self->state_ != State::Joining && self->state_ != State::Connected)) return;
        // The timer is not reset per frame; it wakes and waits for the remainder. With a 45 s
        // limit and the last frame at 30 s, the check at 45 s finds 15 s of silence and waits 30 s
        // more, until 75 s.
        const auto silent = std::chrono::steady_clock::now() - self->lastHeard_;
        if (silent >= self->silenceLimit_) return self->finish("ping timeout", Ending::Abrupt);
        self->watchHeartbeat(self->silenceLimit_ - silent);
    });
}

void SocketIoSession::write(std::string frame) {
    outbox_.push_back(std::move(frame));
    writeNext();
}

void SocketIoSession::writeNext() {
    // Beast permits one outstanding write per stream, so the completion of the running write picks
    // up the queue instead.
    if (writing_) return;
    if (outbox_.empty()) {
        // A graceful close waits until everything queued before it has gone out.
        if (state_ == State::Closing) {
            // Set before closing so that a later call does not close twice.
            state_ = State::Closed;
            transport_->close([self = shared_from_this()](const error_code& ec) {
                if (ec) self->transport_->abort();
            });
        }
        return;
    }
    writing_ = true;
    std::string frame = std::move(outbox_.front());
    outbox_.pop_front();
    transport_->write(std::move(frame), [self = shared_from_this()](const error_code& ec) {
        self->writing_ = false;
        if (!ec) return self->writeNext();
        // Closed has already been reported and finish() would return early here, so the transport
        // is aborted directly.
        if (self->state_ == State::Closing) {
            self->state_ = State::Closed;
            self->transport_->abort();
        } else {
            self->finish("transport error", Ending::Abrupt);
        }
    });
}

void SocketIoSession::fault(const std::string& message) {
    fail(message, "parse error", Ending::Abrupt);
}

void SocketIoSession::fail(const std::string& message, const std::string& reason, Ending ending) {
    finish(reason, ending, message);
}

void SocketIoSession::finish(const std::string& reason, Ending ending, const std::string& error) {
    if (state_ == State::Closing || state_ == State::Closed) return;
    // A closing handshake needs an established WebSocket; a graceful ending while Opening
    // therefore becomes an abort.
    const bool webSocketOpen = state_ == State::Joining || state_ == State::Connected;
    connectTimer_.cancel();
    heartbeat_.cancel();
    held_.clear();
    notify_({Kind::Closed, reason, error, {}});
    if (webSocketOpen && ending == Ending::Graceful) {
        state_ = State::Closing;
        writeNext();
        return;
    }
    state_ = State::Closed;
    // A write still in flight may complete into writeNext(), which must find nothing more to send.
    outbox_.clear();
    if (transport_) transport_->abort();
}

}  // namespace ludo::platform
