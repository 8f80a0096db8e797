// The `ludo` binary, headless, driven by the scripts in scripts/ (and those they call, in
// scripts/steps/) against a sandbox in test mode (fixed one-time code 123456), each run
// from its own data directory.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "api/device_details.h"
#include "app/records/store_keys.h"
#include "platform/store/sqlite_key_value_store.h"
#include "support/sandbox_process.h"

// Declared by hand because POSIX leaves that to the program; run() passes it on so that the client
// gets the environment of the test.
extern char** environ;

namespace ludo::e2e {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kCode = "123456";
// A run that has not ended by then is stopped and fails.
constexpr auto kRunLimit = std::chrono::minutes(5);

struct RunResult {
    // Stays -1 when the client could not be started or was ended by a signal, so a check for 0
    // fails in both cases.
    int exitCode = -1;
    std::string output;
};

class ScriptedRuns : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // One sandbox serves the whole suite, so accounts and server settings made by one test are
        // still there for the next.
        sandbox_ = new test::SandboxProcess();
        // Without a running sandbox the path stays empty, and SetUp then fails every test before
        // the path is used.
        if (sandbox_->ready()) settingsFile_ = sandbox_->writeSettingsFile({});
    }
    static void TearDownTestSuite() {
        delete sandbox_;
        sandbox_ = nullptr;
    }

    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running; the sandbox's output is added
        // to show why it did not start.
        ASSERT_TRUE(sandbox_->ready()) << sandbox_->output();
        ASSERT_TRUE(fs::exists(binary())) << "build the ludo target first: " << binary();
        // mkdtemp writes the chosen name over the X characters, so this has to be a writable
        // array.
        char pattern[] = "/tmp/ludo-e2e-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dataDir_ = pattern;
        // The pictures go to the build directory, not the data directory, so they outlive TearDown
        // and can be looked at after a failure.
        fs::create_directories(screenshots());
    }
    void TearDown() override {
        // The overload with an error code does not throw, so a failed clean-up cannot fail a test
        // that passed.
        std::error_code ignored;
        fs::remove_all(dataDir_, ignored);
    }

    static fs::path binary() { return fs::path(LUDO_BINARY_DIR) / "ludo"; }
    static fs::path screenshots() { return fs::path(LUDO_BINARY_DIR) / "screenshots"; }
    static fs::path script(const std::string& name) {
        return fs::path(LUDO_SOURCE_ROOT) / "tests/e2e/scripts" / name;
    }

    // Runs the client on `scriptName` with this test's data directory.
    RunResult run(const std::string& scriptName, std::vector<std::string> extra = {}) const {
        // The log is named after the script, so two runs in one test keep separate logs. The
        // client directory is the same for both, so the second run starts from what the first one
        // saved.
        const fs::path log = fs::path(dataDir_) / (scriptName + ".log");
        std::vector<std::string> args = {
            binary().string(),  "--headless",
            "--script",         script(scriptName).string(),
            "--data-dir",       (fs::path(dataDir_) / "client").string(),
            "--settings",       settingsFile_,
            "--screenshot-dir", screenshots().string()};
        args.insert(args.end(), extra.begin(), extra.end());
        // These pointers lead into the strings of args, so args must not change from here until
        // the client has been spawned. The list has to end with a null pointer.
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Has to come after the redirection of standard output. The other way round, error
        // messages would go to the test's own output instead of the log.
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        pid_t pid = -1;
        // posix_spawn returns an error number directly; anything but 0 means there is no client to
        // wait for.
        const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        RunResult result;
        if (spawned != 0) {
            result.output = "cannot start " + args[0];
            return result;
        }
        const auto deadline = std::chrono::steady_clock::now() + kRunLimit;
        int status = 0;
        // With WNOHANG the call returns 0 while the client is still running, which leaves room to
        // check the deadline every 20 milliseconds.
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid, SIGKILL);
                // The killed client still has to be collected, or it would remain as a zombie. Its
                // status then reports a signal and not an exit, so the exit code stays -1.
                waitpid(pid, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
        // Read only after the client has ended, so the log holds all it wrote.
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        result.output = text.str();
        return result;
    }

    // The device id the client sent: the hash of the device secret in its store.
    std::string clientDeviceId() const {
        // Opens the client's own store, so it is called after a run, when the client has ended.
        // The "?" for a missing store or secret matches no real device id, so the comparison in
        // the test fails with a readable value.
        const auto opened = platform::SqliteKeyValueStore::open(fs::path(dataDir_) / "client");
        if (!opened.store) return "?";
        const auto secret = opened.store->getString(app::StoreKeys::deviceSecret);
        return secret ? api::DeviceDetails::deviceIdFor(*secret) : "?";
    }

    // --- The sandbox's accounts, through its own API and its admin interface -------

    static json post(const std::string& path, const json& body) {
        const auto reply = sandbox_->admin(path, body.dump());
        // Parsing with exceptions switched off turns a malformed reply into a discarded value; no
        // reply at all gives null.
        return reply ? json::parse(*reply, nullptr, false) : json();
    }
    // A verified account the client has never seen, bound to `deviceId` ("" binds it to
    // the first device that signs in).
    static std::string createAccount(const std::string& name, const std::string& mobile,
                                     const std::string& deviceId = "") {
        // The account is signed up first and then confirmed with the fixed code, because the code
        // is checked against an existing number. A sign-up answer without a user id gives an empty
        // string, which callers test for.
        const json signUp =
            post("/signUp",
                 {{"name", name}, {"mobile", mobile}, {"referalCode", ""}, {"deviceId", deviceId}});
        post("/OtpVerify", {{"mobile", mobile}, {"otp", kCode}});
        return signUp.value("result", json::object()).value("userId", "");
    }
    static json user(const std::string& mobile) {
        const auto reply = sandbox_->admin("/admin/users?mobile=" + mobile);
        if (!reply) return json();
        // An answer without a user gives null, which is how a test can tell that a number has no
        // account.
        return json::parse(*reply, nullptr, false).value("user", json());
    }

    static test::SandboxProcess* sandbox_;
    static std::string settingsFile_;
    std::string dataDir_;
};

test::SandboxProcess* ScriptedRuns::sandbox_ = nullptr;
std::string ScriptedRuns::settingsFile_;

TEST_F(ScriptedRuns, AFirstStartSignsInPlaysAgainstTheComputerAndUploadsTheProgress) {
    // Created without a device, so the client's first sign-in binds it; the device id is compared
    // after the run.
    const std::string userId = createAccount("Asha Verma", "9811122233");
    ASSERT_FALSE(userId.empty());
    ASSERT_TRUE(sandbox_->admin("/admin/users/" + userId + "/credit",
                                R"({"amount":"50","wallet":"mainWallet"})"));

    const RunResult first = run("first_run_offline_match.txt", {"--autoplay"});
    EXPECT_EQ(first.exitCode, 0) << first.output;
    for (const char* shot : {"login.png", "otp.png", "main_menu.png"}) {
        EXPECT_TRUE(fs::exists(screenshots() / shot)) << shot;
    }

    const json account = user("9811122233");
    EXPECT_EQ(account.value("deviceId", ""), clientDeviceId());
    // The progress is stored as a string that itself contains JSON, so it needs a second parse.
    // Broken or empty text does not become an object and is caught by the next check.
    const json progress = json::parse(account.value("playerProgress", ""), nullptr, false);
    ASSERT_TRUE(progress.is_object()) << account.dump();
    const json cells = progress.value("winMatches", json::array());
    // Guards the four reads below.
    ASSERT_GE(cells.size(), 4u) << progress.dump();
    // The first row counts the matches against the computer: one was won or lost.
    int played = 0;
    // The sum does not depend on who won. The account is new and one match was played, so it must
    // be exactly 1.
    for (int cell = 0; cell < 4; ++cell) played += cells[cell].get<int>();
    EXPECT_EQ(played, 1) << progress.dump();

    // Runs on the same data directory, so this is a restart of a client that has already signed
    // in.
    const RunResult second = run("restart_main_menu.txt");
    EXPECT_EQ(second.exitCode, 0) << second.output;
}

TEST_F(ScriptedRuns, ASignedInUserSeesThePopUpsTheSettingsAndTheResultOfAWin) {
    ASSERT_FALSE(createAccount("Ravi Kumar", "9833344455").empty());
    // Seed 4 gives the user's seat the win in a two-player match against the computer.
    const RunResult result = run("screens_tour.txt", {"--autoplay", "--seed", "4"});
    EXPECT_EQ(result.exitCode, 0) << result.output;
    for (const char* shot :
         {"popup_one_button.png", "settings_theme.png", "settings_account.png",
          "local_player_selection.png", "popup_two_button.png", "result_offline_win.png"}) {
        EXPECT_TRUE(fs::exists(screenshots() / shot)) << shot;
    }
}

TEST_F(ScriptedRuns, AnOnlineClassicMatchIsSeatedWithTheServersBot) {
    const std::string userId = createAccount("Meera Das", "9855566677");
    ASSERT_FALSE(userId.empty());
    // The credit has to be there before the client starts, since the entry is paid from this
    // wallet.
    ASSERT_TRUE(sandbox_->admin("/admin/users/" + userId + "/credit",
                                R"({"amount":"100","wallet":"mainWallet"})"));
    const RunResult result = run("online_match.txt");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_TRUE(fs::exists(screenshots() / "online_board.png"));
    // The entry was taken on the server when the table started.
    EXPECT_EQ(user("9855566677").value("mainWallet", ""), "90") << user("9855566677").dump();
}

TEST_F(ScriptedRuns, AnUnknownNumberIsRegisteredUnderAGeneratedName) {
    // No account is created beforehand; the one looked up below comes from the run itself.
    const RunResult result = run("new_number.txt");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    const json account = user("9822233344");
    // Searching backwards from position 0 can only match at the start, so this is a test for the
    // prefix.
    EXPECT_EQ(account.value("name", "").rfind("USER_12", 0), 0u) << account.dump();
    EXPECT_TRUE(account.value("isVerified", false));
}

TEST_F(ScriptedRuns, NineDigitsAreRefusedOnTheLoginPage) {
    const RunResult result = run("short_number.txt");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    // Asks the server as well, to show that the refused number did not lead to an account.
    EXPECT_TRUE(user("981112223").is_null());
}

TEST_F(ScriptedRuns, MaintenanceClosesTheClient) {
    ASSERT_TRUE(
        sandbox_->admin("/admin/maintenance",
                        R"({"on":true,"message":"Back soon: the tables are being polished."})"));
    const RunResult result = run("maintenance.txt");
    // The switch affects the whole shared sandbox, so it is turned off before the result is
    // checked; otherwise the tests that follow would meet the maintenance notice.
    sandbox_->admin("/admin/maintenance", R"({"on":false})");
    EXPECT_EQ(result.exitCode, 0) << result.output;
}

TEST_F(ScriptedRuns, AnotherVersionAsksForAnUpdate) {
    ASSERT_TRUE(sandbox_->admin("/admin/version", R"({"version":"2.0"})"));
    const RunResult result = run("version_mismatch.txt");
    // Puts the shared sandbox back to the version the other tests run with, whatever this run
    // returned.
    sandbox_->admin("/admin/version", R"({"version":"1.0"})");
    EXPECT_EQ(result.exitCode, 0) << result.output;
}

TEST_F(ScriptedRuns, AnAccountOfAnotherPhoneMovesHereAfterYesAndTheCode) {
    // Bound to a foreign device id, so the client's own id cannot match and the sign-in has to go
    // through the device change.
    createAccount("Ravi Kumar", "9833344455", "another-phone");
    const RunResult result = run("device_change.txt");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    // The server must now name this client's device in place of the earlier one.
    EXPECT_EQ(user("9833344455").value("deviceId", ""), clientDeviceId());
}

TEST_F(ScriptedRuns, ABlockedAccountIsToldToContactUs) {
    const std::string userId = createAccount("Meena Shah", "9844455566");
    // Blocked before the client starts, so the run meets the block at its first sign-in.
    ASSERT_TRUE(sandbox_->admin("/admin/users/" + userId + "/block", R"({"blocked":true})"));
    const RunResult result = run("blocked_user.txt");
    EXPECT_EQ(result.exitCode, 0) << result.output;
}

}  // namespace
}  // namespace ludo::e2e
