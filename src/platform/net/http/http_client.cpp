/*
 * Runs HTTP requests side by side on one curl multi handle without blocking. send puts a Transfer
 * in a table and hands it to curl; poll moves the transfers on, collects those that ended, and
 * runs their callbacks with the response. Failures, even those during setup, also arrive through
 * poll. Once a main loop is given, a frame hook calls poll while the table holds anything, so code
 * that changes the table calls followTransfers afterwards.
 */
#include "platform/net/http/http_client.h"

#include <curl/curl.h>

#include <vector>

#include "platform/loop/main_loop.h"

namespace ludo::platform {

namespace {

CURLM* asMulti(void* multi) {
    return static_cast<CURLM*>(multi);
}

bool globalInit() {
    // A static local runs the global setup once per process; a failure is remembered, not retried.
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

bool startsWith(std::string_view text, std::string_view prefix) {
    // substr stops at the end of the text, so a text shorter than the prefix simply compares
    // unequal.
    return text.substr(0, prefix.size()) == prefix;
}

std::string trimLineEnd(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    return std::string(line);
}

}  // namespace

// One request from send to callback. curl keeps raw pointers to this object, its error buffer and
// its request body, so it lives on the heap and must stay at one address while its handle is in
// use.
struct HttpClient::Transfer {
    HttpRequestId id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    curl_mime* mime = nullptr;
    HttpRequest request;
    HttpCallback callback;
    HttpResponse response;
    bool replyTooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // The easy handle goes first because it still refers to the form and the header list. It must
    // have left the multi handle before this runs.
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (mime) curl_mime_free(mime);
        if (headers) curl_slist_free_all(headers);
    }

    // The limit is checked before appending, so the body never exceeds it and the subtraction
    // cannot wrap. With a limit of 100 and 90 bytes held, a chunk of 10 fits and one of 11 ends
    // the transfer.
    static size_t onBody(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        // curl hands over the body already decoded, so a small compressed answer that
        // expands past the limit is stopped here after at most one more chunk.
        if (bytes > self->request.maxReplyBytes - self->response.body.size()) {
            // Lets poll report the size limit instead of curl's general write error.
            self->replyTooLarge = true;
            return 0;  // makes curl stop with a write error
        }
        self->response.body.append(data, bytes);
        return bytes;
    }

    static size_t onHeader(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        const std::string_view line(data, bytes);
        // After redirects or "100 Continue" the last status line is the one that counts.
        if (startsWith(line, "HTTP/")) self->response.statusLine = trimLineEnd(line);
        return bytes;
    }
};

HttpClient::HttpClient(Options options) : options_(std::move(options)) {
    // multi_ is tested for null wherever curl is about to be driven, and send turns a missing
    // handle into a failed request.
    if (globalInit()) multi_ = curl_multi_init();
}

HttpClient::~HttpClient() {
    // Handles leave the multi handle first, then are freed with their transfers, and the multi
    // handle goes last. Callbacks of unfinished requests are not run.
    for (auto& [id, transfer] : transfers_)
        curl_multi_remove_handle(asMulti(multi_), transfer->easy);
    transfers_.clear();
    if (multi_) curl_multi_cleanup(asMulti(multi_));
}

HttpRequestId HttpClient::send(HttpRequest request, HttpCallback callback) {
    const HttpRequestId id = nextId_++;
    auto transfer = std::make_unique<Transfer>();
    transfer->id = id;
    transfer->request = std::move(request);
    transfer->callback = std::move(callback);
    // The references stay good after the pointer moves into the table, as the Transfer itself does
    // not move.
    Transfer& t = *transfer;
    const HttpRequest& r = t.request;

    t.easy = multi_ ? curl_easy_init() : nullptr;
    if (!t.easy) {
        // Reported from the next poll, like any other failure, never from inside send.
        t.response.error = "HTTP client could not be initialised";
        transfers_.emplace(id, std::move(transfer));
        followTransfers();
        return id;
    }

    CURL* easy = t.easy;
    const bool secure = startsWith(r.url, "https://");
    curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str());
    // Lets poll get from a finished curl handle back to its Transfer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorBuffer);
    // Keeps curl from using signals for timeouts, which would be unsuitable in a program with
    // several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect may never take an https request onto plain http.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options_.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, options_.caFile.c_str());
    curl_easy_setopt(easy, CURLOPT_USERAGENT, options_.userAgent.c_str());
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &t);
    // Seconds become milliseconds, 1.5 giving 1500. Without a value no limit is set on the whole
    // transfer.
    if (r.timeoutSeconds) {
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(*r.timeoutSeconds * 1000.0));
    }

    // GET sends neither body nor form. For the other methods a form takes precedence over the
    // plain body.
    if (r.method == HttpRequest::Method::Get) {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else if (!r.multipart.empty()) {
        t.mime = curl_mime_init(easy);
        for (const auto& part : r.multipart) {
            curl_mimepart* field = curl_mime_addpart(t.mime);
            curl_mime_name(field, part.name.c_str());
            // curl copies the part's data here; the explicit size lets it contain zero bytes.
            curl_mime_data(field, part.data.data(), part.data.size());
            if (!part.fileName.empty()) curl_mime_filename(field, part.fileName.c_str());
            if (!part.contentType.empty()) curl_mime_type(field, part.contentType.c_str());
        }
        curl_easy_setopt(easy, CURLOPT_MIMEPOST, t.mime);
    } else {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
        // curl does not copy this body, it reads it during the transfer. That is why the request
        // was moved into the Transfer before its address is taken.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.body.data());
    }

    for (const auto& header : r.headers) {
        const std::string line = header.name + ": " + header.value;
        // The list copies the text, so the temporary line may go away.
        t.headers = curl_slist_append(t.headers, line.c_str());
    }
    // No "Expect: 100-continue" round trip before larger bodies.
    t.headers = curl_slist_append(t.headers, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t.headers);

    if (curl_multi_add_handle(asMulti(multi_), easy) != CURLM_OK) {
        curl_easy_cleanup(t.easy);
        // A null handle marks the transfer as never started; poll then delivers the error set
        // below.
        t.easy = nullptr;
        t.response.error = "HTTP request could not be started";
    }
    transfers_.emplace(id, std::move(transfer));
    followTransfers();
    return id;
}

// Drops the request without running its callback. An unknown or already finished id does nothing,
// so a late cancel is harmless.
void HttpClient::cancel(HttpRequestId id) {
    const auto found = transfers_.find(id);
    if (found == transfers_.end()) return;
    if (found->second->easy) curl_multi_remove_handle(asMulti(multi_), found->second->easy);
    transfers_.erase(found);
    followTransfers();
}

void HttpClient::poll() {
    struct Finished {
        HttpRequestId id;
        CURLcode code;
    };
    // Ids are gathered first and handled afterwards, because callbacks may change the table and a
    // loop over it would break.
    std::vector<Finished> finished;
    // Transfers that never reached curl fail on the first poll.
    for (const auto& [id, transfer] : transfers_) {
        if (!transfer->easy) finished.push_back({id, CURLE_FAILED_INIT});
    }
    if (multi_) {
        int running = 0;
        curl_multi_perform(asMulti(multi_), &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(asMulti(multi_), &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            Transfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            if (transfer) finished.push_back({transfer->id, message->data.result});
        }
    }

    // Each callback may send or cancel requests, so every finished transfer is looked up
    // again and taken out of the table before its callback runs.
    for (const auto& [id, code] : finished) {
        // If A and B finish together and A's callback cancels B, B is no longer found here and its
        // callback is not run.
        const auto found = transfers_.find(id);
        if (found == transfers_.end()) continue;
        std::unique_ptr<Transfer> transfer = std::move(found->second);
        transfers_.erase(found);
        HttpResponse response = std::move(transfer->response);
        // Without a handle the response already carries the error that send stored.
        if (transfer->easy) {
            curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &response.status);
            curl_multi_remove_handle(asMulti(multi_), transfer->easy);
            // The order matters: an oversized reply also ends with a curl error code, and the more
            // exact message should win. A status of 400 or more counts as a success for curl, so
            // it is turned into an error last, with the body kept.
            if (transfer->replyTooLarge) {
                response.error = "Reply larger than " +
                                 std::to_string(transfer->request.maxReplyBytes) + " bytes";
            } else if (code != CURLE_OK) {
                response.error =
                    transfer->errorBuffer[0] ? transfer->errorBuffer : curl_easy_strerror(code);
            } else if (response.status >= 400) {
                response.error = response.statusLine.empty()
                                     ? "HTTP " + std::to_string(response.status)
                                     : response.statusLine;
            }
        }
        HttpCallback callback = std::move(transfer->callback);
        // Frees the handle and buffers before the callback, which needs only the response.
        transfer.reset();
        if (callback) callback(std::move(response));
    }
    followTransfers();
}

// Requests sent before this call are picked up too, as the hook starts at once when the table is
// not empty.
void HttpClient::pollEachFrame(MainLoop& loop) {
    loop_ = &loop;
    followTransfers();
}

// Brings the frame hook in line with the table: it is cancelled when no transfer is left and
// started when there is one but no pending hook. Repeated calls change nothing, and without a loop
// the caller has to poll.
void HttpClient::followTransfers() {
    if (!loop_) return;
    const bool polling = pollHook_ != 0 && loop_->isPending(pollHook_);
    if (transfers_.empty() && polling) {
        loop_->cancel(pollHook_);
        pollHook_ = 0;
    } else if (!transfers_.empty() && !polling) {
        pollHook_ = loop_->onFrame([this](double) { poll(); }, life_.watch());
    }
}

// Sleeps until curl has network activity or the timeout passes. It delivers nothing itself; a poll
// must follow.
void HttpClient::waitForActivity(int timeoutMs) {
    if (multi_) curl_multi_poll(asMulti(multi_), nullptr, 0, timeoutMs, nullptr);
}

}  // namespace ludo::platform
