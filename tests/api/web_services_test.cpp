/*
 * Tests the request logic of WebServices without a network or a server. A scripted transport
 * records what would be sent, and the test answers a request by its number in that record or
 * leaves it hanging. Time-outs, retries and the offline delay run on the main loop, so they come
 * due only as a test moves the loop on with runFor(). Handlers made by record() collect each
 * answer with its loop time, which lets the tests check what came, how often and when.
 */
#include "api/web_services.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/settings/deployment_settings_loader.h"
#include "platform/loop/main_loop.h"
#include "platform/net/http/fixed_reachability.h"
#include "platform/net/http/scripted_http_transport.h"

namespace ludo::api {
namespace {

using platform::HttpRequest;
using platform::HttpResponse;

struct Answer {
    RequestType type;
    std::string response;
    bool showError;
    std::string error;
    // Loop time at the moment of the call, used to check that an answer came neither early nor
    // late.
    double at;
};

app::DeploymentSettings sandboxSettings() {
    auto loaded = app::DeploymentSettingsLoader::loadFile(std::string(LUDO_SOURCE_ROOT) +
                                                          "/config/sandbox.json");
    EXPECT_TRUE(loaded.settings) << loaded.error;
    return loaded.settings.value_or(app::DeploymentSettings{});
}

class WebServicesTest : public ::testing::Test {
  protected:
    platform::MainLoop loop;
    platform::ScriptedHttpTransport transport;
    platform::FixedReachability reachability{true};
    // Declared after the loop, transport and reachability it is built from. It is held by pointer
    // so that a test can destroy it midway and look at what is left behind.
    std::unique_ptr<WebServices> web =
        std::make_unique<WebServices>(sandboxSettings(), transport, reachability, loop);
    std::vector<Answer> answers;

    // The handler writes into the fixture through this. Answers are added in the order of the
    // calls, so their positions show which came first.
    ResponseHandler record() {
        return [this](RequestType type, std::string response, bool showError, std::string error) {
            answers.push_back(
                {type, std::move(response), showError, std::move(error), loop.realtime()});
        };
    }
    // at() throws when fewer requests were sent, so a missing request fails the test and is not
    // read past the end.
    const HttpRequest& sentRequest(std::size_t n) { return transport.sent().at(n).request; }
};

// The constructor publishes the object through a static pointer and the destructor clears it, so
// nobody is left with a pointer to a destroyed client.
TEST_F(WebServicesTest, SetsTheClassWideInstance) {
    EXPECT_EQ(WebServices::instance, web.get());
    web.reset();
    EXPECT_EQ(WebServices::instance, nullptr);
}

TEST_F(WebServicesTest, PostsTheJsonBodyAndHandsBackTheReply) {
    web->SendRequest(RequestType::Login, "{\"email\":\"Jos\xC3\xA9\"}", true, true, record());
    ASSERT_EQ(transport.sent().size(), 1u);
    const HttpRequest& sent = sentRequest(0);
    EXPECT_EQ(sent.method, HttpRequest::Method::Post);
    EXPECT_EQ(sent.url, "http://127.0.0.1:3001/login");
    EXPECT_EQ(sent.body, "{\"email\":\"Jos\\u00e9\"}");
    ASSERT_EQ(sent.headers.size(), 1u);
    EXPECT_EQ(sent.headers[0].name, "Content-Type");
    EXPECT_EQ(sent.headers[0].value, "application/json");
    // No limit is handed to the transport: for SendRequest, WebServices keeps the time itself on
    // the loop.
    EXPECT_FALSE(sent.timeoutSeconds);

    transport.answer(0, HttpResponse{200, "HTTP/1.1 200 OK", R"({"status":true})", ""});
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].type, RequestType::Login);
    EXPECT_EQ(answers[0].response, R"({"status":true})");
    EXPECT_TRUE(answers[0].showError);
    EXPECT_EQ(answers[0].error, "");
    // Sixty seconds go past both attempts of 15 seconds, so a timer that outlived the reply would
    // show up as a second answer or time-out.
    loop.runFor(60);
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(WebServicesTest, WithoutABodyItSendsAGetAndAFormIsSentAsAForm) {
    // An empty body is what selects GET; there is no separate argument for the method.
    web->SendRequest(RequestType::GetSettings, "", true, true, record());
    EXPECT_EQ(sentRequest(0).method, HttpRequest::Method::Get);
    EXPECT_EQ(sentRequest(0).url, "http://127.0.0.1:3001/getSettings");

    // A form takes precedence over the body text, so "ignored" must not appear. The blank in "7 8"
    // is sent as "+", as form encoding requires.
    web->SendRequest(RequestType::GetTransactionHistoryData, "ignored", true, true, record(),
                     platform::HttpForm{{"userId", "7 8"}});
    EXPECT_EQ(sentRequest(1).method, HttpRequest::Method::Post);
    EXPECT_EQ(sentRequest(1).body, "userId=7+8");
    EXPECT_EQ(sentRequest(1).headers[0].value, "application/x-www-form-urlencoded");
}

struct TimeoutCase {
    const char* what;
    RequestType request;
    bool isRetry;
    std::size_t attempts;
    // Attempts times the delay for the request type: 2 x 15 = 30, 1 x 15 = 15, and 2 x 200 = 400
    // for the two identity requests.
    double givesUpAt;
};

class WebServicesTimeouts : public WebServicesTest,
                            public ::testing::WithParamInterface<TimeoutCase> {};

TEST_P(WebServicesTimeouts, GiveUpWithServerNotReachableWhenTheAttemptsAreUsed) {
    const TimeoutCase& c = GetParam();
    web->SendRequest(c.request, "{}", true, c.isRetry, record());
    // Stops 0.01 seconds before the end, when every attempt is already out but nothing has been
    // reported. The next step of 0.02 crosses the limit, so the answer is pinned between the two.
    loop.runFor(c.givesUpAt - 0.01);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(transport.sent().size(), c.attempts);
    loop.runFor(0.02);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].response, "");
    EXPECT_EQ(answers[0].error, "Server not reachable");
    EXPECT_NEAR(answers[0].at, c.givesUpAt, 1e-6);
    // Every abandoned attempt was cancelled; a late reply finds nobody.
    for (std::size_t n = 0; n < transport.sent().size(); ++n) {
        EXPECT_TRUE(transport.sent()[n].cancelled);
        // answer() returns false for a cancelled request, so a late reply can't produce a second
        // answer.
        EXPECT_FALSE(transport.answer(n, HttpResponse{200, "", "late", ""}));
    }
    loop.runFor(500);
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(transport.sent().size(), c.attempts);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WebServicesTimeouts,
    ::testing::Values(TimeoutCase{"retried", RequestType::Login, true, 2, 30},
                      TimeoutCase{"once", RequestType::Login, false, 1, 15},
                      TimeoutCase{"identity_get", RequestType::GetKycDetails, true, 2, 400},
                      TimeoutCase{"identity_set", RequestType::SetKycDetails, true, 2, 400}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(WebServicesTest, AReplyToTheSecondAttemptIsTheAnswer) {
    web->SendRequest(RequestType::GetGameVersion, "{}", true, true, record());
    // Just past the first limit of 15 seconds, so the second attempt is in flight as request 1.
    // Its reply has to stop the timer that would otherwise give up at 30.
    loop.runFor(15.01);
    ASSERT_EQ(transport.sent().size(), 2u);
    EXPECT_TRUE(transport.answer(1, HttpResponse{200, "", R"({"result":[]})", ""}));
    loop.runFor(60);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].response, R"({"result":[]})");
}

TEST_F(WebServicesTest, AnHttpErrorIsReportedAtOnceAndNotRetried) {
    web->SendRequest(RequestType::GetMaintenance, "{}", true, true, record());
    // The reply carries a body as well as an error. The error wins: the body is dropped and the
    // handler gets an empty response.
    transport.answer(0, HttpResponse{500, "HTTP/1.1 500 Internal Server Error",
                                     R"({"message":"x"})", "HTTP/1.1 500 Internal Server Error"});
    loop.runFor(60);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].response, "");
    EXPECT_EQ(answers[0].error, "HTTP/1.1 500 Internal Server Error");
    EXPECT_EQ(transport.sent().size(), 1u);
}

TEST_F(WebServicesTest, WithoutNetworkItReportsAfterTwoSecondsWithoutSending) {
    reachability.setAvailable(false);
    // Both kinds are sent together to show that the retry flag makes no difference offline: each
    // reports once, at two seconds, and not again.
    for (const bool isRetry : {true, false})
        web->SendRequest(RequestType::Login, "{}", true, isRetry, record());
    loop.runFor(1.99);
    EXPECT_TRUE(answers.empty());
    loop.runFor(0.02);
    ASSERT_EQ(answers.size(), 2u);
    for (const auto& answer : answers) {
        EXPECT_EQ(answer.error, "Internet Connection not available.");
        EXPECT_NEAR(answer.at, 2.0, 1e-6);
    }
    EXPECT_TRUE(transport.sent().empty());
    loop.runFor(60);
    EXPECT_EQ(answers.size(), 2u);
}

TEST_F(WebServicesTest, FailuresReachAHandlerThatAsksForNoMessagesToo) {
    reachability.setAvailable(false);
    web->SendRequest(RequestType::Login, "{}", false, true, record());
    loop.runFor(2.01);
    ASSERT_EQ(answers.size(), 1u);
    // The flag does not hold back the call. It is handed through unchanged, and the handler has to
    // decide whether to show the error.
    EXPECT_FALSE(answers[0].showError);
    EXPECT_EQ(answers[0].error, "Internet Connection not available.");
}

TEST_F(WebServicesTest, RequestsWithoutAHandlerEndQuietly) {
    web->SendRequest(RequestType::UpdatePlayerProgressData, "{}", true, true, nullptr);
    // Past 2 x 15 seconds, so both attempts and the final failure are played through with nobody
    // to tell. The second request is then number 2, and it covers the successful reply without a
    // handler.
    loop.runFor(31);
    EXPECT_EQ(transport.sent().size(), 2u);
    web->SendRequest(RequestType::UpdatePlayerProgressData, "{}", true, true, nullptr);
    EXPECT_TRUE(transport.answer(2, HttpResponse{200, "", "{}", ""}));
}

TEST_F(WebServicesTest, AnswersForAGoneOwnerAreDropped) {
    auto owner = std::make_unique<platform::LifeToken>();
    // The watch ties the request to its owner. Here the owner goes before the reply arrives; in
    // the second half it goes before the time-out, which must then neither report nor retry.
    web->SendRequest(RequestType::Login, "{}", true, true, record(), std::nullopt, owner->watch());
    owner.reset();
    transport.answer(0, HttpResponse{200, "", "{}", ""});
    EXPECT_TRUE(answers.empty());

    auto waiting = std::make_unique<platform::LifeToken>();
    web->SendRequest(RequestType::Login, "{}", true, true, record(), std::nullopt,
                     waiting->watch());
    waiting.reset();
    loop.runFor(60);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(transport.sent().size(), 2u);  // no second attempt for nobody
}

TEST_F(WebServicesTest, DestroyingTheClientCancelsWhatIsInFlight) {
    web->SendRequest(RequestType::Login, "{}", true, true, record());
    // Covers both ways of sending, since SendRequest and Get must each be cancelled. Any callback
    // would add an entry to answers, even an empty one.
    web->Get("http://127.0.0.1:3001/getsociallink",
             [this](std::string, std::string) { answers.push_back({}); });
    web.reset();
    EXPECT_TRUE(transport.sent()[0].cancelled);
    EXPECT_TRUE(transport.sent()[1].cancelled);
    loop.runFor(60);
    EXPECT_TRUE(answers.empty());
}

// Get, PostForm and PostMultipart take a complete address and a handler for body and error, of
// which a success fills only the first and a failure only the second. The third request is left
// unanswered, as only its contents matter here.
TEST_F(WebServicesTest, DirectRequestsAreBoundedAndHandBackBodyOrError) {
    std::vector<std::pair<std::string, std::string>> got;
    const auto keep = [&](std::string answer, std::string error) {
        got.emplace_back(answer, error);
    };
    web->Get(web->urls().account("/getcoinpackages"), keep);
    web->PostForm(web->urls().account("/sendotp"),
                  platform::HttpForm{{"userId", "1"}, {"mobile", "98"}}, keep);
    web->PostMultipart(web->urls().account("/updateimage"),
                       {{"file", "PNG", "user.png", "image/png"}, {"userid", "1"}}, keep);
    ASSERT_EQ(transport.sent().size(), 3u);
    EXPECT_EQ(sentRequest(0).method, HttpRequest::Method::Get);
    EXPECT_EQ(sentRequest(1).body, "userId=1&mobile=98");
    EXPECT_EQ(sentRequest(1).headers[0].value, "application/x-www-form-urlencoded");
    ASSERT_EQ(sentRequest(2).multipart.size(), 2u);
    EXPECT_EQ(sentRequest(2).multipart[0].fileName, "user.png");
    // Unlike SendRequest, the direct calls pass their limit of 15 seconds to the transport with
    // the request.
    for (std::size_t n = 0; n < 3; ++n) EXPECT_EQ(sentRequest(n).timeoutSeconds, 15.0);

    transport.answer(0, HttpResponse{200, "", "[1]", ""});
    transport.answer(1, HttpResponse{0, "", "", "Couldn't connect to server"});
    EXPECT_EQ(got, (std::vector<std::pair<std::string, std::string>>{
                       {"[1]", ""}, {"", "Couldn't connect to server"}}));
}

// Makes a valid PNG in memory, 3 by 2 pixels of pure green. The buffer must be large enough for
// the whole file; 4096 bytes are ample for six pixels.
std::string pngBytes() {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 255, 0));
    std::string bytes(4096, '\0');
    SDL_RWops* rw = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    // The last argument 0 leaves the stream open after saving. The write position is then read as
    // the file's length, which has to happen before the stream is closed.
    IMG_SavePNG_RW(surface, rw, 0);
    bytes.resize(static_cast<std::size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(surface);
    return bytes;
}

TEST_F(WebServicesTest, PictureDownloadsCallBackOnceWithAPictureOrNone) {
    struct Got {
        std::optional<platform::Picture> picture;
        std::string name;
        std::string redirect;
    };
    std::vector<Got> got;
    web->DownloadImage("http://127.0.0.1:3007/sb.png", "banner",
                       [&](std::optional<platform::Picture> p, std::string name) {
                           got.push_back({p, name, ""});
                       });
    web->DownloadImage_banner(
        "http://127.0.0.1:3007/", "page",
        [&](auto p, std::string name, std::string redirect) {
            got.push_back({p, name, redirect});
        },
        "https://redirect.example/offer");
    ASSERT_EQ(transport.sent().size(), 2u);
    // The size limit travels with the request, so the transport can enforce it while the reply is
    // coming in.
    EXPECT_EQ(sentRequest(0).maxReplyBytes, WebServices::kMaxPictureBytes);
    transport.answer(0, HttpResponse{200, "", pngBytes(), ""});
    // Status 200 with a body that is no picture: the handler is still called, without a picture
    // but with the name and redirect it was given.
    transport.answer(1, HttpResponse{200, "", "<html></html>", ""});
    ASSERT_EQ(got.size(), 2u);
    ASSERT_TRUE(got[0].picture);
    EXPECT_EQ(got[0].picture->name, "banner");
    EXPECT_EQ(got[0].picture->width, 3);
    // Pure green in 16 bits with 5, 6 and 5 bits per colour: the six green bits are all set, 63 <<
    // 5 = 0x07E0. There are 3 x 2 = 6 such pixels.
    EXPECT_EQ(got[0].picture->pixels, std::vector<std::uint16_t>(6, 0x07E0));
    EXPECT_FALSE(got[1].picture);
    EXPECT_EQ(got[1].name, "page");
    EXPECT_EQ(got[1].redirect, "https://redirect.example/offer");
}

TEST_F(WebServicesTest, PictureDownloadsWithoutNetworkAnswerNextFrameWithoutPicture) {
    reachability.setAvailable(false);
    std::vector<std::string> got;
    web->DownloadImage_banner(
        "http://127.0.0.1:3007/sb.png", "b1",
        [&](auto p, std::string name, std::string redirect) {
            EXPECT_FALSE(p);
            got.push_back(name + " " + redirect);
        },
        "r");
    // The handler must not run inside the call itself, so a caller can finish its own set-up
    // first. One frame of a 60th of a second later the answer is there, and nothing was sent.
    EXPECT_TRUE(got.empty());
    loop.runFor(1.0 / 60.0);
    EXPECT_EQ(got, std::vector<std::string>{"b1 r"});
    EXPECT_TRUE(transport.sent().empty());
}

// The 200 seconds for the two identity requests are what makes them give up at 400 in the table
// above; the other types checked here use 15.
TEST_F(WebServicesTest, DelayTimesFollowTheSettings) {
    EXPECT_EQ(web->GetAPIDelayTime(RequestType::Login), 15);
    EXPECT_EQ(web->GetAPIDelayTime(RequestType::GetKycDetails), 200);
    EXPECT_EQ(web->GetAPIDelayTime(RequestType::SetKycDetails), 200);
    EXPECT_EQ(web->GetAPIDelayTime(RequestType::GetRoomDetails_LudoEkGoti), 15);
}

}  // namespace
}  // namespace ludo::api
