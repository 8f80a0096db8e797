/*
 * Instantiates the channel template for plain TCP streams, without TLS.
 */
#include "platform/net/socketio/web_socket_channel_impl.h"

namespace ludo::platform {

template class WebSocketChannel<boost::beast::tcp_stream>;

}  // namespace ludo::platform
