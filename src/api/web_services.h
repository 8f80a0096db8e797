#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "api/api_requests.h"
#include "api/server_addresses.h"
#include "app/settings/deployment_settings.h"
#include "platform/loop/life_token.h"
#include "platform/net/http/http_form.h"
#include "platform/net/http/http_transport.h"
#include "platform/net/http/picture.h"
#include "platform/net/http/reachability.h"

namespace ludo::platform {
class MainLoop;
}

namespace ludo::api {

// The REST client of the account API, the tournament server and the back offices.
// Numbered requests (`SendRequest`) carry a JSON body, are timed out on the main loop,
// retried once after a time-out and answered to their handler exactly once. It also
// sends the requests that screens address directly and downloads pictures. Every
// callback runs on the main loop; a callback whose owner is gone is skipped.
class WebServices {
  public:
    using PictureHandler =
        std::function<void(std::optional<platform::Picture> picture, std::string imageName)>;
    using BannerHandler =
        std::function<void(std::optional<platform::Picture> picture, std::string imageName,
                           std::string url_banner_redirect)>;
    // The reply body and "" on success, "" and the reason on failure.
    using AnswerHandler = std::function<void(std::string answer, std::string error)>;

    static constexpr double kNoNetworkWaitSeconds = 2.0;
    static constexpr std::int32_t API_RETRY_LIMIT = 2;
    static constexpr std::size_t kMaxPictureBytes = 16u << 20;

    // Set while a WebServices exists.
    static WebServices* instance;

    WebServices(const app::DeploymentSettings& settings, platform::HttpTransport& transport,
                const platform::Reachability& reachability, platform::MainLoop& loop);
    ~WebServices();
    WebServices(const WebServices&) = delete;
    WebServices& operator=(const WebServices&) = delete;

    const ServerAddresses& urls() const { return urls_; }

    // Sends request `requestCode` to its address: the form's encoded fields when a form is
    // given, else `requestData` when it is not empty (as JSON, its non-ASCII characters
    // escaped), else a GET without a body.
    void SendRequest(RequestType requestCode, std::string requestData, bool isShowErrorMessage,
                     bool isRetry, ResponseHandler callbackMethod,
                     std::optional<platform::HttpForm> formData = std::nullopt,
                     platform::LifeWatch owner = {});
    // Starts the next attempt of `request`, or gives up when both are used.
    void SendRequestToServer(const std::shared_ptr<APIRequests>& request);

    bool IsInternetAvailable() const { return reachability_.isInternetAvailable(); }
    // 200 s (as set) for the two identity-document requests, 15 s for all others.
    double GetAPIDelayTime(RequestType requestType) const;

    void DownloadImage(std::string imageUrl, std::string imageName, PictureHandler callBackMathod,
                       platform::LifeWatch owner = {});
    void DownloadImage_banner(std::string imageUrl, std::string imageName,
                              BannerHandler callBackMathod, std::string url_banner_redirect,
                              platform::LifeWatch owner = {});

    // Requests sent straight to an address, outside the numbered table. They are bounded
    // by the request time-out and not retried.
    void Get(std::string url, AnswerHandler handler, platform::LifeWatch owner = {});
    void PostForm(std::string url, const platform::HttpForm& form, AnswerHandler handler,
                  platform::LifeWatch owner = {});
    void PostMultipart(std::string url, std::vector<platform::HttpRequest::Part> parts,
                       AnswerHandler handler, platform::LifeWatch owner = {});

  private:
    void startAttempt(const std::shared_ptr<APIRequests>& request);
    void onReply(const std::shared_ptr<APIRequests>& request, platform::HttpResponse response);
    void finish(APIRequests& request, std::string serverResponse, std::string errorMessage);
    void sendDirect(platform::HttpRequest request, AnswerHandler handler,
                    platform::LifeWatch owner);
    void downloadPicture(std::string imageUrl, std::string imageName, PictureHandler done,
                         platform::LifeWatch owner);
    platform::HttpRequestId track(platform::HttpRequest request, platform::HttpCallback callback);

    ServerAddresses urls_;
    double requestTimeoutSeconds_;
    double identityRequestTimeoutSeconds_;
    platform::HttpTransport& transport_;
    const platform::Reachability& reachability_;
    platform::MainLoop& loop_;
    std::set<platform::HttpRequestId> inFlight_;
    platform::LifeToken life_;
};

}  // namespace ludo::api
