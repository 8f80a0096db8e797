#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace ludo::online {

struct SocketConnectionOptions {
    double connectTimeoutSeconds = 4;
};

// One Socket.IO connection as the match needs it: opened explicitly, never
// reconnecting by itself, every callback on the main loop.
class SocketConnection {
  public:
    struct Handlers {
        std::function<void()> onConnect;
        std::function<void(const std::string& reason)> onDisconnect;
        std::function<void(const std::string& error)> onError;
        // A server event with its whole argument list (a JSON array).
        std::function<void(const std::string& event, const nlohmann::json& arguments)> onEvent;
    };

    virtual ~SocketConnection() = default;
    virtual void setHandlers(Handlers handlers) = 0;
    virtual void open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual std::string socketId() const = 0;
    // One argument: a JSON object, or a JSON string for a plain-text body.
    virtual void emit(const std::string& event, const nlohmann::ordered_json& argument) = 0;
};

using SocketConnectionFactory = std::function<std::unique_ptr<SocketConnection>(
    const std::string& url, const SocketConnectionOptions& options)>;

}  // namespace ludo::online
