#pragma once

#include <functional>
#include <string>

#include "platform/scene/scene_object.h"

namespace ludo::online {

// What the socket client hands on to the match and its screens. Every hook may be empty;
// the match controller, the in-match screens and the private-room screen install theirs.
struct SocketControllerHooks {
    std::function<bool()> matchControllerExists;
    std::function<void(const std::string& data)> onPlayerData;
    std::function<void(const std::string& data)> onMatchStartCountdown;
    std::function<void(const std::string& data)> onTurnCountdown;
    std::function<void(const std::string& data)> onDiceResult;
    std::function<void(const std::string& data)> onTokenMove;
    std::function<void(const std::string& data)> onMessage;
    std::function<void(const std::string& data)> onBotWinner;
    std::function<bool()> privateRoomScreenExists;
    std::function<void(const std::string& data)> onRoomDetails;
    // Handled at once, not queued.
    std::function<void(const std::string& data)> onPendingMatches;
    std::function<void(const std::string& data)> onJoinRequest;
    std::function<void(const std::string& data)> onJoinApproved;
    // The chat message the user sends is shown locally at once.
    std::function<void(const std::string& receiverId, const std::string& title, const std::string& desc)>
        showLocalMessage;

    // In-match screens.
    std::function<void()> closeConnectionMessage;
    std::function<void()> showLoadingScreen;
    std::function<void()> closeLoadingScreen;
    std::function<void(const std::string& text, const std::string& button, std::function<void()> action)>
        showMessage;
    std::function<void(const std::string& text, const std::string& first, std::function<void()> firstAction,
                       const std::string& second, std::function<void()> secondAction)>
        showTwoButtonMessage;
    // Leaves the match scene for the menu's LudoMenu screen.
    std::function<void()> returnToLudoMenu;
    // The Timer game's clock label, when the match shows one.
    std::function<platform::SceneObject*()> timerClockLabel;
};

}  // namespace ludo::online
