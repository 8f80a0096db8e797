// A whole Socket.IO session fed with the frames of a hostile server. The input is a list
// of pieces split at newlines: a piece is a text frame from the server, a binary frame
// when it starts with \x01, or an event this client emits at that moment when it starts
// with \x02. After the last piece the server hangs up and the client closes. Whatever
// arrives, the session reports at most one "Connected", events only after it, and then
// exactly one "Closed".
#include <boost/asio/error.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <deque>
#include <memory>
#include <string>

#include "fuzz/fuzz_input.h"
#include "platform/net/socketio/socket_io_session.h"

namespace ludo::fuzz {

namespace asio = boost::asio;
using boost::system::error_code;
using platform::SocketIoNotice;
using platform::SocketIoOptions;
using platform::SocketIoSession;
using platform::WebSocketTransport;

namespace {

constexpr char kBinaryFrame = '\x01';
constexpr char kClientEvent = '\x02';

// Hands out the frames it is given, one per read; a read waits while there are none.
class FrameTransport : public WebSocketTransport {
  public:
    explicit FrameTransport(asio::io_context& io) : io_(io) {}

    void push(std::string_view piece) {
        frames_.emplace_back(piece);
        deliver();
    }
    // The server goes away: a waiting read, and every later one, ends with end of file.
    void hangUp() {
        gone_ = true;
        deliver();
    }

    void connect(Completion done) override { complete(std::move(done)); }
    void read(Reception received) override {
        require(!reader_, "one read at a time");
        reader_ = std::move(received);
        deliver();
    }
    void write(std::string, Completion done) override { complete(std::move(done)); }
    void close(Completion done) override { complete(std::move(done)); }
    void abort() override { hangUp(); }

  private:
    void complete(Completion done) {
        asio::post(io_, [done = std::move(done)] { done({}); });
    }
    void deliver() {
        if (!reader_ || (frames_.empty() && !gone_)) return;
        Reception received = std::move(reader_);
        reader_ = nullptr;
        if (frames_.empty()) {
            asio::post(io_,
                       [received = std::move(received)] { received(asio::error::eof, {}, false); });
            return;
        }
        std::string frame = std::move(frames_.front());
        frames_.pop_front();
        const bool binary = !frame.empty() && frame.front() == kBinaryFrame;
        if (binary) frame.erase(0, 1);
        asio::post(io_, [received = std::move(received), frame = std::move(frame),
                         binary]() mutable { received({}, std::move(frame), binary); });
    }

    asio::io_context& io_;
    std::deque<std::string> frames_;
    Reception reader_;
    bool gone_ = false;
};

// Checks the order of what the session reports.
struct NoticeOrder {
    int connected = 0;
    int closed = 0;

    void operator()(const SocketIoNotice& notice) {
        require(closed == 0, "nothing is reported after \"Closed\"");
        switch (notice.kind) {
            case SocketIoNotice::Kind::Connected:
                require(++connected == 1, "at most one \"Connected\"");
                break;
            case SocketIoNotice::Kind::Event:
                require(connected == 1, "events only after \"Connected\"");
                require(notice.args.is_array(), "an event's arguments are a list");
                break;
            case SocketIoNotice::Kind::Closed:
                ++closed;
                break;
        }
    }
};

}  // namespace

void fuzzOne(std::string_view input) {
    asio::io_context io;
    auto transport = std::make_unique<FrameTransport>(io);
    FrameTransport& server = *transport;
    auto order = std::make_shared<NoticeOrder>();
    SocketIoOptions options;
    options.url = "ws://fuzz.invalid";
    auto session = std::make_shared<SocketIoSession>(
        io, options, [order](SocketIoNotice notice) { (*order)(notice); }, std::move(transport));
    // Runs what is ready; a context that ran out of work must be restarted first.
    const auto settle = [&io] {
        io.restart();
        io.poll();
    };
    session->start();
    settle();
    for (const std::string_view piece : split(input, '\n')) {
        if (!piece.empty() && piece.front() == kClientEvent) {
            session->send("chat", std::string(piece.substr(1)));
        } else {
            server.push(piece);
        }
        settle();
    }
    server.hangUp();
    settle();
    session->close();
    settle();
    require(order->closed == 1, "a session ends with exactly one \"Closed\"");
}

}  // namespace ludo::fuzz
