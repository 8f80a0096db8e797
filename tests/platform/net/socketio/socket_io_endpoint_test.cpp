#include "platform/net/socketio/socket_io_endpoint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ludo::platform {
namespace {

struct UrlCase {
    std::string url;
    std::vector<std::pair<std::string, std::string>> query;
    bool secure;
    std::string host;
    std::string port;
    std::string hostHeader;
    std::string target;
};

SocketIoOptions optionsFor(std::string url) {
    SocketIoOptions options;
    options.url = std::move(url);
    return options;
}

TEST(SocketIoEndpoint, BuildsTheUpgradeRequestFromTheUrlAndTheExtraQuery) {
    const std::vector<UrlCase> cases = {
        {"http://127.0.0.1:3002/socket.io/",
         {},
         false,
         "127.0.0.1",
         "3002",
         "127.0.0.1:3002",
         "/socket.io/?EIO=4&transport=websocket"},
        {"https://match.example.com/socket.io/",
         {},
         true,
         "match.example.com",
         "443",
         "match.example.com",
         "/socket.io/?EIO=4&transport=websocket"},
        {"wss://match.example.com:443",
         {},
         true,
         "match.example.com",
         "443",
         "match.example.com",
         "/socket.io/?EIO=4&transport=websocket"},
        {"HTTP://Host.Example:80/",
         {},
         false,
         "Host.Example",
         "80",
         "Host.Example",
         "/socket.io/?EIO=4&transport=websocket"},
        {"ws://[::1]:8080/custom/path/?room=a#top",
         {},
         false,
         "::1",
         "8080",
         "[::1]:8080",
         "/custom/path/?EIO=4&transport=websocket&room=a"},
        {"https://m.example:3004/socket.io/?",
         {{"userId", "42"}, {"name", "a b&c=d/\xC3\xA9"}},
         true,
         "m.example",
         "3004",
         "m.example:3004",
         "/socket.io/?EIO=4&transport=websocket&userId=42&name=a%20b%26c%3Dd%2F%C3%A9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        auto options = optionsFor(c.url);
        options.query = c.query;
        std::string error;
        const auto endpoint = SocketIoEndpoint::fromOptions(options, error);
        ASSERT_TRUE(endpoint.has_value()) << error;
        EXPECT_EQ(endpoint->secure, c.secure);
        EXPECT_EQ(endpoint->host, c.host);
        EXPECT_EQ(endpoint->port, c.port);
        EXPECT_EQ(endpoint->hostHeader, c.hostHeader);
        EXPECT_EQ(endpoint->target, c.target);
    }
}

TEST(SocketIoEndpoint, RefusesUrlsThatCannotBeRequestedAsWritten) {
    struct BadUrl {
        std::string url;
        std::string error;
    };
    const std::vector<BadUrl> cases = {
        {"", "invalid url"},
        {"127.0.0.1:3002/socket.io/", "invalid url"},
        {"ftp://files.example/", "unsupported url scheme"},
        {"http://", "invalid url"},
        {"http://:80/", "invalid url"},
        {"http://host:0/", "invalid url"},
        {"http://host:65536/", "invalid url"},
        {"http://host:http/", "invalid url"},
        {"http://host:/", "invalid url"},
        {"http://host:1:2/", "invalid url"},
        {"http://user:secret@host/", "invalid url"},
        {"http://[::1/", "invalid url"},
        {"http://[::1]x/", "invalid url"},
        {"http://host/pa th", "invalid url"},
        {"http://host/\r\nX-Injected: 1", "invalid url"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        std::string error;
        EXPECT_FALSE(SocketIoEndpoint::fromOptions(optionsFor(c.url), error).has_value());
        EXPECT_EQ(error, c.error);
    }
}

TEST(SocketIoEndpoint, PassesHeadersOnAndRefusesOnesThatWouldBreakTheRequest) {
    auto options = optionsFor("http://127.0.0.1:3002/socket.io/");
    options.headers = {{"Authorization", "Bearer abc"}, {"X-Client", "ludo\t1.0"}};
    std::string error;
    const auto endpoint = SocketIoEndpoint::fromOptions(options, error);
    ASSERT_TRUE(endpoint.has_value()) << error;
    EXPECT_EQ(endpoint->headers, options.headers);

    const std::vector<std::pair<std::string, std::string>> bad = {
        {"", "value"},
        {"Bad Name", "value"},
        {"X-Split", "a\r\nX-Injected: 1"},
        {"X-Nul", std::string("a\0b", 3)},
        {"X-Long", std::string(8193, 'a')},
    };
    for (const auto& header : bad) {
        SCOPED_TRACE(header.first);
        options.headers = {header};
        EXPECT_FALSE(SocketIoEndpoint::fromOptions(options, error).has_value());
        EXPECT_EQ(error, "invalid header");
    }
}

}  // namespace
}  // namespace ludo::platform
