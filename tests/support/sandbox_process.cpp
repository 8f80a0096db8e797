/*
 * Starts a `node` child process for a test, waits for it to print its ports and lets the test talk
 * to it over HTTP. The constructor runs start(), which spawns the child and hands its output pipe
 * to a reader thread; that thread appends to `output_` and wakes start() until the ready line is
 * complete. `output_` and `outputClosed_` are shared with the thread and guarded by `mutex_`;
 * ports, certificate path and admin token are filled in before the constructor returns and stay
 * fixed, so they are read without the lock. A failed start throws nothing here: it leaves ready()
 * false.
 */
#include "support/sandbox_process.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/settings/deployment_settings_loader.h"

extern char** environ;

namespace ludo::test {

namespace {

constexpr std::string_view kReadyMarker = "sandbox ready ";
constexpr const char* kSetpriv = "/usr/bin/setpriv";

std::string makeTempDir() {
    // mkdtemp overwrites the six X characters in place, so it needs this writable copy. An empty
    // result means failure, and start() then gives up before spawning.
    std::string pattern = (std::filesystem::temp_directory_path() / "ludo-sandbox-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

std::string lowerCase(std::string text) {
    // tolower is undefined for negative values, which a plain char can hold, hence the cast to
    // unsigned char.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

size_t appendReply(char* data, size_t size, size_t count, void* user) {
    // libcurl may deliver a reply in several pieces, so this appends. Returning a number other
    // than the bytes received would make libcurl abort the transfer.
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

}  // namespace

SandboxProcess::SandboxProcess() : SandboxProcess(Options{}) {}

SandboxProcess::SandboxProcess(Options options) : options_(std::move(options)) {
    start();
}

SandboxProcess::~SandboxProcess() {
    // The check matters because kill with -1 would signal every process this user may signal.
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    // Joined after the kill: the reader leaves its loop when the pipe reports end of output, which
    // needs the child's write end closed. The directory goes last, when the child can no longer
    // write to it.
    if (reader_.joinable()) reader_.join();
    if (!dataDir_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }
}

void SandboxProcess::start() {
    dataDir_ = makeTempDir();
    if (dataDir_.empty()) return;

    const std::string script = std::string(LUDO_SOURCE_ROOT) + "/sandbox/index.js";
    std::vector<std::string> args = {"node", script,       "--test-mode", "--port-base",
                                     "0",    "--data-dir", dataDir_};
    // setpriv makes the kernel kill the sandbox if this test process dies without its
    // destructor running (a crash, a killed test); it then executes node itself.
    if (access(kSetpriv, X_OK) == 0)
        args.insert(args.begin(), {kSetpriv, "--pdeathsig", "KILL", "--"});
    if (options_.https) args.push_back("--https");
    if (!options_.matchServers) args.push_back("--no-match");
    args.insert(args.end(), options_.extraArgs.begin(), options_.extraArgs.end());
    std::vector<char*> argv;
    // These pointers refer to the strings in `args`, so `args` must not change from here until the
    // spawn.
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    int pipeFds[2];
    // Close-on-exec keeps a process started at the same moment from inheriting the write end and
    // holding back end of output. The dup2 copies for stdout and stderr do not carry the flag, so
    // the child keeps those.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    const int spawned = posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // As long as the parent held a write end, the reader would not see end of output after the
    // child exits.
    close(pipeFds[1]);
    if (spawned != 0) {
        // After a failed spawn the value of `pid_` is unspecified; -1 keeps the destructor from
        // signalling some other process. No reader thread exists yet, so `output_` needs no lock
        // here.
        pid_ = -1;
        close(pipeFds[0]);
        output_ = "could not start the sandbox: " + std::string(strerror(spawned));
        return;
    }
    // The sandbox's output is read all the time, so that it never blocks on a full pipe.
    reader_ = std::thread([this, fd = pipeFds[0]] { readOutput(fd); });

    std::unique_lock lock(mutex_);
    const auto deadline =
        std::chrono::steady_clock::now() +
        std::chrono::milliseconds(static_cast<long long>(options_.startSeconds * 1000));
    std::string readyLine;
    // The wait ends on a complete ready line, on closed output or at the deadline; in the last two
    // cases `readyLine` stays empty.
    changed_.wait_until(lock, deadline, [&] {
        const auto at = output_.find(kReadyMarker);
        if (at != std::string::npos) {
            // A marker without its newline is a line read halfway, so the wait goes on unless the
            // output has closed.
            const auto end = output_.find('\n', at);
            if (end == std::string::npos) return outputClosed_;
            // With `sandbox ready {"account":4001}` at position 0, the marker is 14 characters and
            // the newline is at 30, so 30 - 0 - 14 = 16 characters of JSON are taken.
            readyLine = output_.substr(at + kReadyMarker.size(), end - at - kReadyMarker.size());
            return true;
        }
        return outputClosed_;
    });
    // With exceptions off, empty or broken text gives a discarded value, which is not an object,
    // so a timeout and a malformed line both end at the next check.
    const nlohmann::json ports = nlohmann::json::parse(readyLine, nullptr, false);
    if (!ports.is_object()) return;
    for (const auto& [name, value] : ports.items()) {
        // Names are compared without case ("ekGoti" and "ekgoti" are one server).
        if (value.is_number_integer()) ports_[lowerCase(name)] = value.get<int>();
        if (name == "tournamentHost" && value.is_string())
            tournamentHost_ = value.get<std::string>();
        if (name == "cert" && value.is_string()) certPath_ = value.get<std::string>();
        // The file the admin token was written to (absent with --no-admin); the data
        // directory may be another than ours when extraArgs name one.
        if (name == "adminTokenFile" && value.is_string()) {
            std::ifstream tokenFile(value.get<std::string>());
            std::getline(tokenFile, adminToken_);
        }
    }
    // The account port alone decides, so a sandbox run without match servers can be ready too.
    ready_ = port("account") > 0;
}

void SandboxProcess::readOutput(int fd) {
    char buffer[4096];
    for (;;) {
        // The read happens outside the lock; otherwise a silent child would block output() and the
        // wait in start().
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        std::lock_guard lock(mutex_);
        // End of output and a read error are treated alike: the waiting start() is told that no
        // ready line can follow.
        if (got <= 0) {
            outputClosed_ = true;
            changed_.notify_all();
            break;
        }
        output_.append(buffer, static_cast<size_t>(got));
        changed_.notify_all();
    }
    close(fd);
}

std::string SandboxProcess::output() const {
    std::lock_guard lock(mutex_);
    return output_;
}

int SandboxProcess::port(const std::string& name) const {
    const auto found = ports_.find(lowerCase(name));
    return found == ports_.end() ? 0 : found->second;
}

std::string SandboxProcess::settingsJson(const SettingsOptions& options) const {
    // Under --https every server of the sandbox, tournament and withdrawals included,
    // speaks TLS.
    const std::string scheme = options_.https ? "https" : "http";
    // A server the sandbox did not start keeps its documented port.
    const auto server = [&](const std::string& name, const std::string& host) {
        nlohmann::ordered_json entry{{"scheme", scheme}, {"host", host}};
        if (port(name) > 0) entry["port"] = port(name);
        return entry;
    };
    nlohmann::ordered_json servers = {
        {"account", server("account", "127.0.0.1")},
        {"matchClassic", server("classic", "127.0.0.1")},
        {"matchMoves36", server("moves36", "127.0.0.1")},
        {"matchLudoEkGoti", server("ekgoti", "127.0.0.1")},
        {"tournament", server("tournament", tournamentHost_)},
        {"backOffice", server("backoffice", "127.0.0.1")},
        {"withdrawalA", server("withdraw", "127.0.0.1")},
        {"withdrawalB", server("withdraw", "127.0.0.1")},
        {"webSite", server("web", "127.0.0.1")},
        {"socialGraph", server("web", "127.0.0.1")},
    };
    // Both withdrawal entries share one host and port; the path is what tells them apart.
    servers["withdrawalB"]["path"] = "/paytm";
    nlohmann::ordered_json root = {
        {"servers", servers},
        {"freePlayMobileNumber", options.freePlayMobileNumber},
        {"addMoneyOnlyMobileNumber", options.addMoneyOnlyMobileNumber},
        {"clientVersion", options.clientVersion},
        {"caFile", options.trustCertificate ? certPath_ : ""},
        {"requestTimeoutSeconds", options.requestTimeoutSeconds},
        {"identityRequestTimeoutSeconds", options.identityRequestTimeoutSeconds},
    };
    return root.dump(2);
}

std::string SandboxProcess::writeSettingsFile(const SettingsOptions& options) const {
    const std::string path = dataDir_ + "/client-settings.json";
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before its path is returned. A later call replaces the file.
    std::ofstream(path) << settingsJson(options);
    return path;
}

app::DeploymentSettings SandboxProcess::settings(const SettingsOptions& options) const {
    auto loaded = app::DeploymentSettingsLoader::parse(settingsJson(options));
    // Text the loader gives no settings for yields default settings instead of an error.
    return loaded.settings.value_or(app::DeploymentSettings{});
}

std::optional<std::string> SandboxProcess::admin(const std::string& path,
                                                 const std::string& body) const {
    return adminRequest(body.empty() ? "GET" : "POST", path, body);
}

bool SandboxProcess::clearFaults() const {
    // admin() can express just GET and POST, so the DELETE goes straight to adminRequest().
    return adminRequest("DELETE", "/admin/fault", "").has_value();
}

std::optional<std::string> SandboxProcess::adminRequest(const char* method, const std::string& path,
                                                        const std::string& body) const {
    CURL* easy = curl_easy_init();
    if (!easy) return std::nullopt;
    const std::string url = std::string(options_.https ? "https" : "http") +
                            "://127.0.0.1:" + std::to_string(port("account")) + path;
    std::string reply;
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    // Only admin routes get the token; the helper also posts ordinary API requests.
    if (path.starts_with("/admin") && !adminToken_.empty()) {
        headers = curl_slist_append(headers, ("Authorization: Bearer " + adminToken_).c_str());
    }
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &appendReply);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &reply);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, 30L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    if (!certPath_.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, certPath_.c_str());
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method);
    // libcurl does not copy the body; `body` outlives the transfer, which finishes inside this
    // function. The option also implies POST, but the verb set above is the one sent.
    if (!body.empty()) curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.c_str());
    const CURLcode code = curl_easy_perform(easy);
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    // The header list is not copied by libcurl either, so it is freed after the transfer.
    curl_slist_free_all(headers);
    curl_easy_cleanup(easy);
    // libcurl reports success for a reply such as 500, so the status is checked separately.
    if (code != CURLE_OK || status >= 400) return std::nullopt;
    return reply;
}

}  // namespace ludo::test
