#pragma once

#include <functional>
#include <string>
#include <utility>

#include "app/screens/registration_screens.h"
#include "platform/log/log.h"
#include "platform/scene/scene_object.h"

namespace ludo::app {

using ScreenAction = std::function<void()>;

// What the message pop-up opens with: the one-button form (`onClickOnYes` is the OK
// action, `yesButtonText` its caption) or the two-button form.
struct MessageOpening {
    bool isSingleButton = true;
    std::string message;
    ScreenAction onClickOnYes;
    ScreenAction onClickOnNo;
    std::string yesButtonText;
    std::string noButtonText;

    static MessageOpening OneButton(std::string message, ScreenAction onClickOnOk,
                                    std::string okButtonText) {
        return {true, std::move(message), std::move(onClickOnOk), {}, std::move(okButtonText), {}};
    }
    static MessageOpening TwoButtons(std::string message, ScreenAction onClickOnYes,
                                     ScreenAction onClickOnNo, std::string yesButtonText,
                                     std::string noButtonText) {
        return {false,
                std::move(message),
                std::move(onClickOnYes),
                std::move(onClickOnNo),
                std::move(yesButtonText),
                std::move(noButtonText)};
    }
};

// The registration screen opens on one of its pages.
struct RegistrationOpening {
    RegistrationScreens page = RegistrationScreens::Login;
};

// The match's connection notice opens with its text.
struct SocketMessageOpening {
    std::string text;
};

// A screen script that is opened with an `Opening`; the screen stacks hand it over
// right after the screen is created and shown.
template <typename Opening>
class OpenedWith {
  public:
    virtual ~OpenedWith() = default;
    virtual void OnOpening(const Opening& opening) = 0;
};

// What the screen stacks run on a screen they have just opened.
using ScreenHandOver = std::function<void(platform::SceneObject& screen)>;

// Hands `opening` to the screen's script; a screen whose script takes no such opening
// is a wrong pairing of screen and opening and is logged.
template <typename Opening>
ScreenHandOver HandOver(Opening opening) {
    return [opening = std::move(opening)](platform::SceneObject& screen) {
        if (auto* receiver = screen.getBehaviour<OpenedWith<Opening>>()) {
            receiver->OnOpening(opening);
        } else {
            log::error("Screen opened with an opening it does not take = " + screen.name());
        }
    };
}

}  // namespace ludo::app
