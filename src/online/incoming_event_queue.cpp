/*
 * Sorts incoming events into a match queue and a chat queue and hands them back one at a time,
 * match events first. A pushed event is appended, takes over a waiting countdown, or is counted as
 * dropped when chat is full. There is no locking here, so use from several threads needs it
 * outside.
 */
#include "online/incoming_event_queue.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/log/log.h"

namespace ludo::online {
namespace {

bool isCountdown(SocketEvetns event) {
    return event == SocketEvetns::ROLL_DICE_COUNT_DOWN ||
           event == SocketEvetns::MATCH_MAKING_COUNT_DOWN;
}

}  // namespace

void IncomingEventQueue::push(SocketResponse response) {
    if (response.eventType == SocketEvetns::ON_MESSAGE_FOUND) return pushChat(std::move(response));
    if (isCountdown(response.eventType)) {
        auto waiting = std::find_if(
            match_.begin(), match_.end(),
            [&](const SocketResponse& queued) { return queued.eventType == response.eventType; });
        if (waiting != match_.end()) {
            // Only the handle is replaced, so the newer countdown inherits the older one's place
            // in line.
            waiting->handle = std::move(response.handle);
            return;
        }
    }
    match_.push_back(std::move(response));
}

void IncomingEventQueue::pushChat(SocketResponse response) {
    if (chat_.size() < kChatCapacity) {
        chat_.push_back(std::move(response));
        // Having room again ends the burst, so the next drop is logged afresh.
        dropping_ = false;
        return;
    }
    ++droppedChat_;
    if (!dropping_) {
        log::info("Chat messages arrive faster than they can be shown; dropping them (" +
                  std::to_string(droppedChat_) + " so far)");
        dropping_ = true;
    }
}

std::optional<SocketResponse> IncomingEventQueue::pop() {
    std::deque<SocketResponse>& from = match_.empty() ? chat_ : match_;
    if (from.empty()) return std::nullopt;
    SocketResponse response = std::move(from.front());
    from.pop_front();
    return response;
}

void IncomingEventQueue::clear() {
    // The dropped count survives a clear.
    match_.clear();
    chat_.clear();
    dropping_ = false;
}

}  // namespace ludo::online
