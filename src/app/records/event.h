#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace ludo::app {

// A list of handlers that a record or class offers for others to register with.
// Subscriptions belong to the object subscribed to: a copy of a record starts with
// none, so copying a record never makes a handler run twice, while a moved record
// (a list of seats growing) keeps them.
template <typename... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;
    using SubscriptionId = std::uint64_t;

    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    SubscriptionId subscribe(Handler handler) {
        const SubscriptionId id = nextId_++;
        handlers_.emplace_back(id, std::move(handler));
        return id;
    }

    void unsubscribe(SubscriptionId id) {
        std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
    }

    bool hasSubscribers() const { return !handlers_.empty(); }

    // Runs the handlers registered when the call starts; a handler may subscribe or
    // unsubscribe others (or itself) while it runs.
    void raise(Args... args) const {
        const auto snapshot = handlers_;
        for (const auto& [id, handler] : snapshot) {
            if (isSubscribed(id)) handler(args...);
        }
    }

  private:
    bool isSubscribed(SubscriptionId id) const {
        for (const auto& entry : handlers_) {
            if (entry.first == id) return true;
        }
        return false;
    }

    std::vector<std::pair<SubscriptionId, Handler>> handlers_;
    SubscriptionId nextId_ = 1;
};

}  // namespace ludo::app
