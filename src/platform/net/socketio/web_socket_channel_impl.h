/*
 * Carries a client WebSocket over a plain or TLS stream as chains of asynchronous Asio and Beast
 * operations. Connecting runs connect, secure, then upgrade; each step starts the next from its
 * completion handler, and the first failure ends the chain by handing its error to the caller's
 * done. Reading and writing work on the one stream through a single incoming and a single outgoing
 * buffer, hence at most one read and one write at a time. The handlers hold a bare this, so the
 * channel has to stay alive until they have run.
 */
#pragma once

// The member definitions of WebSocketChannel. Each instantiation is compiled in a file of
// its own (plain_web_socket_channel.cpp, tls_web_socket_channel.cpp): they are the
// costliest code of the tree to compile, and apart they build side by side.

#include <openssl/ssl.h>

#include <boost/asio/ip/address.hpp>
#include <boost/asio/ssl/host_name_verification.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <utility>

#include "platform/net/socketio/web_socket_channel.h"

namespace ludo::platform {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
using boost::system::error_code;

// ws_ is built from tls_.get(), so the class has to declare tls_ before ws_: members are
// initialised in declaration order, not in the order written here.
template <class NextLayer>
WebSocketChannel<NextLayer>::WebSocketChannel(asio::io_context& io, SocketIoEndpoint endpoint,
                                              const SocketIoOptions& options,
                                              std::unique_ptr<asio::ssl::context> tls)
    : endpoint_(std::move(endpoint)),
      maxPayload_(options.maxPayload),
      handshakeTimeout_(options.connectTimeout),
      tls_(std::move(tls)),
      resolver_(io),
      ws_(makeStream(io, tls_.get())) {}

template <class NextLayer>
typename WebSocketChannel<NextLayer>::Stream WebSocketChannel<NextLayer>::makeStream(
    asio::io_context& io, asio::ssl::context* tls) {
    // if constexpr drops the branch that does not fit the stream type, so each instantiation
    // compiles only its own constructor call. For a plain stream tls is null and is not touched.
    if constexpr (kTls) {
        return Stream(io, *tls);
    } else {
        (void)tls;
        return Stream(io);
    }
}

template <class NextLayer>
void WebSocketChannel<NextLayer>::connect(Completion done) {
    resolver_.async_resolve(
        endpoint_.host, endpoint_.port,
        [this, done = std::move(done)](const error_code& ec,
                                       const asio::ip::tcp::resolver::results_type& results) {
            if (ec) return done(ec);
            // Tries the resolved addresses in turn until one accepts. done is copied into this
            // handler, because the enclosing lambda is const and cannot be moved from.
            beast::get_lowest_layer(ws_).async_connect(
                results, [this, done](const error_code& ec, const asio::ip::tcp::endpoint&) {
                    if (ec) return done(ec);
                    // A refused no_delay costs only latency, so the error is dropped and the
                    // connection goes on.
                    error_code ignored;
                    beast::get_lowest_layer(ws_).socket().set_option(asio::ip::tcp::no_delay(true),
                                                                     ignored);
                    secure(done);
                });
        });
}

template <class NextLayer>
void WebSocketChannel<NextLayer>::secure(Completion done) {
    if constexpr (kTls) {
        auto& tls = ws_.next_layer();
        error_code ec;
        asio::ip::make_address(endpoint_.host, ec);
        // Server names go out as SNI; literal addresses are not allowed there.
        if (ec && !SSL_set_tlsext_host_name(tls.native_handle(), endpoint_.host.c_str())) {
            return done(
                error_code(static_cast<int>(::ERR_get_error()), asio::error::get_ssl_category()));
        }
        tls.set_verify_mode(asio::ssl::verify_peer, ec);
        // A valid certificate chain alone would accept a certificate issued for another host; this
        // callback also matches it against the host. It has to be in place before the handshake
        // starts.
        if (!ec) tls.set_verify_callback(asio::ssl::host_name_verification(endpoint_.host), ec);
        if (ec) return done(ec);
        tls.async_handshake(asio::ssl::stream_base::client, [this, done](const error_code& ec) {
            if (ec) return done(ec);
            upgrade(done);
        });
    } else {
        upgrade(std::move(done));
    }
}

template <class NextLayer>
void WebSocketChannel<NextLayer>::upgrade(Completion done) {
    websocket::stream_base::timeout timeout{};
    // Beast applies this limit to the closing handshake as well as to the upgrade.
    timeout.handshake_timeout = handshakeTimeout_;
    // With no idle limit and no pings, the stream itself does not end a connection that stays
    // quiet.
    timeout.idle_timeout = websocket::stream_base::none();
    timeout.keep_alive_pings = false;
    ws_.set_option(timeout);
    ws_.set_option(websocket::stream_base::decorator(
        [headers = endpoint_.headers](websocket::request_type& request) {
            for (const auto& [name, value] : headers) request.set(name, value);
        }));
    // A longer incoming message makes the read fail instead of growing the buffer.
    ws_.read_message_max(maxPayload_);
    ws_.text(true);
    ws_.async_handshake(endpoint_.hostHeader, endpoint_.target,
                        [done = std::move(done)](const error_code& ec) { done(ec); });
}

template <class NextLayer>
void WebSocketChannel<NextLayer>::read(Reception received) {
    ws_.async_read(incoming_,
                   [this, received = std::move(received)](const error_code& ec, std::size_t) {
                       if (ec) return received(ec, {}, false);
                       std::string frame = beast::buffers_to_string(incoming_.data());
                       // The buffer is emptied before the callback runs, since the callback may
                       // start the next read, which appends to it.
                       incoming_.clear();
                       received(ec, std::move(frame), ws_.got_binary());
                   });
}

template <class NextLayer>
void WebSocketChannel<NextLayer>::write(std::string frame, Completion done) {
    // async_write does not copy the bytes, so they stay in the member until done is called. A
    // second write before that would replace them under the running one.
    outgoing_ = std::move(frame);
    ws_.async_write(asio::buffer(outgoing_),
                    [done = std::move(done)](const error_code& ec, std::size_t) { done(ec); });
}

template <class NextLayer>
void WebSocketChannel<NextLayer>::close(Completion done) {
    ws_.async_close(websocket::close_code::normal,
                    [done = std::move(done)](const error_code& ec) { done(ec); });
}

template <class NextLayer>
void WebSocketChannel<NextLayer>::abort() {
    // Covers the stage before there is a connection; closing the socket below ends connects,
    // handshakes, reads and writes. Their handlers still run later, from the io_context.
    resolver_.cancel();
    beast::get_lowest_layer(ws_).close();
}

}  // namespace ludo::platform
