#pragma once

#include <functional>
#include <string>

namespace ludo::core {

// What the online match asks of the in-match screens beyond the socket client's own
// hooks: the search screen while seats fill, and the chat and gift display. Every hook
// may be empty.
struct OnlineMatchScreens {
    std::function<bool()> isSearchScreenOpen;
    // The waiting list: the "playerObject" argument list as JSON text.
    std::function<void(const std::string& data)> searchScreenPlayers;
    std::function<void(const std::string& text)> searchScreenMessage;
    // The start countdown, the server's value as text.
    std::function<void(const std::string& text)> searchScreenRemainingTime;
    std::function<void()> closeSearchScreen;
    // A chat message ("m") or a gift ("c") of a player of the table.
    std::function<void(const std::string& from, const std::string& to, const std::string& title,
                       const std::string& desc)>
        showChatMessage;
};

}  // namespace ludo::core
