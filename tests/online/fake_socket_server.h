/*
 * Replaces the network for the socket client under test. The client gets its connections from
 * factory(), and their open attempts and emits are written into the one server object they share.
 * In the other direction a test reaches the newest connection through `latest` and calls
 * serverSends() or drop() on it, which run the client's handlers directly.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "online/socket_connection.h"
#include "platform/loop/main_loop.h"

namespace ludo::online::testing {

struct Emitted {
    double time;
    std::string event;
    nlohmann::ordered_json argument;
};

// A scripted match server: connections open (on the next frame) only while it is
// reachable; every emit is recorded with the loop time it left at.
class FakeSocketServer {
  public:
    class Connection : public SocketConnection {
      public:
        Connection(FakeSocketServer& server, std::string id)
            : server_(server), id_(std::move(id)) {}
        void setHandlers(Handlers handlers) override { handlers_ = std::move(handlers); }
        void open() override {
            // Counted before the reachability check, so failed tries show up too.
            ++server_.attempts;
            if (!server_.reachable) return;
            // The connection may be destroyed before the next frame. The weak pointer expires
            // together with alive_ and is tested first, so the task does not touch a dead `this`;
            // reachability is read again because it may have changed meanwhile.
            platform::MainLoop::current().post([this, alive = std::weak_ptr<int>(alive_)] {
                if (alive.expired() || !server_.reachable) return;
                open_ = true;
                if (handlers_.onConnect) handlers_.onConnect();
            });
        }
        // Unlike drop(), closing from the client's side does not call onDisconnect.
        void close() override { open_ = false; }
        bool isOpen() const override { return open_; }
        std::string socketId() const override { return id_; }
        void emit(const std::string& event, const nlohmann::ordered_json& argument) override {
            server_.emitted.push_back({platform::MainLoop::current().time(), event, argument});
        }
        void serverSends(const std::string& event, nlohmann::json arguments) {
            if (handlers_.onEvent) handlers_.onEvent(event, arguments);
        }
        void drop() {
            open_ = false;
            if (handlers_.onDisconnect) handlers_.onDisconnect("transport close");
        }

      private:
        FakeSocketServer& server_;
        std::string id_;
        Handlers handlers_;
        bool open_ = false;
        std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    };

    SocketConnectionFactory factory() {
        return [this](const std::string& url, const SocketConnectionOptions&) {
            urls.push_back(url);
            // The URL is already stored at this point, so the first connection is "sock1".
            auto connection =
                std::make_unique<Connection>(*this, "sock" + std::to_string(urls.size()));
            latest = connection.get();
            return connection;
        };
    }

    std::vector<std::string> events() const {
        std::vector<std::string> names;
        for (const auto& e : emitted) names.push_back(e.event);
        return names;
    }

    bool reachable = true;
    int attempts = 0;
    std::vector<std::string> urls;
    std::vector<Emitted> emitted;
    // Not owned: the caller of the factory holds the connection, and the next one made replaces
    // this pointer.
    Connection* latest = nullptr;
};

}  // namespace ludo::online::testing
