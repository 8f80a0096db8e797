#pragma once

#include <functional>
#include <string>

#include "app/screens/screen_opening.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/scene_object.h"

namespace ludo::app {

// The message pop-up in its one-button and two-button forms. Opened with
// [true, text, action, caption] or [false, text, yes action, no action, yes caption,
// no caption]. A button closes the pop-up first and then runs its action once.
class MessageScript : public platform::Behaviour, public OpenedWith<MessageOpening> {
  public:
    // Set while a pop-up is open (the last one created).
    static MessageScript* instance;

    // `closePopUp` closes this pop-up through the screen manager that opened it.
    explicit MessageScript(std::function<void()> closePopUp);
    ~MessageScript() override;

    // Lays out the pop-up in `screen` and attaches its script.
    static MessageScript& Build(platform::SceneObject& screen, std::function<void()> closePopUp);

    platform::SceneObject* descText = nullptr;
    platform::SceneObject* okButtonText = nullptr;
    platform::SceneObject* yesButtonText = nullptr;
    platform::SceneObject* noButtonText = nullptr;
    platform::SceneObject* singleButtonPopUp = nullptr;
    platform::SceneObject* dualbuttonPopUp = nullptr;
    ScreenAction okButtonCallBackMethod;
    ScreenAction yesButtonCallBackMethod;
    ScreenAction noButtonCallBackMethod;
    bool isSinglePopUpShowing = false;

    void ShowSingleButtonPopUp(std::string message, ScreenAction callBackMethod,
                               std::string okButtonMessageText);
    void ShowDualButtonPopUp(std::string message, ScreenAction clickYes, ScreenAction clickNo,
                             std::string yesText, std::string noText);
    void OnClickOnOk();
    void OnClickOnYes();
    void OnClickOnNo();
    // What the back key presses: OK in the one-button form, No in the other.
    void ExecuteDefaultMethod();

    void OnOpening(const MessageOpening& opening) override;

  private:
    void closeAndRun(ScreenAction& callBack);

    std::function<void()> closePopUp_;
};

}  // namespace ludo::app
