#pragma once

#include <array>
#include <span>
#include <string_view>

#include "account/registration_manager.h"
#include "app/screens/registration_screens.h"
#include "platform/scene/scene_object.h"

namespace ludo::account {

// The registration screen and its seven pages: their layout, the buttons of each page
// with the event they send, and the field that takes the typing when a page opens.
class RegistrationPages {
  public:
    RegistrationPages() = delete;

    struct ButtonEvent {
        std::string_view path;
        std::string_view event;
    };

    // Number of digits of a one-time code.
    static constexpr int kOtpDigits = 6;

    static std::string_view Name(app::RegistrationScreens page);
    static std::span<const ButtonEvent> Buttons(app::RegistrationScreens page);
    // The path of the page's first input field ("" when it has none or it is the code).
    static std::string_view FirstField(app::RegistrationScreens page);
    static std::array<RegistrationManager::PageTemplate, RegistrationManager::kPageCount>
    Templates();

    // The menu screen "Registration": its background and its page switcher.
    static RegistrationManager& Build(platform::SceneObject& screen,
                                      RegistrationManager::Context context);
    // Registers the "Registration" menu screen template.
    static void Register();

    static void BuildRegistration(platform::SceneObject& page);
    static void BuildLogin(platform::SceneObject& page);
    static void BuildOtpVerification(platform::SceneObject& page);
    static void BuildChangeMobile(platform::SceneObject& page);
    static void BuildForgotPassword(platform::SceneObject& page);
    static void BuildEnterMobile(platform::SceneObject& page);
    static void BuildTerms(platform::SceneObject& page);
};

}  // namespace ludo::account
