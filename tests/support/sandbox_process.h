#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/settings/deployment_settings.h"

namespace ludo::test {

// A private copy of the sandbox backend for one test: `node sandbox/index.js --test-mode
// --port-base 0` (free ports) with a fresh data directory. The constructor waits for the
// "sandbox ready {ports}" line; the destructor kills the process and deletes the data.
//
//   SandboxProcess sandbox;
//   ASSERT_TRUE(sandbox.ready()) << sandbox.output();
//   auto settings = sandbox.settings({.requestTimeoutSeconds = 1});
//   sandbox.admin("/admin/fault", R"({"path":"/login","status":500})");
class SandboxProcess {
  public:
    struct Options {
        bool https = false;                  // serve TLS with a self-signed certificate
        bool matchServers = true;            // false: only the account, back-office and web servers
        std::vector<std::string> extraArgs;  // more sandbox flags
        double startSeconds = 60;            // how long to wait for the ready line
    };

    // What the client's settings should say beyond the sandbox's addresses.
    struct SettingsOptions {
        bool trustCertificate = true;  // with https: name the sandbox certificate as CA file
        double requestTimeoutSeconds = 15;
        double identityRequestTimeoutSeconds = 200;
        std::string freePlayMobileNumber;
        std::string addMoneyOnlyMobileNumber;
        std::string clientVersion = "1.0";
    };

    SandboxProcess();
    explicit SandboxProcess(Options options);
    ~SandboxProcess();
    SandboxProcess(const SandboxProcess&) = delete;
    SandboxProcess& operator=(const SandboxProcess&) = delete;

    bool ready() const { return ready_; }
    // Everything the sandbox printed so far (for failure messages).
    std::string output() const;

    // Port of a server by the sandbox's name: "account", "classic", "moves36", "ekgoti",
    // "tournament", "backoffice", "withdraw", "web" (any letter case); 0 when unknown.
    int port(const std::string& name) const;
    bool https() const { return options_.https; }
    // The certificate the sandbox serves with --https ("" otherwise).
    const std::string& certPath() const { return certPath_; }
    const std::string& dataDir() const { return dataDir_; }

    // Client settings JSON pointing every server at this sandbox.
    std::string settingsJson(const SettingsOptions& options) const;
    // The same text written into the data directory; returns the file's path.
    std::string writeSettingsFile(const SettingsOptions& options) const;
    // The same settings, read back through the settings loader.
    app::DeploymentSettings settings(const SettingsOptions& options) const;
    app::DeploymentSettings settings() const { return settings(SettingsOptions{}); }

    // Blocking JSON request to the sandbox's admin interface on the account server
    // (`body` empty: GET), with the admin token the sandbox wrote to its data directory.
    // Returns the reply body, or none when the request failed.
    std::optional<std::string> admin(const std::string& path, const std::string& body = "") const;
    // Removes every injected fault ("DELETE /admin/fault").
    bool clearFaults() const;

  private:
    void start();
    void readOutput(int fd);
    std::optional<std::string> adminRequest(const char* method, const std::string& path,
                                            const std::string& body) const;

    Options options_;
    std::string dataDir_;
    pid_t pid_ = -1;
    bool ready_ = false;
    std::map<std::string, int> ports_;
    std::string tournamentHost_ = "127.0.0.2";
    std::string certPath_;
    std::string adminToken_;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::string output_;
    bool outputClosed_ = false;
    std::thread reader_;
};

}  // namespace ludo::test
