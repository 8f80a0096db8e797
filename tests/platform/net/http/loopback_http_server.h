#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

namespace ludo::test {

// A one-purpose HTTP server on 127.0.0.1 for tests: it answers every request with the
// same head and then the body chunks `nextChunk` gives, until it gives an empty one or
// the client hangs up. Lets a test send what no real service would, such as an endless
// body or a gzip bomb. Serves one connection at a time on its own thread.
class LoopbackHttpServer {
  public:
    using ChunkSource = std::function<std::string_view(std::size_t sentSoFar)>;

    LoopbackHttpServer(std::string head, ChunkSource nextChunk);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    std::string url() const;
    // Body bytes written on the last connection before it ended.
    std::size_t bytesSent() const { return bytesSent_.load(); }

  private:
    void serve();
    void answer(int connection);

    std::string head_;
    ChunkSource nextChunk_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<std::size_t> bytesSent_{0};
    std::thread thread_;
};

}  // namespace ludo::test
