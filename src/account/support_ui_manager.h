#pragma once

#include <string>

#include "api/request_type.h"
#include "app/screens/main_menu_controller.h"
#include "app/screens/screen_base.h"
#include "platform/scene/scene_object.h"

namespace ludo::account {

// The support screen: a free-text message to the service, sent as a Report request.
class SupportUiManager : public app::ScreenBase<app::MainMenuController> {
  public:
    static constexpr std::size_t kMinimumMessageLength = 10;

    // Lays out the screen in `screen` and attaches its script.
    static SupportUiManager& Build(platform::SceneObject& screen, Context context);

    SupportUiManager(Context context, platform::SceneObject& messageInput)
        : ScreenBase(context), messageInput(messageInput) {}

    platform::SceneObject& messageInput;

    // "back", "submit".
    void OnClickOnButton(const std::string& eventName) override;
    // The back key has no rule of its own here.
    bool OnBackAction() override { return false; }
    void OnServerResponseFound(api::RequestType requestType, std::string serverResponse,
                               bool isShowErrorMessage, std::string errorMessage);

  private:
    void submit();
};

}  // namespace ludo::account
