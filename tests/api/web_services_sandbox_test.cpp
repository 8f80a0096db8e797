/*
 * Runs WebServices with the real HTTP client against a sandbox server process. A test usually
 * builds a Client, calls send(), and lets it pump the loop and the HTTP client until the handler
 * has been called. The sandbox's admin paths plant faults before a request and list the ones left
 * over afterwards, which shows how many requests really arrived. The last test starts a sandbox of
 * its own over https.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "api/ascii_json.h"
#include "api/device_details.h"
#include "api/records/registration_data.h"
#include "api/social_link_fetch.h"
#include "api/web_services.h"
#include "installed_store.h"
#include "platform/loop/main_loop.h"
#include "platform/net/http/fixed_reachability.h"
#include "platform/net/http/http_client.h"
#include "platform/net/http/interface_reachability.h"
#include "support/network_pump.h"
#include "support/sandbox_suite.h"

namespace ludo::api {
namespace {

struct Answer {
    RequestType type;
    std::string response;
    std::string error;
};

// One client stack (loop, HTTP client, reachability, WebServices) over given settings.
struct Client {
    // online is the fixed answer that reachability gives, so a test can play the offline case on a
    // connected machine.
    explicit Client(const app::DeploymentSettings& settings, bool online = true)
        : http(platform::HttpClient::Options{settings.caFile}),
          reachability(online),
          web(settings, http, reachability, loop) {}

    // Sends one request with error messages and a retry allowed, and waits for its answer. The
    // result is nullopt when no answer comes within limitSeconds, so callers assert on it before
    // they read it. Type, response and error are kept, while the handler's bool is dropped.
    std::optional<Answer> send(RequestType type, const std::string& body,
                               double limitSeconds = 120) {
        std::optional<Answer> answer;
        int calls = 0;
        web.SendRequest(type, body, true, true,
                        [&](RequestType t, std::string response, bool, std::string error) {
                            ++calls;
                            answer = Answer{t, std::move(response), std::move(error)};
                        });
        test::pumpUntil(
            loop, http, [&] { return answer.has_value(); }, limitSeconds);
        // Whatever else the request might still do would show up here as a second call.
        test::pumpFor(loop, http, 1.0);
        EXPECT_LE(calls, 1);
        return answer;
    }

    // web is built from the other three members and so has to be declared after them. Being last,
    // it is also destroyed first, while the loop and the HTTP client still exist.
    platform::MainLoop loop;
    platform::HttpClient http;
    platform::FixedReachability reachability;
    WebServices web;
};

class WebServicesSandbox : public test::SandboxSuite {
  protected:
    // The sandbox's faults still waiting for requests, by path.
    static nlohmann::json faults() {
        // The list covers the faults of every path, not just the one a test is about. The size
        // checks below therefore hold only if no other fault is planted when a test starts.
        const auto listed = sandbox->admin("/admin/faults");
        return listed ? nlohmann::json::parse(*listed, nullptr, false)["faults"] : nlohmann::json();
    }
};

TEST_F(WebServicesSandbox, AnswersWithTheServersReply) {
    Client client(sandbox->settings());
    const auto answer = client.send(RequestType::GetGameVersion, "{}");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->type, RequestType::GetGameVersion);
    EXPECT_EQ(answer->error, "");
    const auto reply = nlohmann::json::parse(answer->response, nullptr, false);
    ASSERT_TRUE(reply.is_object()) << answer->response;
    EXPECT_EQ(reply["result"][0]["version"], "1.0");
}

TEST_F(WebServicesSandbox, NonAsciiTextsReachTheServerIntact) {
    Client client(sandbox->settings());
    // Put in place before the device details are read, so that a device secret they need comes
    // from this test's empty store. The destructor takes the store away when the test ends.
    const InstalledStore installed;
    const DeviceDetails device = DeviceDetails::fromThisMachine();
    RegistrationData registration;
    // The name mixes UTF-8 sequences of two and three bytes with plain letters and a space.
    registration.name = "Jos\xC3\xA9 \xE0\xA4\xB0\xE0\xA4\xB5\xE0\xA4\xBF";
    registration.mobile = "9000000201";
    registration.referalCode = "";
    registration.device = device;
    const std::string body = AsciiJson::dump(registration.toJson());
    // The set holds the printable ASCII characters from 0x20 to 0x7E, so npos means that the body
    // has no other byte and the name travels as escapes. The literal is split after \x2f because a
    // hex escape would otherwise swallow the "0" that follows.
    EXPECT_EQ(
        body.find_first_not_of(
            "\x20\x21\x22\x23\x24\x25\x26\x27\x28\x29\x2a\x2b\x2c\x2d\x2e\x2f"
            "0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~"),
        std::string::npos);

    const auto answer = client.send(RequestType::Registration, body);
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->error, "");
    const auto reply = nlohmann::json::parse(answer->response, nullptr, false);
    ASSERT_EQ(reply["status"], 1) << answer->response;
    const std::string userId = reply["result"]["userId"].get<std::string>();
    // Reads the account back from the server's side. The stored name must equal the original UTF-8
    // bytes, which proves that escaping and unescaping cancel out.
    const auto account = sandbox->admin("/admin/users/" + userId);
    ASSERT_TRUE(account);
    const auto user = nlohmann::json::parse(*account)["user"];
    EXPECT_EQ(user["name"], *registration.name);
    EXPECT_EQ(user["deviceId"], *device.deviceId);
}

TEST_F(WebServicesSandbox, ASlowServerIsGivenUpAfterTwoTimeOuts) {
    // Each delayed answer takes 60 seconds against a client limit of 0.5, so both attempts run out
    // and the error comes after about one second. The fault has to be planted before the request
    // is sent.
    ASSERT_TRUE(
        sandbox->admin("/admin/fault", R"({"path":"/getSettings","delayMs":60000,"count":2})"));
    Client client(sandbox->settings({.requestTimeoutSeconds = 0.5}));
    const auto answer = client.send(RequestType::GetSettings, "{}");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->response, "");
    EXPECT_EQ(answer->error, "Server not reachable");
    // Both delayed answers were used up: the server saw exactly two attempts.
    EXPECT_TRUE(faults().empty()) << faults();
}

TEST_F(WebServicesSandbox, AnHttp500IsAnsweredOnceWithoutRetry) {
    ASSERT_TRUE(
        sandbox->admin("/admin/fault", R"({"path":"/getMaintainance","status":500,"count":2})"));
    Client client(sandbox->settings({.requestTimeoutSeconds = 0.5}));
    const auto answer = client.send(RequestType::GetMaintenance, "{}");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->response, "");
    EXPECT_EQ(answer->error, "HTTP/1.1 500 Internal Server Error");
    // Two seconds are four times the time-out, enough for a retry to show up if there were one.
    test::pumpFor(client.loop, client.http, 2.0);
    const auto left = faults();
    // Of the two planted faults one must be left. A retry would have used up the second and
    // emptied the list.
    ASSERT_EQ(left.size(), 1u) << left;
    EXPECT_EQ(left[0]["count"], 1);
}

TEST_F(WebServicesSandbox, WithoutNetworkNothingIsSent) {
    // The fault serves as a detector here: a login request that reached the server would use it
    // up, so finding it still listed proves that nothing was sent.
    ASSERT_TRUE(sandbox->admin("/admin/fault", R"({"path":"/login","status":500,"count":1})"));
    Client client(sandbox->settings(), false);
    const auto answer = client.send(RequestType::Login, R"({"email":"9000000301"})");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->error, "Internet Connection not available.");
    EXPECT_EQ(faults().size(), 1u);
}

TEST_F(WebServicesSandbox, TheSystemsReachabilityCountsLoopbackForALoopbackDeployment) {
    const auto settings = sandbox->settings();
    // This precondition gives the next line its meaning: when all servers are on loopback, a
    // machine with no other network must still count as online.
    ASSERT_TRUE(settings.allServersOnLoopback());
    EXPECT_TRUE(platform::InterfaceReachability(true).isInternetAvailable());
}

TEST_F(WebServicesSandbox, DownloadsPicturesAndRefusesPages) {
    Client client(sandbox->settings());
    std::vector<std::pair<std::optional<platform::Picture>, std::string>> got;
    // Downloads may finish in any order, so results are told apart by the name handed back and not
    // by their position.
    const auto keep = [&](std::optional<platform::Picture> picture, std::string name) {
        got.emplace_back(std::move(picture), std::move(name));
    };
    client.web.DownloadImage(client.web.urls().STATIC_BANNER_URL, "sb", keep);
    client.web.DownloadImage(client.web.urls().HOW_TO_PLAY_URL, "page", keep);
    client.web.DownloadImage(client.web.urls().webSite("/missing.png"), "missing", keep);
    client.web.DownloadImage(client.web.urls().socialPicture("1015"), "avatar", keep);
    test::pumpUntil(
        client.loop, client.http, [&] { return got.size() == 4; }, 60);
    // Half a second more gives a second callback time to appear; the size check after it would
    // then fail.
    test::pumpFor(client.loop, client.http, 0.5);
    ASSERT_EQ(got.size(), 4u);
    for (const auto& [picture, name] : got) {
        if (name == "sb") {
            ASSERT_TRUE(picture);
            EXPECT_EQ(picture->name, "sb");
            EXPECT_EQ(picture->width, 720);
            EXPECT_EQ(picture->height, 240);
            EXPECT_EQ(picture->pixels.size(), 720u * 240u);
        } else if (name == "avatar") {
            ASSERT_TRUE(picture);
            EXPECT_GT(picture->width, 0);
        } else {
            EXPECT_FALSE(picture) << name;
        }
    }
}

TEST_F(WebServicesSandbox, DirectRequestsGoThroughTheSameClient) {
    ASSERT_TRUE(sandbox->admin(
        "/admin/settings",
        R"({"socialLinks":{"facebook_url":"https://fb.example/ludo","youtube_url":"https://yt.example",)"
        R"("instagram_url":"https://ig.example","telegram_url":"https://t.example"}})"));
    Client client(sandbox->settings());
    std::optional<social_link> links;
    // The fetch uses the client's own WebServices, so pumping that client's loop and HTTP client
    // is what brings the links back.
    SocialLinkFetch::Start(client.web, [&](const social_link& l) { links = l; });
    test::pumpUntil(
        client.loop, client.http, [&] { return links.has_value(); }, 60);
    ASSERT_TRUE(links);
    EXPECT_EQ(links->facebook_url, "https://fb.example/ludo");
    EXPECT_EQ(links->telegram_url, "https://t.example");
}

// Both clients talk to the same https process and differ only in trustCertificate, so the setting
// alone explains the two outcomes. The refusal must reach the handler as an error text that
// mentions the certificate, with an empty response.
TEST(WebServicesTls, AServerWithAnUntrustedCertificateIsRefused) {
    test::SandboxProcess sandbox({.https = true, .matchServers = false});
    ASSERT_TRUE(sandbox.ready()) << sandbox.output();

    Client untrusting(sandbox.settings({.trustCertificate = false}));
    const auto refused = untrusting.send(RequestType::GetGameVersion, "{}");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->response, "");
    EXPECT_NE(refused->error.find("certificate"), std::string::npos) << refused->error;

    Client trusting(sandbox.settings({.trustCertificate = true}));
    const auto accepted = trusting.send(RequestType::GetGameVersion, "{}");
    ASSERT_TRUE(accepted);
    EXPECT_EQ(accepted->error, "");
    EXPECT_NE(accepted->response.find("version"), std::string::npos);
}

}  // namespace
}  // namespace ludo::api
