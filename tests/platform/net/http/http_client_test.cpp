/*
 * Runs the HTTP client against a sandbox of local servers and checks what callers rely on:
 * replies, error texts, limits, cancelling and certificate checks. A request goes out with send,
 * and its callback fires later, while the client is being polled, so each test pumps the loop or
 * polls by hand until the reply has been stored. Most tests do this through the fixture's
 * exchange; those that watch the polling itself, cancel, or send from inside a callback drive the
 * client directly.
 */
#include "platform/net/http/http_client.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/loop/main_loop.h"
#include "platform/net/http/http_form.h"
#include "support/network_pump.h"
#include "support/sandbox_suite.h"

namespace ludo::platform {
namespace {

// The real client against a private sandbox on loopback.
class HttpClientTest : public test::SandboxSuite {
  protected:
    // The sandbox runs several named servers, each on its own port, so the port is looked up by
    // name for each address.
    std::string url(const char* server, const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(sandbox->port(server)) + path;
    }

    // Sends and runs the loop until the answer is there.
    std::optional<HttpResponse> exchange(HttpRequest request) {
        std::optional<HttpResponse> reply;
        http.send(std::move(request), [&](HttpResponse r) { reply = std::move(r); });
        test::pumpUntil(
            loop, http, [&] { return reply.has_value(); }, 60);
        // Empty when no answer came while pumping, which is why the tests assert on the reply
        // before they read from it.
        return reply;
    }

    static HttpRequest post(std::string address, std::string body, std::string contentType) {
        HttpRequest request;
        request.method = HttpRequest::Method::Post;
        request.url = std::move(address);
        request.body = std::move(body);
        request.headers.push_back({"Content-Type", std::move(contentType)});
        return request;
    }

    MainLoop loop;
    HttpClient http{HttpClient::Options{}};
};

TEST_F(HttpClientTest, GetsAPage) {
    HttpRequest request;
    request.url = url("web", "/terms-condition.html");
    const auto reply = exchange(request);
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->ok()) << reply->error;
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(reply->statusLine, "HTTP/1.1 200 OK");
    EXPECT_NE(reply->body.find("Terms and conditions"), std::string::npos);
    EXPECT_EQ(http.pendingCount(), 0u);
}

TEST_F(HttpClientTest, PollsOnTheLoopsFramesOnlyWhileATransferIsOut) {
    http.pollEachFrame(loop);
    // An empty nextDueIn means that no frame work is scheduled, while 0.0, expected below once a
    // request is out, means that a frame is due at once.
    EXPECT_FALSE(loop.nextDueIn().has_value()) << "with nothing out the loop may sleep";
    std::optional<HttpResponse> reply;
    HttpRequest request;
    request.url = url("web", "/terms-condition.html");
    http.send(request, [&](HttpResponse r) { reply = std::move(r); });
    EXPECT_EQ(loop.nextDueIn(), 0.0);
    // The loop's own frames bring the answer.
    for (int frame = 0; frame < 6000 && !reply; ++frame) {
        // Waiting on the sockets before each step keeps the loop from spinning through its 6000
        // frames before the server has had time to answer.
        http.waitForActivity(5);
        loop.step(1.0 / 60.0);
    }
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->ok()) << reply->error;
    EXPECT_FALSE(loop.nextDueIn().has_value());
    // Cancelling has to release the frame polling just as a finished transfer does, or the loop
    // would stay awake for a request that no longer exists.
    const HttpRequestId cancelled = http.send(request, [](HttpResponse) {});
    http.cancel(cancelled);
    EXPECT_FALSE(loop.nextDueIn().has_value()) << "a cancelled transfer leaves nothing out";
}

TEST_F(HttpClientTest, PostsJsonAndFormsAndMultipartForms) {
    // The steps build on one another: the user id from this JSON sign-up goes into the form post
    // and then into the multipart upload, whose answer names the address the picture is fetched
    // from.
    const auto signUp =
        exchange(post(url("account", "/signUp"),
                      R"({"name":"Asha","mobile":"9000000101","referalCode":"","deviceId":"d1"})",
                      "application/json"));
    ASSERT_TRUE(signUp && signUp->ok());
    const auto answer = nlohmann::json::parse(signUp->body);
    ASSERT_EQ(answer["status"], 1) << signUp->body;
    const std::string userId = answer["result"]["userId"].get<std::string>();

    const auto count =
        exchange(post(url("account", "/referall_count"), HttpForm{{"userId", userId}}.encode(),
                      std::string(HttpForm::kContentType)));
    ASSERT_TRUE(count && count->ok());
    EXPECT_EQ(nlohmann::json::parse(count->body)["success"], 1) << count->body;

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    // A memory stream over a string cannot grow, so the buffer is made larger than a 4 by 4
    // picture needs and is cut down afterwards.
    std::string png(4096, '\0');
    SDL_RWops* rw = SDL_RWFromMem(png.data(), static_cast<int>(png.size()));
    // The 0 keeps the stream open after saving; its position is then the number of bytes written,
    // which the resize reads before the stream is closed.
    IMG_SavePNG_RW(surface, rw, 0);
    png.resize(static_cast<std::size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(surface);

    HttpRequest upload;
    upload.method = HttpRequest::Method::Post;
    upload.url = url("account", "/updateimage");
    // The first part is a file with a file name and a content type; the second is a plain field,
    // so both of those are left empty.
    upload.multipart = {{"file", png, "user.png", "image/png"}, {"userid", userId, "", ""}};
    const auto uploaded = exchange(upload);
    ASSERT_TRUE(uploaded && uploaded->ok());
    const auto saved = nlohmann::json::parse(uploaded->body);
    ASSERT_EQ(saved["status"], true) << uploaded->body;

    HttpRequest download;
    download.url = saved["data"].get<std::string>();
    const auto picture = exchange(download);
    ASSERT_TRUE(picture && picture->ok());
    // Byte equality shows that binary data, zero bytes included, survives both the upload and the
    // download.
    EXPECT_EQ(picture->body, png);
}

TEST_F(HttpClientTest, HttpErrorStatusesAreFailuresWithTheirStatusLine) {
    // The fault is set up before the request, since it changes how the sandbox answers this path.
    ASSERT_TRUE(sandbox->admin("/admin/fault", R"({"path":"/getGameVersion","status":503})"));
    const auto reply = exchange(post(url("account", "/getGameVersion"), "{}", "application/json"));
    ASSERT_TRUE(reply);
    EXPECT_FALSE(reply->ok());
    EXPECT_EQ(reply->status, 503);
    EXPECT_EQ(reply->error, "HTTP/1.1 503 Service Unavailable");
    // A failed status still delivers the body, so a caller can read what the server said about the
    // error.
    EXPECT_NE(reply->body.find("Injected server error"), std::string::npos);
}

TEST_F(HttpClientTest, ConnectionFailuresCarryTheTransportsText) {
    HttpRequest request;
    request.url = "http://127.0.0.1:1/nothing";
    const auto reply = exchange(request);
    ASSERT_TRUE(reply);
    EXPECT_FALSE(reply->ok());
    // Status 0 means no HTTP answer was received at all, which tells a transport failure from an
    // error status such as 503.
    EXPECT_EQ(reply->status, 0);
    EXPECT_NE(reply->error.find("127.0.0.1"), std::string::npos) << reply->error;
}

TEST_F(HttpClientTest, ATransferLimitEndsASlowRequest) {
    ASSERT_TRUE(sandbox->admin("/admin/fault", R"({"path":"/getSettings","delayMs":60000})"));
    HttpRequest request = post(url("account", "/getSettings"), "{}", "application/json");
    // The server holds its answer back for 60 seconds, so a limit of 0.3 seconds is certain to run
    // out first.
    request.timeoutSeconds = 0.3;
    std::optional<HttpResponse> reply;
    http.send(request, [&](HttpResponse r) { reply = std::move(r); });
    // The transport's limit runs on the real clock: wait for the answer in real time.
    for (int round = 0; !reply && round < 1200; ++round) {
        http.waitForActivity(50);
        http.poll();
    }
    ASSERT_TRUE(reply);
    EXPECT_FALSE(reply->ok());
    EXPECT_NE(reply->error.find("timed out"), std::string::npos) << reply->error;
}

TEST_F(HttpClientTest, ACancelledRequestNeverCallsBackAndRepliesTooLargeFail) {
    bool called = false;
    HttpRequest page;
    page.url = url("web", "/");
    const HttpRequestId id = http.send(page, [&](HttpResponse) { called = true; });
    http.cancel(id);
    // Cancelling the same id twice, or an id that was never handed out, must do nothing.
    http.cancel(id);
    http.cancel(12345);
    EXPECT_EQ(http.pendingCount(), 0u);

    HttpRequest banner;
    banner.url = url("web", "/sb.png");
    banner.maxReplyBytes = 100;
    const auto reply = exchange(banner);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->error, "Reply larger than 100 bytes");
    // Pumps on after the other reply is in, to give a callback that wrongly survived its cancel
    // the chance to fire before the check.
    test::pumpFor(loop, http, 0.2);
    EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, CallbacksMaySendAndCancelOtherRequests) {
    std::vector<std::string> order;
    HttpRequest page;
    page.url = url("web", "/");
    // Captured by reference: the first callback runs only while pumping, by which time the second
    // send has filled in the real id.
    HttpRequestId second = 0;
    http.send(page, [&](HttpResponse) {
        order.push_back("first");
        http.cancel(second);
        http.send(page, [&](HttpResponse) { order.push_back("third"); });
    });
    second = http.send(page, [&](HttpResponse) { order.push_back("second"); });
    // Either request may finish first. If the first does, it cancels the second and sends the
    // third, so pumping goes on until two entries are there. If the second does, it can no longer
    // be cancelled, and a lone "second" is enough to stop here and choose the other branch.
    test::pumpUntil(
        loop, http,
        [&] { return order.size() >= 2 || (order.size() == 1 && order[0] == "second"); }, 60);
    ASSERT_FALSE(order.empty());
    if (order[0] == "first") {
        EXPECT_EQ(order, (std::vector<std::string>{"first", "third"}));
    } else {
        // The second request happened to finish first; the first then cancels nothing.
        test::pumpUntil(
            loop, http, [&] { return order.size() == 3; }, 60);
        EXPECT_EQ(order, (std::vector<std::string>{"second", "first", "third"}));
    }
}

// TLS: the sandbox's self-signed certificate is refused unless it is named as the CA.
TEST(HttpClientTls, VerifiesCertificatesAgainstTheGivenAuthority) {
    test::SandboxProcess sandbox({.https = true, .matchServers = false});
    ASSERT_TRUE(sandbox.ready()) << sandbox.output();
    ASSERT_FALSE(sandbox.certPath().empty());
    MainLoop loop;
    const auto fetch = [&](HttpClient& http, const std::string& host) {
        std::optional<HttpResponse> reply;
        HttpRequest request;
        request.url = "https://" + host + ":" + std::to_string(sandbox.port("web")) + "/";
        http.send(request, [&](HttpResponse r) { reply = std::move(r); });
        test::pumpUntil(
            loop, http, [&] { return reply.has_value(); }, 60);
        return reply.value_or(HttpResponse{0, "", "", "no answer"});
    };

    HttpClient untrusting(HttpClient::Options{});
    const HttpResponse refused = fetch(untrusting, "127.0.0.1");
    EXPECT_FALSE(refused.ok());
    EXPECT_NE(refused.error.find("certificate"), std::string::npos) << refused.error;

    // A self-signed certificate is its own issuer, so naming it as the authority is enough for the
    // chain to verify.
    HttpClient trusting(HttpClient::Options{sandbox.certPath()});
    const HttpResponse accepted = fetch(trusting, "127.0.0.1");
    EXPECT_TRUE(accepted.ok()) << accepted.error;
    EXPECT_EQ(accepted.status, 200);
}

}  // namespace
}  // namespace ludo::platform
