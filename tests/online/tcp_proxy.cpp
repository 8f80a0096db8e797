/*
 * Relays bytes between loopback clients and one server port on a single background thread built
 * around `poll`. The constructor opens a wake pipe and a listening socket and starts that thread
 * last. From then on only `run` touches the relayed descriptor pairs. Other threads steer it
 * through atomic flags, and a byte written to the pipe interrupts the poll so that a flag is seen
 * promptly. The destructor raises the stop flag, wakes and joins the thread, and only then closes
 * the listener and the pipe.
 */
#include "tcp_proxy.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <utility>
#include <vector>

namespace ludo::online::testing {

namespace {

sockaddr_in loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

int connectTo(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    const sockaddr_in address = loopback(port);
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Sends everything or reports failure.
bool sendAll(int fd, const char* data, ssize_t size) {
    while (size > 0) {
        // `send` may take only part of the data, hence the loop. MSG_NOSIGNAL turns a write to a
        // closed peer into an error return, where SIGPIPE would otherwise end the whole test
        // process.
        const ssize_t sent = send(fd, data, static_cast<size_t>(size), MSG_NOSIGNAL);
        if (sent <= 0) return false;
        data += sent;
        size -= sent;
    }
    return true;
}

}  // namespace

// A failure at any step returns early with `listener_` still -1 and no thread started, so
// `listening()` tells the caller whether the proxy is usable.
TcpProxy::TcpProxy(int targetPort) : targetPort_(targetPort) {
    int pipeEnds[2];
    // Both ends are non-blocking: the draining loop in `run` ends once the pipe is empty, and a
    // wake into a full pipe returns at once, which loses nothing because unread bytes already wake
    // the poll.
    if (pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) return;
    wakeRead_ = pipeEnds[0];
    wakeWrite_ = pipeEnds[1];
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Port 0 lets the kernel pick a free port; `getsockname` below reads back which one it was.
    const sockaddr_in address = loopback(0);
    if (fd < 0 || bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(fd, 16) != 0) {
        if (fd >= 0) close(fd);
        return;
    }
    sockaddr_in bound{};
    socklen_t length = sizeof bound;
    getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &length);
    port_ = ntohs(bound.sin_port);
    // Must be set before the thread starts, since `run` reads it without any lock.
    listener_ = fd;
    thread_ = std::thread([this] { run(); });
}

TcpProxy::~TcpProxy() {
    stopping_ = true;
    wake();
    // The thread still polls the listener and the pipe until it ends, so they may be closed only
    // after the join.
    if (thread_.joinable()) thread_.join();
    for (int fd : {listener_, wakeRead_, wakeWrite_}) {
        if (fd >= 0) close(fd);
    }
}

void TcpProxy::wake() const {
    if (wakeWrite_ < 0) return;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(wakeWrite_, &byte, 1);
}

void TcpProxy::cut() {
    // The flag goes up before the wake byte, so the pass that the byte triggers already sees it.
    cut_ = true;
    wake();
}

void TcpProxy::restore() {
    // No wake is needed: `run` reads the flag afresh on each pass and again for each connection it
    // accepts.
    cut_ = false;
}

void TcpProxy::run() {
    // Each relayed connection: the client's end and the server's end.
    std::vector<std::pair<int, int>> pairs;
    auto closePair = [](std::pair<int, int>& pair) {
        close(pair.first);
        close(pair.second);
        pair = {-1, -1};
    };
    std::array<char, 65536> buffer{};
    while (!stopping_) {
        if (cut_) {
            for (auto& pair : pairs) closePair(pair);
        }
        // Dropping closed pairs before the poll list is built keeps the two in step: pair i sits
        // at entries 2 + 2i and 3 + 2i, so pair 1 is entries 4 and 5.
        std::erase_if(pairs, [](const auto& pair) { return pair.first < 0; });
        std::vector<pollfd> fds = {{wakeRead_, POLLIN, 0}, {listener_, POLLIN, 0}};
        for (const auto& [client, server] : pairs) {
            fds.push_back({client, POLLIN, 0});
            fds.push_back({server, POLLIN, 0});
        }
        if (poll(fds.data(), fds.size(), 200) < 0) continue;
        if (fds[0].revents & POLLIN) {
            char drained[64];
            while (read(wakeRead_, drained, sizeof drained) > 0) {
            }
        }
        // Only the connections that were polled; one accepted below waits for the next round.
        for (std::size_t i = 0; 2 + 2 * i < fds.size(); ++i) {
            const pollfd& fromClient = fds[2 + 2 * i];
            const pollfd& fromServer = fds[3 + 2 * i];
            auto& pair = pairs[i];
            for (const auto& [from, to] :
                 {std::pair{&fromClient, pair.second}, std::pair{&fromServer, pair.first}}) {
                // POLLHUP and POLLERR are reported without being asked for and must lead to a
                // `recv`, whose result then closes the pair. The first test skips the second
                // direction when the first has just closed both ends.
                if (pair.first < 0 || !(from->revents & (POLLIN | POLLHUP | POLLERR))) continue;
                const ssize_t got = recv(from->fd, buffer.data(), buffer.size(), 0);
                if (got <= 0 || !sendAll(to, buffer.data(), got)) closePair(pair);
            }
        }
        if (fds[1].revents & POLLIN) {
            const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client >= 0) {
                ++accepted_;
                // The kernel completes the handshake before `accept4`, so during a cut a client
                // does connect and then sees its connection closed.
                const int server = cut_ ? -1 : connectTo(targetPort_);
                if (server < 0) {
                    close(client);
                } else {
                    pairs.emplace_back(client, server);
                }
            }
        }
    }
    for (auto& pair : pairs) {
        if (pair.first >= 0) closePair(pair);
    }
}

}  // namespace ludo::online::testing
