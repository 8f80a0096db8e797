/*
 * Sends HTTP requests along two routes that meet in track(), which hands them to the transport and
 * remembers their ids for cancelling. Numbered requests live in a shared APIRequests record:
 * SendRequest fills it, SendRequestToServer counts attempts, startAttempt sends and arms a timer,
 * and a reply or the timer moves it on until it is marked finished. Direct calls and picture
 * downloads skip that record and leave the time limit to the transport. An owner's life watch is
 * checked before its handler runs, and life_ guards the callbacks that hold `this`.
 */
#include "api/web_services.h"

#include "api/ascii_json.h"
#include "platform/log/log.h"
#include "platform/loop/main_loop.h"
#include "platform/net/http/picture_decoder.h"

namespace ludo::api {

WebServices* WebServices::instance = nullptr;

WebServices::WebServices(const app::DeploymentSettings& settings,
                         platform::HttpTransport& transport,
                         const platform::Reachability& reachability, platform::MainLoop& loop)
    : urls_(settings),
      requestTimeoutSeconds_(settings.requestTimeoutSeconds),
      identityRequestTimeoutSeconds_(settings.identityRequestTimeoutSeconds),
      transport_(transport),
      reachability_(reachability),
      loop_(loop) {
    instance = this;
}

WebServices::~WebServices() {
    // Ended before the cancels, so that a callback set off by one of them returns early instead of
    // erasing from inFlight_ while the loop walks it.
    life_.end();
    for (const platform::HttpRequestId id : inFlight_) transport_.cancel(id);
    // A newer object may have taken the pointer over; it then stays in place.
    if (instance == this) instance = nullptr;
}

// The limit holds for one attempt, not for the whole request: at 15 s, a retried request to a
// silent server fails after about 30 s.
double WebServices::GetAPIDelayTime(RequestType requestType) const {
    const bool identity =
        requestType == RequestType::GetKycDetails || requestType == RequestType::SetKycDetails;
    return identity ? identityRequestTimeoutSeconds_ : requestTimeoutSeconds_;
}

void WebServices::SendRequest(RequestType requestCode, std::string requestData,
                              bool isShowErrorMessage, bool isRetry, ResponseHandler callbackMethod,
                              std::optional<platform::HttpForm> formData,
                              platform::LifeWatch owner) {
    auto request = std::make_shared<APIRequests>();
    // A form wins over requestData, which is then ignored. A set pdata is what makes startAttempt
    // choose POST, even if the encoded form is empty; with neither source it stays unset and a GET
    // goes out.
    if (formData) {
        request->pdata = formData->encode();
        request->contentType = std::string(platform::HttpForm::kContentType);
    } else if (!requestData.empty()) {
        request->pdata = AsciiJson::escapeNonAscii(requestData);
        request->contentType = "application/json";
    }
    request->url = urls_.urlOf(requestCode);
    request->isShowErrorMessage = isShowErrorMessage;
    request->requestCode = requestCode;
    // Without a retry the count starts one step ahead. Against API_RETRY_LIMIT = 2, isRetry counts
    // 0, 1, 2 and gets two attempts; otherwise it counts 1, 2 and gets one.
    request->retryCount = isRetry ? 0 : 1;
    request->callbackMethod = std::move(callbackMethod);
    request->owner = std::move(owner);
    SendRequestToServer(request);
}

void WebServices::SendRequestToServer(const std::shared_ptr<APIRequests>& request) {
    if (request->finished) return;
    // Checked before each attempt, so that no retry is sent for a screen that closed while the
    // previous attempt was waiting.
    if (!request->owner.alive()) {
        request->finished = true;
        return;
    }
    if (request->retryCount >= API_RETRY_LIMIT) {
        if (request->callbackMethod) {
            finish(*request, "", "Server not reachable");
        } else {
            log::error("Call back method is null ");
            request->finished = true;
        }
        return;
    }
    ++request->retryCount;
    startAttempt(request);
}

void WebServices::startAttempt(const std::shared_ptr<APIRequests>& request) {
    // With no network nothing is sent, and the failure is reported after the wait without a retry,
    // even if an attempt is left. The delay also keeps the handler from running inside the
    // caller's SendRequest.
    if (!IsInternetAvailable()) {
        request->timerMethod = loop_.after(
            kNoNetworkWaitSeconds,
            [this, request] {
                request->timerMethod = 0;
                finish(*request, "", "Internet Connection not available.");
            },
            life_.watch(), platform::TimeKind::Realtime);
        return;
    }

    platform::HttpRequest http;
    http.url = request->url;
    if (request->pdata) {
        http.method = platform::HttpRequest::Method::Post;
        http.body = *request->pdata;
    }
    // A GET has no contentType of its own and so carries the JSON type as well.
    http.headers.push_back(
        {"Content-Type", request->contentType.empty() ? "application/json" : request->contentType});
    // The reply callback and the timer both hold the shared request, which keeps it alive until
    // the attempt is settled. The id is stored for the timer, which needs it to cancel.
    request->requestMethod =
        track(std::move(http), [this, request](platform::HttpResponse response) {
            onReply(request, std::move(response));
        });
    request->timerMethod = loop_.after(
        GetAPIDelayTime(request->requestCode),
        [this, request] {
            // The attempt is abandoned: whatever it still brings is dropped.
            request->timerMethod = 0;
            // Cancelled and forgotten before the next attempt starts; otherwise a late reply to
            // the first could finish the request while the second is still out.
            if (request->requestMethod) {
                transport_.cancel(*request->requestMethod);
                inFlight_.erase(*request->requestMethod);
                request->requestMethod.reset();
            }
            SendRequestToServer(request);
        },
        life_.watch(), platform::TimeKind::Realtime);
}

// Settles the attempt on success and failure alike. An error goes to the handler at once, even
// with an attempt left, because a retry follows a time-out alone. A timerMethod of 0 means that no
// timer is pending.
void WebServices::onReply(const std::shared_ptr<APIRequests>& request,
                          platform::HttpResponse response) {
    request->requestMethod.reset();
    if (request->timerMethod != 0) {
        loop_.cancel(request->timerMethod);
        request->timerMethod = 0;
    }
    if (response.ok()) {
        finish(*request, std::move(response.body), "");
    } else {
        finish(*request, "", std::move(response.error));
    }
}

void WebServices::finish(APIRequests& request, std::string serverResponse,
                         std::string errorMessage) {
    if (request.finished) return;
    // Set before the handler runs, so that a further call returns at once, even one made from
    // inside the handler. Without a handler or a living owner the request ends silently.
    request.finished = true;
    if (!request.callbackMethod || !request.owner.alive()) return;
    const ResponseHandler handler = request.callbackMethod;
    handler(request.requestCode, std::move(serverResponse), request.isShowErrorMessage,
            std::move(errorMessage));
}

platform::HttpRequestId WebServices::track(platform::HttpRequest request,
                                           platform::HttpCallback callback) {
    // The callback is built before send() returns the id it must erase, so both reach the id
    // through a shared pointer. The reply has to come after this method has stored the id; an
    // earlier one would erase 0 and leave the real id in the set.
    auto id = std::make_shared<platform::HttpRequestId>(0);
    *id = transport_.send(std::move(request),
                          [this, alive = life_.watch(), id,
                           callback = std::move(callback)](platform::HttpResponse r) {
                              // Tested before inFlight_ is touched, since `this` may no longer
                              // exist when the reply comes.
                              if (!alive.alive()) return;
                              inFlight_.erase(*id);
                              callback(std::move(r));
                          });
    inFlight_.insert(*id);
    return *id;
}

// The ordinary time limit applies here whatever the address. An empty handler does not stop the
// request from going out; its reply is dropped.
void WebServices::sendDirect(platform::HttpRequest request, AnswerHandler handler,
                             platform::LifeWatch owner) {
    request.timeoutSeconds = requestTimeoutSeconds_;
    track(std::move(request),
          [handler = std::move(handler), owner = std::move(owner)](platform::HttpResponse r) {
              if (!owner.alive() || !handler) return;
              if (r.ok()) {
                  handler(std::move(r.body), "");
              } else {
                  handler("", std::move(r.error));
              }
          });
}

void WebServices::Get(std::string url, AnswerHandler handler, platform::LifeWatch owner) {
    platform::HttpRequest request;
    request.url = std::move(url);
    sendDirect(std::move(request), std::move(handler), std::move(owner));
}

void WebServices::PostForm(std::string url, const platform::HttpForm& form, AnswerHandler handler,
                           platform::LifeWatch owner) {
    platform::HttpRequest request;
    request.method = platform::HttpRequest::Method::Post;
    request.url = std::move(url);
    request.body = form.encode();
    request.headers.push_back({"Content-Type", std::string(platform::HttpForm::kContentType)});
    sendDirect(std::move(request), std::move(handler), std::move(owner));
}

void WebServices::PostMultipart(std::string url, std::vector<platform::HttpRequest::Part> parts,
                                AnswerHandler handler, platform::LifeWatch owner) {
    platform::HttpRequest request;
    request.method = platform::HttpRequest::Method::Post;
    request.url = std::move(url);
    request.multipart = std::move(parts);
    sendDirect(std::move(request), std::move(handler), std::move(owner));
}

// `done` is called without a check, so callers must rule out an empty one first, as both
// DownloadImage methods do. A failed reply still calls it, with no picture but with the name, so
// that a handler can tell which download ended.
void WebServices::downloadPicture(std::string imageUrl, std::string imageName, PictureHandler done,
                                  platform::LifeWatch owner) {
    if (!IsInternetAvailable()) {
        // Answered without a picture, from the next frame rather than inside this call.
        loop_.post([alive = life_.watch(), owner = std::move(owner), done = std::move(done),
                    imageName = std::move(imageName)]() mutable {
            if (alive.alive() && owner.alive()) done(std::nullopt, std::move(imageName));
        });
        return;
    }
    platform::HttpRequest request;
    request.url = std::move(imageUrl);
    request.timeoutSeconds = requestTimeoutSeconds_;
    // The cap is 16 << 20 = 16,777,216 bytes.
    request.maxReplyBytes = kMaxPictureBytes;
    track(std::move(request), [owner = std::move(owner), done = std::move(done),
                               imageName = std::move(imageName)](platform::HttpResponse r) mutable {
        if (!owner.alive()) return;
        std::optional<platform::Picture> picture;
        if (r.ok()) picture = platform::PictureDecoder::decode(r.body, imageName);
        done(std::move(picture), std::move(imageName));
    });
}

void WebServices::DownloadImage(std::string imageUrl, std::string imageName,
                                PictureHandler callBackMathod, platform::LifeWatch owner) {
    if (!callBackMathod) return;
    downloadPicture(std::move(imageUrl), std::move(imageName), std::move(callBackMathod),
                    std::move(owner));
}

void WebServices::DownloadImage_banner(std::string imageUrl, std::string imageName,
                                       BannerHandler callBackMathod,
                                       std::string url_banner_redirect, platform::LifeWatch owner) {
    if (!callBackMathod) return;
    // The wrapper adds the redirect address as a third argument, so that banners share the plain
    // download path.
    downloadPicture(
        std::move(imageUrl), std::move(imageName),
        [callBackMathod = std::move(callBackMathod),
         url_banner_redirect = std::move(url_banner_redirect)](
            std::optional<platform::Picture> picture, std::string imageName) {
            callBackMathod(std::move(picture), std::move(imageName), url_banner_redirect);
        },
        std::move(owner));
}

}  // namespace ludo::api
