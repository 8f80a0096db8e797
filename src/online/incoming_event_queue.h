#pragma once

#include <cstddef>
#include <deque>
#include <optional>

#include "online/socket_response.h"

namespace ludo::online {

// The incoming events of a match connection, waiting for the 0.2 s pump. Events that
// change the match leave one at a time in arrival order. Two kinds are kept from
// holding them up:
// - a countdown ("rollDiceTimer", "startRoundWaiting") only says how many seconds are
//   left, so a newer one takes the place of one still waiting instead of queueing
//   behind it (a server that ticks five times a second would otherwise fill the queue);
// - chat and gifts wait in a queue of their own that leaves only when no match event
//   waits, and holds at most `kChatCapacity` entries; more are dropped, so a flood of
//   messages can never delay a throw or a move.
class IncomingEventQueue {
  public:
    static constexpr std::size_t kChatCapacity = 20;

    void push(SocketResponse response);
    // The next event to handle, or none when both queues are empty.
    std::optional<SocketResponse> pop();
    bool empty() const { return match_.empty() && chat_.empty(); }
    void clear();
    // Chat and gift messages dropped since the connection was made.
    std::size_t droppedChat() const { return droppedChat_; }

  private:
    void pushChat(SocketResponse response);

    std::deque<SocketResponse> match_;
    std::deque<SocketResponse> chat_;
    std::size_t droppedChat_ = 0;
    bool dropping_ = false;  // within a burst of dropped messages, logged once
};

}  // namespace ludo::online
