#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "online/socket_io_connection.h"
#include "online_match_fixture.h"
#include "support/sandbox_process.h"
#include "tcp_proxy.h"

namespace ludo::online::testing {
namespace {

// A port nobody listens on right now.
int FreeLoopbackPort() {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    close(fd);
    return port;
}

// What went over the real connections, in order, across reconnects.
struct Traffic {
    std::vector<std::pair<std::string, nlohmann::ordered_json>> sent;
    std::vector<std::pair<std::string, nlohmann::json>> received;
    int connections = 0;

    int count(const std::string& event, bool outgoing) const {
        int n = 0;
        if (outgoing) {
            for (const auto& e : sent) n += e.first == event;
        } else {
            for (const auto& e : received) n += e.first == event;
        }
        return n;
    }
};

// A real Socket.IO connection that also writes down its traffic.
class RecordingConnection final : public SocketConnection {
  public:
    RecordingConnection(std::unique_ptr<SocketConnection> inner, Traffic& traffic)
        : inner_(std::move(inner)), traffic_(traffic) {}

    void setHandlers(Handlers handlers) override {
        auto onEvent = std::move(handlers.onEvent);
        handlers.onEvent = [this, onEvent](const std::string& event,
                                           const nlohmann::json& arguments) {
            traffic_.received.emplace_back(event, arguments);
            if (onEvent) onEvent(event, arguments);
        };
        inner_->setHandlers(std::move(handlers));
    }
    void open() override { inner_->open(); }
    void close() override { inner_->close(); }
    bool isOpen() const override { return inner_->isOpen(); }
    std::string socketId() const override { return inner_->socketId(); }
    void emit(const std::string& event, const nlohmann::ordered_json& argument) override {
        traffic_.sent.emplace_back(event, argument);
        inner_->emit(event, argument);
    }

  private:
    std::unique_ptr<SocketConnection> inner_;
    Traffic& traffic_;
};

// The match against the sandbox: the client talks to the Classic server through a relay
// that the test can cut, the loop runs on real time, and the test plays the user's seat.
class OnlineMatchSandboxTest : public OnlineMatchTest {
  protected:
    // The sandbox's test mode counts a second as 200 ms; the client keeps pace, or its
    // 0.2 s event pump would fall behind the server's countdowns.
    static constexpr double kSandboxSpeed = 5;

    void SetUp() override {
        OnlineMatchTest::SetUp();
        loop.setTimeScale(kSandboxSpeed);
        sandbox = std::make_unique<test::SandboxProcess>(SandboxOptions());
        ASSERT_TRUE(sandbox->ready()) << sandbox->output();
        settings = sandbox->settings();
        proxy = std::make_unique<TcpProxy>(sandbox->port("classic"));
        ASSERT_TRUE(proxy->listening());
        settings.matchClassic.port = proxy->port();

        const auto signUp = sandbox->admin(
            "/signUp",
            R"({"name":"Online Tester","mobile":"9000000301","deviceId":"online-test-device"})");
        ASSERT_TRUE(signUp);
        const auto reply = nlohmann::json::parse(*signUp, nullptr, false);
        ASSERT_TRUE(reply.is_object() && reply["result"]["userId"].is_string()) << *signUp;
        userId = reply["result"]["userId"].get<std::string>();
        ASSERT_TRUE(sandbox->admin("/admin/users/" + userId + "/credit", R"({"amount":"100"})"));
        game->SetUserId(userId);

        SocketConnectionFactory real = SocketIoConnection::Factory(settings.caFile);
        factory = [this, real](const std::string& url, const SocketConnectionOptions& options) {
            ++traffic.connections;
            return std::make_unique<RecordingConnection>(real(url, options), traffic);
        };
    }

    void TearDown() override {
        OnlineMatchTest::TearDown();
        proxy.reset();
        sandbox.reset();
    }

    virtual test::SandboxProcess::Options SandboxOptions() const { return {}; }

    // Runs the loop on the real clock until `done` holds; the user's seat is played
    // whenever `play` is set.
    bool RunUntil(const std::function<bool()>& done, double limitSeconds) {
        using Clock = std::chrono::steady_clock;
        const Clock::time_point start = Clock::now();
        Clock::time_point last = start;
        while (!done()) {
            if (std::chrono::duration<double>(Clock::now() - start).count() > limitSeconds)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            const Clock::time_point now = Clock::now();
            loop.step(std::chrono::duration<double>(now - last).count());
            last = now;
            if (play) PlayOwnSeat();
        }
        return true;
    }

    // Throws when the user may, and taps the first marked token when the user must choose.
    void PlayOwnSeat() {
        core::PlayerScript* me =
            manager && manager->isBoardInitialised ? manager->GetPlayerObject(userId) : nullptr;
        if (!me || manager->currentPlayer != me || me->AnyTokenMoving() ||
            me->dice->isDiceAnimationRunning)
            return;
        if (me->dice->isDiceRollAvailable && me->dice->object().activeInHierarchy()) {
            scene.press(me->dice->object());
            return;
        }
        for (core::TokenScript* token : me->tokens) {
            if (token->canMoveThisToken) {
                scene.press(token->object());
                return;
            }
        }
    }

    bool Running() const {
        return manager && manager->isBoardInitialised &&
               session->socket().GetSocketState() == SocketState::Game_Running;
    }

    int MovesSeen() const {
        return traffic.count("moveToken", true) + traffic.count("moveTokenResult", false);
    }

    // Waits, without playing, for the user's turn and the corrections after it.
    // Stops playing and waits for a turn of the user's own during which nothing moves for
    // 1.5 s. The server's echo of the user's last move may still arrive at the start of a
    // turn the move earned (a six, a capture), so such a turn is waited out for the next.
    bool QuietOnOwnTurn() {
        play = false;
        for (int turn = 0; turn < 3; ++turn) {
            if (!RunUntil(
                    [this] { return manager->currentPlayer == manager->GetPlayerObject(userId); },
                    60))
                return false;
            const std::size_t received = traffic.received.size();
            RunUntil([] { return false; }, 1.5);
            // Nothing may have moved in the meantime for the comparison to hold.
            if (!MovedSince(received)) return true;
            RunUntil([this] { return manager->currentPlayer != manager->GetPlayerObject(userId); },
                     60);
        }
        return false;
    }

    bool MovedSince(std::size_t received) const {
        for (std::size_t i = received; i < traffic.received.size(); ++i) {
            if (traffic.received[i].first == "moveTokenResult") return true;
        }
        return false;
    }

    // Every token of the board stands where the server's last table puts it.
    ::testing::AssertionResult BoardMatchesServersTable() const {
        const nlohmann::json* table = nullptr;
        for (const auto& [event, arguments] : traffic.received) {
            if (event == "playerObject") table = &arguments;
        }
        if (!table) return ::testing::AssertionFailure() << "no table received";
        for (const auto& entry : (*table)[0]) {
            const core::PlayerScript* seat =
                manager->GetPlayerObject(entry["userId"].get<std::string>());
            if (!seat) return ::testing::AssertionFailure() << "no seat for " << entry.dump();
            for (const auto& token : entry["fourToken"]) {
                const int index = token["tokenIndex"].get<int>();
                const int expected = token["position"].get<int>();
                const int shown = seat->tokens[static_cast<std::size_t>(index)]->currentPos;
                if (shown != expected) {
                    return ::testing::AssertionFailure()
                           << "seat " << seat->seatIndex << " token " << index << " at " << shown
                           << ", server says " << expected;
                }
            }
        }
        return ::testing::AssertionSuccess();
    }

    // Where the match stood before its connection went away.
    struct BeforeTheBreak {
        std::string tableId;
        std::string socketId;
        std::size_t sent = 0;
    };

    BeforeTheBreak PlayUntilTheMatchIsUnderWay() {
        LoadMatchScene();
        EXPECT_TRUE(RunUntil([this] { return Running(); }, 30)) << sandbox->output();
        EXPECT_TRUE(RunUntil([this] { return MovesSeen() >= 2; }, 150)) << sandbox->output();
        return {socket().TABLE_ID, socket().socket_id, traffic.sent.size()};
    }

    // After the reconnect: one "userReconnect" for the table, the server's yes, the
    // board as the server's table has it, and the match playing on.
    void ExpectTheTableResumed(const BeforeTheBreak& before) {
        ASSERT_TRUE(
            RunUntil([this] { return socket().GetSocketState() == SocketState::Game_Running; }, 15))
            << sandbox->output();
        std::vector<std::string> resumeRequests;
        for (std::size_t i = before.sent; i < traffic.sent.size(); ++i) {
            if (traffic.sent[i].first == "userReconnect")
                resumeRequests.push_back(traffic.sent[i].second.dump());
        }
        ASSERT_EQ(resumeRequests.size(), 1u);
        EXPECT_EQ(resumeRequests[0],
                  nlohmann::ordered_json(
                      {{"userId", userId}, {"tableId", before.tableId}, {"playerType", "Real"}})
                      .dump());
        bool resumed = false;
        for (const auto& [event, arguments] : traffic.received) {
            if (event == "userReconnectMsg")
                resumed = arguments.dump().find("Reconnect Success") != std::string::npos;
        }
        EXPECT_TRUE(resumed);
        EXPECT_NE(socket().socket_id, before.socketId);

        ASSERT_TRUE(QuietOnOwnTurn());
        EXPECT_TRUE(BoardMatchesServersTable());
        play = true;
        const int moves = MovesSeen();
        ASSERT_TRUE(RunUntil([&] { return MovesSeen() >= moves + 2; }, 150)) << sandbox->output();
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(socket().TABLE_ID, before.tableId);
    }

    std::unique_ptr<test::SandboxProcess> sandbox;
    std::unique_ptr<TcpProxy> proxy;
    std::string userId;
    Traffic traffic;
    bool play = true;
};

TEST_F(OnlineMatchSandboxTest, JoinsAClassicRoomAndPlaysAgainstTheServersBot) {
    LoadMatchScene();
    ASSERT_TRUE(RunUntil([this] { return Running(); }, 30)) << sandbox->output();
    ASSERT_GE(traffic.count("joinRoom", true), 1);
    EXPECT_EQ(manager->playersScript[0]->playerDetails.userId, userId);
    ASSERT_NE(manager->playersScript[2], nullptr);
    EXPECT_EQ(manager->playersScript[2]->playerDetails.mobile1, "1111111111");
    EXPECT_FALSE(socket().TABLE_ID.empty());

    ASSERT_TRUE(RunUntil(
        [this] {
            return traffic.count("moveToken", true) >= 1 &&
                   traffic.count("moveTokenResult", false) >= 1 && MovesSeen() >= 4;
        },
        150))
        << sandbox->output();
    ASSERT_TRUE(QuietOnOwnTurn());
    EXPECT_TRUE(BoardMatchesServersTable());
    EXPECT_TRUE(messages.empty());
}

TEST_F(OnlineMatchSandboxTest, ADroppedConnectionIsRestoredAndTheTableResumed) {
    const BeforeTheBreak before = PlayUntilTheMatchIsUnderWay();
    ASSERT_FALSE(HasFailure());
    const int connectionsBefore = traffic.connections;

    proxy->cut();
    ASSERT_TRUE(
        RunUntil([this] { return socket().GetSocketState() == SocketState::ReConnecting; }, 10));
    // The first new connection is turned away; a later check of the procedure gets through.
    ASSERT_TRUE(RunUntil([&] { return traffic.connections > connectionsBefore; }, 10));
    proxy->restore();
    ExpectTheTableResumed(before);
}

// The sandbox on a data directory and Classic port of the test's own, so that a second
// process can take the first one's place.
class OnlineMatchRestartTest : public OnlineMatchSandboxTest {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/ludo-online-restart-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dataDir = pattern;
        classicPort = FreeLoopbackPort();
        ASSERT_NE(classicPort, 0);
        OnlineMatchSandboxTest::SetUp();
    }

    void TearDown() override {
        OnlineMatchSandboxTest::TearDown();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }

    test::SandboxProcess::Options SandboxOptions() const override {
        test::SandboxProcess::Options options;
        options.extraArgs = {"--data-dir", dataDir, "--classic-port", std::to_string(classicPort)};
        return options;
    }

    std::string dataDir;
    int classicPort = 0;
};

TEST_F(OnlineMatchRestartTest, ASandboxKilledAndStartedAgainTakesTheMatchUpAgain) {
    const BeforeTheBreak before = PlayUntilTheMatchIsUnderWay();
    ASSERT_FALSE(HasFailure());

    sandbox.reset();
    ASSERT_TRUE(
        RunUntil([this] { return socket().GetSocketState() == SocketState::ReConnecting; }, 10));
    // The client has tried and failed at least once before the new process is there.
    // (The process is started from this thread: the sandbox dies with the thread that
    // started it.)
    const int connections = traffic.connections;
    ASSERT_TRUE(RunUntil([&] { return traffic.connections > connections; }, 10));
    sandbox = std::make_unique<test::SandboxProcess>(SandboxOptions());
    ASSERT_TRUE(sandbox->ready()) << sandbox->output();
    ExpectTheTableResumed(before);
}

}  // namespace
}  // namespace ludo::online::testing
