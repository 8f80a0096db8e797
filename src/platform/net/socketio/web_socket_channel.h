/*
 * Declares one WebSocket transport class for both plain TCP and TLS, with the layer under the
 * stream as a template parameter. An object holds what its connection needs from connect() to
 * abort(): endpoint, limits, resolver, stream and a buffer for each direction.
 */
#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <chrono>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/net/socketio/web_socket_transport.h"

namespace ludo::platform {

// The WebSocket transport over a plain TCP stream or over TLS on TCP; `NextLayer` is
// `boost::beast::tcp_stream` or `boost::beast::ssl_stream<boost::beast::tcp_stream>`.
template <class NextLayer>
class WebSocketChannel final : public WebSocketTransport {
  public:
    static constexpr bool kTls = !std::is_same_v<NextLayer, boost::beast::tcp_stream>;

    // `tls` is the verifying client context for wss and empty for plain connections.
    WebSocketChannel(boost::asio::io_context& io, SocketIoEndpoint endpoint,
                     const SocketIoOptions& options,
                     std::unique_ptr<boost::asio::ssl::context> tls);

    void connect(Completion done) override;
    void read(Reception received) override;
    void write(std::string frame, Completion done) override;
    void close(Completion done) override;
    void abort() override;

  private:
    using Stream = boost::beast::websocket::stream<NextLayer>;

    static Stream makeStream(boost::asio::io_context& io, boost::asio::ssl::context* tls);
    void secure(Completion done);
    void upgrade(Completion done);

    SocketIoEndpoint endpoint_;
    std::size_t maxPayload_;
    std::chrono::milliseconds handshakeTimeout_;
    // Declared before ws_ because members are built in this order and destroyed in reverse: the
    // context is there when the stream is made and outlives it.
    std::unique_ptr<boost::asio::ssl::context> tls_;
    boost::asio::ip::tcp::resolver resolver_;
    Stream ws_;
    // Beast's asynchronous operations refer to buffers without owning them, so these are members
    // that stay put while one runs; a single `outgoing_` leaves room for one frame at a time.
    boost::beast::flat_buffer incoming_;
    std::string outgoing_;
};

// Includers do not instantiate these two; another layer would need its own explicit instantiation,
// as the member bodies are not in this header.
extern template class WebSocketChannel<boost::beast::tcp_stream>;
extern template class WebSocketChannel<boost::beast::ssl_stream<boost::beast::tcp_stream>>;

}  // namespace ludo::platform
