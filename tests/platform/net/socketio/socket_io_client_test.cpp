/*
 * Tests the Socket.IO client end to end against a real Node server that runs in a process of its
 * own. The fixture gives each client a poster for its main loop, and a test runs that loop through
 * the pump until a recorder, or a handler of the test itself, shows the awaited result. Checks
 * after such a wait therefore see what the handlers left behind. Most server behaviour is provoked
 * by emitting an event such as "silence", "leave" or "fault"; the rest is chosen by start
 * arguments.
 */
#include "platform/net/socketio/socket_io_client.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/loop/main_loop.h"
#include "platform/loop/real_time_loop_driver.h"
#include "platform/net/socketio/client_recorder.h"
#include "platform/net/socketio/mute_listener.h"
#include "platform/net/socketio/sio_test_server.h"
#include "platform/net/socketio/test_certificates.h"

namespace ludo::platform {
namespace {

using nlohmann::ordered_json;

// With 300 ms between pings and 200 ms of grace, a silent server counts as lost after 500 ms.
const std::vector<std::string> kFastHeartbeat = {"--ping", "300,200"};

class SocketIoClientTest : public ::testing::Test {
  protected:
    void SetUp() override { ludo::log::setLevel(ludo::log::Level::Off); }

    // The options are a copy, and `url` replaces the one they carry.
    std::unique_ptr<SocketIoClient> makeClient(const std::string& url,
                                               SocketIoOptions options = {}) {
        options.url = url;
        return std::make_unique<SocketIoClient>(std::move(options), pump.poster());
    }

    // Opens and waits until the client connected or failed; true if it connected.
    bool connect(SocketIoClient& client, const ClientRecorder& recorder) {
        // The counts are taken before opening so that a recorder can be used again: after one
        // earlier connection, only a rise from 1 to 2 is a success.
        const int before = recorder.connects;
        const std::size_t errorsBefore = recorder.errors.size();
        client.open();
        // The result of the wait is not needed, since an error and running out of time both leave
        // `connects` unchanged.
        pump.runUntil(
            [&] { return recorder.connects > before || recorder.errors.size() > errorsBefore; });
        return recorder.connects > before;
    }

    // `count` is a total since the recorder was made, not a number of further events.
    bool waitForEvents(const ClientRecorder& recorder, const std::string& name, std::size_t count) {
        return pump.runUntil([&] { return recorder.argsOf(name).size() >= count; });
    }

    // The reason the server gave when the connection with socket id `id` went away, as
    // told to `observer`; empty if it never heard of it.
    std::string leftReason(const ClientRecorder& observer, const std::string& id) {
        std::string reason;
        // Each pass searches the whole history, so a report that arrived before this call is found
        // as well.
        pump.runUntil([&] {
            for (const auto& args : observer.argsOf("left")) {
                if (args[0]["id"] == id) reason = args[0]["reason"].get<std::string>();
            }
            return !reason.empty();
        });
        return reason;
    }

    // Declared before the pump that refers to it, and so destroyed after it. Clients are locals of
    // the tests and are gone before either.
    MainLoop loop;
    RealTimeLoopDriver pump{loop};
};

TEST_F(SocketIoClientTest, ConnectsWithItsQueryAndHeadersAndKnowsItsSocketId) {
    const auto server = SioTestServer::start();
    ASSERT_TRUE(server);
    SocketIoOptions options;
    options.query = {{"userId", "42"}, {"name", "Ravi Kumar & co"}};
    options.headers = {{"X-Ludo-Client", "ludo-test"}};
    auto client = makeClient(server->url(), options);
    ClientRecorder recorder(*client);
    // Making a client does not connect it; that takes open().
    EXPECT_FALSE(client->isConnected());

    ASSERT_TRUE(connect(*client, recorder)) << (recorder.errors.empty() ? "" : recorder.errors[0]);
    EXPECT_TRUE(client->isConnected());
    ASSERT_FALSE(client->socketId().empty());

    client->emit("whoami", "");
    ASSERT_TRUE(waitForEvents(recorder, "whoami", 1));
    // The first index picks the event, the second its first argument.
    const auto seen = recorder.argsOf("whoami")[0][0];
    EXPECT_EQ(seen["id"], client->socketId());
    // EIO and transport were not in the options: the client adds them to the query. The ampersand
    // in the name would start a new parameter if it were not encoded.
    EXPECT_EQ(seen["query"]["EIO"], "4");
    EXPECT_EQ(seen["query"]["transport"], "websocket");
    EXPECT_EQ(seen["query"]["userId"], "42");
    EXPECT_EQ(seen["query"]["name"], "Ravi Kumar & co");
    // Node reports header names in lower case.
    EXPECT_EQ(seen["headers"]["x-ludo-client"], "ludo-test");
    EXPECT_TRUE(recorder.errors.empty());
}

TEST_F(SocketIoClientTest, EchoesJsonAndTextArgumentsInOrderIncludingOnesSentWhileOpening) {
    const auto server = SioTestServer::start();
    ASSERT_TRUE(server);
    auto client = makeClient(server->url());
    ClientRecorder recorder(*client);
    // Entries 0 and 4 to 6 are sent from this list. Entries 1 to 3 are sent as plain strings
    // further down and stand here as the echoes expected for them, so both places must keep the
    // same order.
    const std::vector<ordered_json> arguments = {
        ordered_json{{"userId", "42"},
                     {"tableId", "T-1"},
                     {"players", "2"},
                     {"name", "\xE0\xA4\xB0\xE0\xA4\xB5\xE0\xA4\xBF"},
                     {"tokens", {0, 12, 57}},
                     {"remainingTable", nullptr}},
        "plain text",
        "",
        "\xE2\x82\xB9"
        "50 bonus",
        42,
        ordered_json::array({1, "a", nullptr, 2.5}),
        true,
    };

    client->open();
    client->emit("echo", arguments[0]);  // still opening: goes out once connected
    ASSERT_TRUE(pump.runUntil([&] { return recorder.connects == 1; }));
    client->emit("echo", std::string("plain text"));
    client->emit("echo", "");
    // The literal is split because the hex escape would otherwise swallow the digits of 50.
    client->emit("echo",
                 "\xE2\x82\xB9"
                 "50 bonus");
    for (std::size_t i = 4; i < arguments.size(); ++i) client->emit("echo", arguments[i]);

    ASSERT_TRUE(waitForEvents(recorder, "echo", arguments.size()));
    const auto echoes = recorder.argsOf("echo");
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // Every echo is a list with one argument, so the array sent comes back nested, as
        // [[1,"a",null,2.5]]. Comparing by index also proves the order.
        EXPECT_EQ(echoes[i], ordered_json::array({arguments[i]})) << echoes[i].dump();
    }
}

TEST_F(SocketIoClientTest, DeliversTheWholeArgumentListOfAnEvent) {
    const auto server = SioTestServer::start();
    ASSERT_TRUE(server);
    auto client = makeClient(server->url());
    ClientRecorder recorder(*client);
    ASSERT_TRUE(connect(*client, recorder));

    client->emit("multi", "");
    ASSERT_TRUE(waitForEvents(recorder, "multi", 1));
    // Four arguments of different types have to arrive as one event, not as four.
    EXPECT_EQ(recorder.argsOf("multi")[0], ordered_json::parse(R"([1,"two",{"three":3},[4,5]])"));
}

TEST_F(SocketIoClientTest, AnswersEveryPingAndStaysConnectedOverSeveralIntervals) {
    const auto server = SioTestServer::start(kFastHeartbeat);
    ASSERT_TRUE(server);
    auto client = makeClient(server->url());
    ClientRecorder recorder(*client);
    ASSERT_TRUE(connect(*client, recorder));

    // The server drops a client whose pong is 200 ms late; four pongs span four intervals.
    ASSERT_TRUE(pump.runUntil(
        [&] { return recorder.argsOf("pong-seen").size() >= 4 || !recorder.disconnects.empty(); }));
    // The wait also ends on a disconnect, so a lost connection fails here with its reason instead
    // of using up the time limit.
    ASSERT_TRUE(recorder.disconnects.empty()) << recorder.disconnects[0];
    // Index 3 is the fourth report, and the count it carries has to be 4.
    EXPECT_EQ(recorder.argsOf("pong-seen")[3], ordered_json::array({4}));
    EXPECT_TRUE(client->isConnected());
}

TEST_F(SocketIoClientTest, AServerThatFallsSilentIsLostAfterItsPingIntervalAndTimeout) {
    const auto server = SioTestServer::start(kFastHeartbeat);
    ASSERT_TRUE(server);
    auto client = makeClient(server->url());
    ClientRecorder recorder(*client);
    ASSERT_TRUE(connect(*client, recorder));

    client->emit("silence", "");
    ASSERT_TRUE(pump.runUntil([&] { return !recorder.disconnects.empty(); }));
    // The connection had been made, so its loss is reported as a disconnect and not as an error.
    EXPECT_EQ(recorder.disconnects, std::vector<std::string>{"ping timeout"});
    EXPECT_TRUE(recorder.errors.empty());
    EXPECT_FALSE(client->isConnected());
    EXPECT_TRUE(client->socketId().empty());
}

TEST_F(SocketIoClientTest, AKilledServerEndsInADisconnect) {
    auto server = SioTestServer::start();
    ASSERT_TRUE(server);
    auto client = makeClient(server->url());
    ClientRecorder recorder(*client);
    ASSERT_TRUE(connect(*client, recorder));

    // SIGKILL leaves the server no chance to say goodbye, so the client just sees its connection
    // close.
    server->kill();
    ASSERT_TRUE(pump.runUntil([&] { return !recorder.disconnects.empty(); }));
    EXPECT_EQ(recorder.disconnects, std::vector<std::string>{"transport close"});
    EXPECT_FALSE(client->isConnected());
}

TEST_F(SocketIoClientTest, AServerThatDisconnectsTheClientSaysSo) {
    const auto server = SioTestServer::start();
    ASSERT_TRUE(server);
    auto client = makeClient(server->url());
    ClientRecorder recorder(*client);
    ASSERT_TRUE(connect(*client, recorder));

    client->emit("leave", "");
    ASSERT_TRUE(pump.runUntil([&] { return !recorder.disconnects.empty(); }));
    // This reason tells a deliberate goodbye from the "transport close" of a server that died.
    EXPECT_EQ(recorder.disconnects, std::vector<std::string>{"io server disconnect"});
    EXPECT_TRUE(recorder.errors.empty());
}

TEST_F(SocketIoClientTest, ARefusedNamespaceConnectionReachesTheErrorHandlerWhichMayOpenAgain) {
    const auto server = SioTestServer::start({"--reject"});
    ASSERT_TRUE(server);
    auto client = makeClient(server->url());
    ClientRecorder recorder(*client);
    client->onError([&](const std::string& message) {
        recorder.errors.push_back(message);
        // Opens again from inside the handler, but only for the first error, so that the refusals
        // end at two.
        if (recorder.errors.size() == 1) client->open();
    });

    client->open();
    ASSERT_TRUE(pump.runUntil([&] { return recorder.errors.size() == 2; }));
    EXPECT_EQ(recorder.errors, (std::vector<std::string>{"not allowed", "not allowed"}));
    // A refused namespace never counts as connected, so there is no disconnect to report either.
    EXPECT_EQ(recorder.connects, 0);
    EXPECT_TRUE(recorder.disconnects.empty());
    EXPECT_FALSE(client->isConnected());
}

TEST_F(SocketIoClientTest, ConnectionsThatCannotBeMadeEndInAnError) {
    MuteListener mute;
    ASSERT_NE(mute.port(), 0);
    int closedPort = 0;
    {
        // Only the port number outlives this block; with the listener gone, a connection there is
        // refused instead of left hanging.
        const MuteListener gone;
        closedPort = gone.port();
    }
    struct Case {
        std::string url;
        std::string errorStart;
    };
    // The mute port completes the TCP connection and then stays quiet, so the http case waits in
    // vain for the reply to its upgrade and the wss case for the TLS handshake. The last URL has
    // no scheme.
    const std::vector<Case> cases = {
        {"http://127.0.0.1:" + std::to_string(closedPort) + "/socket.io/", "connect failed: "},
        {"http://127.0.0.1:" + std::to_string(mute.port()) + "/socket.io/", "connect timeout"},
        {"wss://127.0.0.1:" + std::to_string(mute.port()) + "/socket.io/", "connect timeout"},
        {"127.0.0.1/socket.io/", "invalid url"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        SocketIoOptions options;
        // Bounds the two cases in which nobody ever answers.
        options.connectTimeout = std::chrono::milliseconds(300);
        auto client = makeClient(c.url, options);
        ClientRecorder recorder(*client);
        EXPECT_FALSE(connect(*client, recorder));
        // One failed attempt gives exactly one error and, as nothing was connected, no disconnect.
        ASSERT_EQ(recorder.errors.size(), 1u);
        EXPECT_TRUE(recorder.errors[0].starts_with(c.errorStart)) << recorder.errors[0];
        EXPECT_TRUE(recorder.disconnects.empty());
    }
}

TEST_F(SocketIoClientTest, ProtocolFaultsOfTheServerEndInAnErrorAndADisconnect) {
    const auto server = SioTestServer::start();
    ASSERT_TRUE(server);
    struct Case {
        std::string fault;
        std::string error;
        std::string reason;
    };
    // The server commits the fault whose name it is sent. A malformed frame fails at the Engine.IO
    // layer, a malformed packet at the Socket.IO layer inside it. The oversized message breaks a
    // limit of the transport, which is why its reason differs.
    const std::vector<Case> cases = {
        {"garbage", "malformed frame", "parse error"},
        {"unknown-engine", "malformed frame", "parse error"},
        {"unknown-socket", "malformed packet", "parse error"},
        {"bad-json", "malformed packet", "parse error"},
        {"binary-frame", "binary frames are not supported", "parse error"},
        {"binary-event", "binary packets are not supported", "parse error"},
        {"oversized", "message exceeds the size limit", "transport error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        // A new client and recorder for each case let the lists be compared whole, while the
        // server is shared and has to survive every fault.
        auto client = makeClient(server->url());
        ClientRecorder recorder(*client);
        ASSERT_TRUE(connect(*client, recorder));
        client->emit("fault", c.fault);
        ASSERT_TRUE(pump.runUntil([&] { return !recorder.disconnects.empty(); }));
        // There is no separate wait for the error, so it must have been delivered by the time the
        // disconnect is.
        EXPECT_EQ(recorder.errors, std::vector<std::string>{c.error});
        EXPECT_EQ(recorder.disconnects, std::vector<std::string>{c.reason});
        EXPECT_FALSE(client->isConnected());
    }
}

TEST_F(SocketIoClientTest, ARaisedPayloadLimitLetsALargeEventThrough) {
    const auto server = SioTestServer::start();
    ASSERT_TRUE(server);
    SocketIoOptions options;
    // The event holds 2 MiB of text, which the default limit refuses in the "oversized" case above
    // and which fits into 4 MiB along with its framing.
    options.maxPayload = 4 * 1024 * 1024;
    auto client = makeClient(server->url(), options);
    ClientRecorder recorder(*client);
    ASSERT_TRUE(connect(*client, recorder));

    client->emit("fault", "oversized");
    ASSERT_TRUE(waitForEvents(recorder, "big", 1));
    EXPECT_EQ(recorder.argsOf("big")[0][0].get_ref<const std::string&>().size(), 2u * 1024 * 1024);
    EXPECT_TRUE(recorder.errors.empty());
}

TEST_F(SocketIoClientTest, CloseIsSilentTellsTheServerAndAllowsOpeningAgain) {
    const auto server = SioTestServer::start();
    ASSERT_TRUE(server);
    // The closing client hears nothing itself, so a second connection watches what the server saw.
    // It connects first in order not to miss the report.
    auto observer = makeClient(server->url());
    ClientRecorder watched(*observer);
    ASSERT_TRUE(connect(*observer, watched));
    auto client = makeClient(server->url());
    ClientRecorder recorder(*client);
    ASSERT_TRUE(connect(*client, recorder));
    // Kept because close() clears the id.
    const std::string firstId = client->socketId();

    client->close();
    // The state has to change within close() itself, as no frame runs in between.
    EXPECT_FALSE(client->isConnected());
    EXPECT_TRUE(client->socketId().empty());
    // This wait also runs frames, which gives a stray disconnect or error the chance to show up
    // before the next two checks.
    EXPECT_EQ(leftReason(watched, firstId), "client namespace disconnect");
    EXPECT_TRUE(recorder.disconnects.empty());
    EXPECT_TRUE(recorder.errors.empty());

    ASSERT_TRUE(connect(*client, recorder));
    // The recorder carries on across the reopening, so its count reaches 2, and the server hands
    // out a new id.
    EXPECT_EQ(recorder.connects, 2);
    EXPECT_NE(client->socketId(), firstId);
}

TEST_F(SocketIoClientTest, TheClientMayBeDestroyedInsideAnyOfItsHandlers) {
    const auto server = SioTestServer::start();
    ASSERT_TRUE(server);
    auto observer = makeClient(server->url());
    ClientRecorder watched(*observer);
    ASSERT_TRUE(connect(*observer, watched));

    enum class Moment { Connect, Event, Error, Disconnect };
    for (const Moment moment :
         {Moment::Connect, Moment::Event, Moment::Error, Moment::Disconnect}) {
        SCOPED_TRACE(static_cast<int>(moment));
        auto client = makeClient(server->url());
        std::string id;
        int destroyedTimes = 0;
        const auto destroy = [&] {
            // The client goes away while one of its own handlers is still on the stack. The
            // counter can be raised afterwards because `destroy` and what it captures belong to
            // the test, not to the client.
            client.reset();
            ++destroyedTimes;
        };
        client->onConnect([&] {
            // Saved while the client exists, to look up the server's report later.
            id = client->socketId();
            // Returning at once matters here, since `client` is null after destroy() and the lines
            // below use it.
            if (moment == Moment::Connect) return destroy();
            // Several events in flight: the ones behind the destroying one must be dropped.
            if (moment == Moment::Event) client->emit("multi", "");
            if (moment == Moment::Error) client->emit("fault", "garbage");
            if (moment == Moment::Disconnect) client->emit("leave", "");
            client->emit("multi", "");
            client->emit("echo", "after");
        });
        client->onEvent([&](const std::string&, const ordered_json&) {
            if (moment == Moment::Event) destroy();
        });
        client->onError([&](const std::string&) { destroy(); });
        // Also a check that nothing runs once the error handler destroyed the client.
        client->onDisconnect([&](const std::string&) { destroy(); });
        client->open();

        ASSERT_TRUE(pump.runUntil([&] { return destroyedTimes > 0; }));
        EXPECT_EQ(client, nullptr);
        // That the server noticed proves the connection was really closed along with the object.
        // Any reason will do, as it depends on the moment.
        EXPECT_FALSE(leftReason(watched, id).empty());
        // Checked after leftReason() has run more frames, so a late callback into a second
        // destroy() would have been counted.
        EXPECT_EQ(destroyedTimes, 1);
    }
}

TEST_F(SocketIoClientTest, SecureConnectionsNeedATrustedCertificateForTheHost) {
    const auto certificates = TestCertificates::create();
    ASSERT_TRUE(certificates) << "openssl could not make the test certificates";
    struct Case {
        std::string name;
        TestCertificates::KeyPair serverPair;
        std::string host;
        bool connects;
    };
    // The client is given the same authority in every case; only the certificate the server shows
    // and the host asked for vary.
    const std::vector<Case> cases = {
        {"trusted, by name", certificates->trusted(), "localhost", true},
        {"trusted, by address", certificates->trusted(), "127.0.0.1", true},
        {"self-signed", certificates->selfSigned(), "localhost", false},
        {"issued for another host", certificates->otherHost(), "localhost", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto server = SioTestServer::start({"--tls", c.serverPair.key, c.serverPair.cert});
        ASSERT_TRUE(server);
        SocketIoOptions options;
        options.caFile = certificates->authority();
        // The host is both the address to connect to and the name the certificate has to match.
        auto client = makeClient(server->url("https", c.host), options);
        ClientRecorder recorder(*client);
        ASSERT_EQ(connect(*client, recorder), c.connects);
        if (c.connects) {
            client->emit("echo", "over tls");
            ASSERT_TRUE(waitForEvents(recorder, "echo", 1));
            EXPECT_EQ(recorder.argsOf("echo")[0], ordered_json::array({"over tls"}));
        } else {
            ASSERT_EQ(recorder.errors.size(), 1u);
            // Both refusals are verification failures, so the wrong host is caught in the
            // handshake and not by a later check.
            EXPECT_NE(recorder.errors[0].find("certificate verify failed"), std::string::npos)
                << recorder.errors[0];
        }
    }

    SocketIoOptions options;
    // The path names no existing file. The error expected is the failed load, so no server is
    // started for it.
    options.caFile = certificates->authority() + ".missing";
    auto client = makeClient("https://localhost:1/socket.io/", options);
    ClientRecorder recorder(*client);
    EXPECT_FALSE(connect(*client, recorder));
    ASSERT_EQ(recorder.errors.size(), 1u);
    EXPECT_TRUE(recorder.errors[0].starts_with("cannot load the trusted certificates"))
        << recorder.errors[0];
}

}  // namespace
}  // namespace ludo::platform
