/*
 * Adapts the platform's Socket.IO client to the connection interface used by the controller. The
 * factory turns an address and options into a client whose callbacks are posted to the main loop;
 * handlers are then set and the connection opened by the caller.
 */
#include "online/socket_io_connection.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "platform/loop/main_loop.h"

namespace ludo::online {

SocketIoConnection::SocketIoConnection(platform::SocketIoOptions options,
                                       platform::SocketIoClient::Poster postToLoop)
    : client_(std::move(options), std::move(postToLoop)) {}

SocketConnectionFactory SocketIoConnection::Factory(std::string caFile) {
    return [caFile = std::move(caFile)](
               const std::string& url,
               const SocketConnectionOptions& options) -> std::unique_ptr<SocketConnection> {
        platform::SocketIoOptions socketOptions;
        socketOptions.url = url;
        socketOptions.caFile = caFile;
        // Seconds become whole milliseconds, with any fraction cut off: 2.5 gives 2500.
        socketOptions.connectTimeout =
            std::chrono::milliseconds(static_cast<long long>(options.connectTimeoutSeconds * 1000));
        // The loop is captured by reference, so it must outlive the connections made here. The
        // factory must be called where a main loop is current.
        platform::MainLoop& loop = platform::MainLoop::current();
        return std::make_unique<SocketIoConnection>(
            std::move(socketOptions),
            [&loop](std::function<void()> fn) { loop.post(std::move(fn)); });
    };
}

void SocketIoConnection::setHandlers(Handlers handlers) {
    client_.onConnect(std::move(handlers.onConnect));
    client_.onDisconnect(std::move(handlers.onDisconnect));
    client_.onError(std::move(handlers.onError));
    client_.onEvent(std::move(handlers.onEvent));
}

void SocketIoConnection::emit(const std::string& event, const nlohmann::ordered_json& argument) {
    client_.emit(event, argument);
}

}  // namespace ludo::online
