/*
 * Records requests in a list that only grows, so id is always index plus one and cancelling just
 * sets a flag.
 */
#include "platform/net/http/scripted_http_transport.h"

namespace ludo::platform {

HttpRequestId ScriptedHttpTransport::send(HttpRequest request, HttpCallback callback) {
    const HttpRequestId id = sent_.size() + 1;
    sent_.push_back({id, std::move(request), std::move(callback)});
    return id;
}

void ScriptedHttpTransport::cancel(HttpRequestId id) {
    if (id >= 1 && id <= sent_.size()) sent_[id - 1].cancelled = true;
}

bool ScriptedHttpTransport::answer(std::size_t index, HttpResponse response) {
    if (index >= sent_.size()) return false;
    Sent& entry = sent_[index];
    if (entry.cancelled || entry.answered) return false;
    entry.answered = true;
    // The callback may call `send`, which can reallocate `sent_` and invalidate `entry`, so a copy
    // is run.
    HttpCallback callback = entry.callback;
    callback(std::move(response));
    return true;
}

}  // namespace ludo::platform
