/*
 * Implements the loopback server on plain sockets. The constructor binds, listens and starts a
 * thread that accepts one connection after another, reads the request head, sends the fixed head
 * and then asks the chunk source for more until it runs dry. The destructor raises a flag, wakes
 * the accept call and joins the thread.
 */
#include "loopback_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

namespace ludo::test {
namespace {

// Reads until the end of the request head; the tests' requests carry no body.
bool readRequestHead(int connection) {
    std::string received;
    char buffer[4096];
    // Searches all that has arrived so far, because the blank line may be split between two reads.
    while (received.find("\r\n\r\n") == std::string::npos) {
        const ssize_t count = ::recv(connection, buffer, sizeof buffer, 0);
        if (count <= 0) return false;
        received.append(buffer, static_cast<std::size_t>(count));
    }
    return true;
}

bool sendAll(int connection, std::string_view bytes) {
    while (!bytes.empty()) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL makes a client that
        // hung up show as an error here instead of killing the process with SIGPIPE.
        const ssize_t count = ::send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (count <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer(std::string head, ChunkSource nextChunk)
    : head_(std::move(head)), nextChunk_(std::move(nextChunk)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port was left at 0, so bind picks a free one and getsockname reads it back for url().
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(listener_, 4) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        std::abort();
    }
    port_ = ntohs(address.sin_port);
    // Started last, when the listener and the port are ready for use.
    thread_ = std::thread([this] { serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    stopping_ = true;
    // Wakes the accept call, which then fails and ends the thread.
    ::shutdown(listener_, SHUT_RDWR);
    // The join comes before the close, so the thread never uses a descriptor that is already
    // closed.
    thread_.join();
    ::close(listener_);
}

std::string LoopbackHttpServer::url() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/answer";
}

void LoopbackHttpServer::serve() {
    while (!stopping_) {
        const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) return;
        answer(connection);
        ::close(connection);
    }
}

void LoopbackHttpServer::answer(int connection) {
    // The count starts again for each connection, so the chunk source sees 0 on its first call
    // every time.
    bytesSent_ = 0;
    if (!readRequestHead(connection) || !sendAll(connection, head_)) return;
    for (;;) {
        const std::string_view chunk = nextChunk_(bytesSent_);
        if (chunk.empty() || stopping_ || !sendAll(connection, chunk)) return;
        bytesSent_ += chunk.size();
    }
}

}  // namespace ludo::test
