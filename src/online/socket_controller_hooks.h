#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/scene/scene_object.h"

namespace ludo::online {

// What the socket client hands on to the in-match screens and the private-room screens
// (the match's own events go to its `MatchEventHandler`). Every hook may be empty.
struct SocketControllerHooks {
    // The private-room events, each with its whole argument list.
    std::function<bool()> privateRoomScreenExists;
    std::function<void(const nlohmann::json& arguments)> onRoomDetails;
    // Handled at once, not queued.
    std::function<void(const nlohmann::json& arguments)> onPendingMatches;
    std::function<void(const nlohmann::json& arguments)> onJoinRequest;
    std::function<void(const nlohmann::json& arguments)> onJoinApproved;
    // The chat message the user sends is shown locally at once.
    std::function<void(const std::string& receiverId, const std::string& title,
                       const std::string& desc)>
        showLocalMessage;

    // In-match screens.
    std::function<void()> closeConnectionMessage;
    std::function<void()> showLoadingScreen;
    std::function<void()> closeLoadingScreen;
    std::function<void(const std::string& text, const std::string& button,
                       std::function<void()> action)>
        showMessage;
    std::function<void(const std::string& text, const std::string& first,
                       std::function<void()> firstAction, const std::string& second,
                       std::function<void()> secondAction)>
        showTwoButtonMessage;
    // Leaves the match scene for the menu's LudoMenu screen.
    std::function<void()> returnToLudoMenu;
    // The Timer game's clock label, when the match shows one.
    std::function<platform::SceneObject*()> timerClockLabel;
};

}  // namespace ludo::online
