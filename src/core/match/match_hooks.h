#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/components.h"

namespace ludo::core {

class PlayerScript;

// What the board asks of the in-game screens and the server client. Each hook is
// installed by the part that owns the behaviour and may be empty.
struct MatchHooks {
    // Removes the cover shown while the board is prepared, after the given seconds.
    std::function<void(double seconds)> destroyGameHidePanelAfter;
    std::function<void(bool isShow)> toggleLeaveRoomButton;
    // Opens the result screen for the finishing order (user ids).
    std::function<void(const std::vector<std::string>& winnersList)> showWinnerScreen;
    std::function<bool()> isWinnerScreenOpen;
    // Token taps are allowed (no screen over the board); taps pass when empty.
    std::function<bool()> canClickOnToken;
    // The board-wide glow at the dice.
    std::function<void(bool isShow)> showBoardDiceGlow;
    std::function<void()> openChat;
    std::function<void(PlayerScript& target)> openGift;
    // The `Login` request of the account refresh; the answer or error text comes back
    // on the main loop.
    std::function<void(const std::string& email, const std::string& loginType,
                       std::function<void(const std::string& answer, const std::string& error)>)>
        sendLogin;
    // A profile-picture download; the picture comes back on the main loop.
    std::function<void(const std::string& url, std::function<void(platform::SpriteRef)>)>
        downloadPicture;
};

}  // namespace ludo::core
