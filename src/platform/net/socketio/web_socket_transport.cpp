/*
 * Picks the channel for an endpoint: a bare TCP stream, or a TLS stream with a context set up to
 * verify the server. Certificate settings are loaded before the channel exists, so a bad file
 * shows up here and not while connecting.
 */
#include "platform/net/socketio/web_socket_transport.h"

#include <openssl/ssl.h>

#include "platform/net/socketio/web_socket_channel.h"

namespace ludo::platform {

namespace asio = boost::asio;
namespace beast = boost::beast;

std::unique_ptr<WebSocketTransport> WebSocketTransport::create(asio::io_context& io,
                                                               const SocketIoEndpoint& endpoint,
                                                               const SocketIoOptions& options,
                                                               std::string& error) {
    if (!endpoint.secure) {
        return std::make_unique<WebSocketChannel<beast::tcp_stream>>(io, endpoint, options,
                                                                     nullptr);
    }
    auto tls = std::make_unique<asio::ssl::context>(asio::ssl::context::tls_client);
    SSL_CTX_set_min_proto_version(tls->native_handle(), TLS1_2_VERSION);
    boost::system::error_code ec;
    tls->set_verify_mode(asio::ssl::verify_peer, ec);
    if (!ec) {
        // A given file takes the place of OpenSSL's default certificate locations; the two are not
        // combined.
        if (options.caFile.empty()) {
            tls->set_default_verify_paths(ec);
        } else {
            tls->load_verify_file(options.caFile, ec);
        }
    }
    // One check serves the steps above, as a failed one leaves ec set and skips the rest.
    if (ec) {
        error = "cannot load the trusted certificates: " + ec.message();
        return nullptr;
    }
    // The channel takes over the context that its stream is built from.
    return std::make_unique<WebSocketChannel<beast::ssl_stream<beast::tcp_stream>>>(
        io, endpoint, options, std::move(tls));
}

}  // namespace ludo::platform
