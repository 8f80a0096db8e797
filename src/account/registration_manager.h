#pragma once

#include <array>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>

#include "account/social_registration_dto.h"
#include "api/request_type.h"
#include "app/records/player_personal_details.h"
#include "app/screens/main_menu_controller.h"
#include "app/screens/registration_screens.h"
#include "app/screens/screen_base.h"
#include "app/screens/screen_opening.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/scene_object.h"

namespace ludo::account {

// The registration screen: one page at a time (sign-up, login, code entry, change of
// mobile, forgotten password, mobile entry, and the page behind the terms), every
// button of every page, and the answers of the account requests they send.
class RegistrationManager : public app::ScreenBase<app::MainMenuController>,
                            public app::OpenedWith<app::RegistrationOpening> {
  public:
    using PageTemplate = std::function<void(platform::SceneObject& page)>;
    using MobileAction = std::function<void(const std::string& mobile)>;

    static constexpr int kPageCount = 7;
    static constexpr double kNextPageDelay = 0.2;
    // Generated names are "USER_12" followed by a number in [1000, 90000).
    static constexpr int kGeneratedNameMin = 1000;
    static constexpr int kGeneratedNameEnd = 90000;

    static RegistrationManager* instance;

    // `layer` is the screen itself; `layer2` the menu layer that holds the terms page.
    RegistrationManager(Context context, platform::SceneObject& layer,
                        platform::SceneObject& layer2,
                        std::array<PageTemplate, kPageCount> screens);
    ~RegistrationManager() override;
    RegistrationManager(const RegistrationManager&) = delete;
    RegistrationManager& operator=(const RegistrationManager&) = delete;

    std::array<PageTemplate, kPageCount> screens;
    platform::SceneObject& layer;
    platform::SceneObject& layer2;
    app::PlayerPersonalDetails& playerPersonalDetails;
    MobileAction OnMobileNumberSubmitCallBackMethod;
    float refferAmount = 0;
    std::string referalData;
    bool isFB = false;
    bool isTerms = true;
    bool isTermsl = true;

    void ShowScreen(app::RegistrationScreens screenName);
    // Every button of every page: the tap (lock and click), then the event of the page.
    void OnClickOnButton(const std::string& eventType, app::RegistrationScreens screenName);
    // A tapped event of the page shown.
    void OnClickOnButton(const std::string& eventType) override;
    // The back key: "back" for the first page shown (after closing the terms page).
    void OnClickOnBackButtonForRegistrationScreens();
    void OnServerResponseFound(api::RequestType requestType, std::string serverResponse,
                               bool isShowErrorMessage, std::string errorMessage);

    void RegisterOrLoginWithSocialId(bool isLogin, bool _isFB);
    void OnSocialLoginCompleted(const SocialRegistrationDTO& dto);
    void OnClickOnFbMobile(const std::string& number);
    void SetMobileNumberCallBackMethod(MobileAction action);
    void onclick_otp_submit_automatic(const std::string& otp);
    void ReSendOtp(const std::string& mobile);
    void OnClickOnForgotPassword(const std::string& mobile);

    platform::SceneObject* GetScreen(app::RegistrationScreens screenName) const;
    // The first page shown in the screen, if any.
    std::optional<app::RegistrationScreens> getActiveScreen() const;

    void OnOpening(const app::RegistrationOpening& opening) override;
    bool OnBackAction() override;
    void onDestroy() override;

    // The random source of the generated names (tests seed it).
    std::mt19937 random{std::random_device{}()};

  private:
    void act(const std::string& eventType, app::RegistrationScreens screenName);
    void createPage(app::RegistrationScreens screenName);
    void wireButtons(platform::SceneObject& page, app::RegistrationScreens screenName);
    void showTermsPage(const std::string& url);
    void flipTerms(platform::SceneObject* marker, bool& accepted);
    std::string inputText(app::RegistrationScreens page, const char* path) const;

    void submit(app::RegistrationScreens screenName);
    void submitRegistration();
    void submitLogin();
    void submitOtp(const std::string& code);
    void submitChangeMobile();
    void submitMobile();
    void facebookSignIn();
    void registerUnknownNumber();

    void send(api::RequestType requestType, std::string body);
    void sendOtpByServer(const nlohmann::json& result);
    void sendReferBalance();
    void storeRecord();
    void downloadPicture();

    void onRegistration(const nlohmann::json& answer);
    void onLogin(const nlohmann::json& answer);
    void onOtpVerification(const nlohmann::json& answer);
    void onResend(const nlohmann::json& answer);
    void onForgotPassword(const nlohmann::json& answer);
    void onUpdateDeviceId(const nlohmann::json& answer);
    void onUpdateProfile(const nlohmann::json& answer);

    platform::SceneObject* termsPage_ = nullptr;
    platform::LifeWatch termsLife_;
};

}  // namespace ludo::account
