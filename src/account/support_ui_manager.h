#pragma once

#include <string>

#include "api/request_type.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/scene_object.h"

namespace ludo::account {

// The support screen: a free-text message to the service, sent as a Report request.
class SupportUiManager : public platform::Behaviour {
  public:
    static constexpr std::size_t kMinimumMessageLength = 10;

    // Lays out the screen in `screen` and attaches its script.
    static SupportUiManager& Build(platform::SceneObject& screen);

    platform::SceneObject* messageInput = nullptr;

    // "back", "submit".
    void OnClickOnButton(const std::string& eventName);
    void OnServerResponseFound(api::RequestType requestType, std::string serverResponse,
                               bool isShowErrorMessage, std::string errorMessage);

  private:
    void submit();
};

}  // namespace ludo::account
