#include "platform/net/socketio/socket_io_client.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "platform/log/log.h"
#include "platform/net/socketio/socket_io_notice.h"
#include "platform/net/socketio/socket_io_session.h"
#include "platform/net/socketio/socket_io_worker.h"

namespace ludo::platform {

// What the main loop knows of the client. Notices arrive here through the loop and only
// while the client lives; a notice of any other connection than `session` is stale.
struct SocketIoClient::Shared {
    ConnectHandler onConnect;
    DisconnectHandler onDisconnect;
    ErrorHandler onError;
    EventHandler onEvent;
    // The connection that is opening or open; 0 when there is none.
    std::uint64_t session = 0;
    // False once the client is destroyed, possibly by one of the handlers.
    bool alive = true;
    bool connected = false;
    std::string socketId;
};

SocketIoClient::SocketIoClient(SocketIoOptions options, Poster postToLoop)
    : options_(std::move(options)),
      postToLoop_(std::move(postToLoop)),
      shared_(std::make_shared<Shared>()),
      worker_(std::make_unique<SocketIoWorker>()) {}

SocketIoClient::~SocketIoClient() {
    shared_->session = 0;
    shared_->alive = false;
    worker_->stop();
}

void SocketIoClient::onConnect(ConnectHandler handler) {
    shared_->onConnect = std::move(handler);
}
void SocketIoClient::onDisconnect(DisconnectHandler handler) {
    shared_->onDisconnect = std::move(handler);
}
void SocketIoClient::onError(ErrorHandler handler) {
    shared_->onError = std::move(handler);
}
void SocketIoClient::onEvent(EventHandler handler) {
    shared_->onEvent = std::move(handler);
}

void SocketIoClient::open() {
    if (shared_->session != 0) return;
    const std::uint64_t id = ++lastSession_;
    shared_->session = id;
    auto notify = [post = postToLoop_, weak = std::weak_ptr<Shared>(shared_),
                   id](SocketIoNotice notice) {
        post([weak, id, notice = std::move(notice)] {
            if (const auto shared = weak.lock()) deliver(shared, id, notice);
        });
    };
    auto session =
        std::make_shared<SocketIoSession>(worker_->context(), options_, std::move(notify));
    session_ = session;
    worker_->run([session = std::move(session)] { session->start(); });
}

void SocketIoClient::close() {
    if (shared_->session == 0) return;
    shared_->session = 0;
    shared_->connected = false;
    shared_->socketId.clear();
    worker_->run([weak = session_] {
        if (const auto session = weak.lock()) session->close();
    });
    session_.reset();
}

bool SocketIoClient::isConnected() const {
    return shared_->connected;
}

const std::string& SocketIoClient::socketId() const {
    return shared_->socketId;
}

void SocketIoClient::emit(const std::string& name, const nlohmann::ordered_json& argument) {
    if (shared_->session == 0) {
        ludo::log::error("socket.io event dropped, connection closed: " + name);
        return;
    }
    worker_->run([weak = session_, name, argument] {
        if (const auto session = weak.lock()) session->send(name, argument);
    });
}

void SocketIoClient::emit(const std::string& name, const std::string& text) {
    emit(name, nlohmann::ordered_json(text));
}

void SocketIoClient::emit(const std::string& name, const char* text) {
    emit(name, std::string(text));
}

void SocketIoClient::deliver(const std::shared_ptr<Shared>& shared, std::uint64_t session,
                             SocketIoNotice notice) {
    if (shared->session != session) return;
    // Each handler is called through a copy, so that it may replace itself or destroy
    // the client while it runs.
    switch (notice.kind) {
        case SocketIoNotice::Kind::Connected:
            shared->connected = true;
            shared->socketId = std::move(notice.text);
            if (auto handler = shared->onConnect) handler();
            return;
        case SocketIoNotice::Kind::Event:
            if (auto handler = shared->onEvent) handler(notice.text, notice.args);
            return;
        case SocketIoNotice::Kind::Closed: {
            // The connection is over before any handler hears of it, so that a handler
            // may open the client again.
            const bool wasConnected = shared->connected;
            shared->session = 0;
            shared->connected = false;
            shared->socketId.clear();
            if (!notice.error.empty()) {
                ludo::log::error("socket.io error: " + notice.error);
                if (auto handler = shared->onError) handler(notice.error);
            }
            // Unless the error handler destroyed or reopened the client.
            if (!wasConnected || !shared->alive || shared->session != 0) return;
            ludo::log::info("socket.io disconnected: " + notice.text);
            if (auto handler = shared->onDisconnect) handler(notice.text);
            return;
        }
    }
}

}  // namespace ludo::platform
