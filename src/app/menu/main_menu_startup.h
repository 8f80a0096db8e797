#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "api/request_type.h"
#include "app/controller/controller_hooks.h"
#include "app/records/event.h"
#include "app/settings/deployment_settings.h"
#include "platform/loop/main_loop.h"
#include "platform/loop/routine.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/scene_object.h"

namespace ludo::app {

// What the menu scene does besides its screen stack: it decides what the user sees first
// (splash, then the registration screen or the main menu), checks the client version,
// maintenance and the server settings, keeps the signed-in account fresh from the
// account API, and watches for the network to come back after a refresh failed for
// want of it. Lives on the menu scene beside `MainMenuController`.
class MainMenuStartup : public platform::Behaviour {
  public:
    static constexpr double kSplashSeconds = 2.0;
    static constexpr double kAfterSplashSeconds = 0.2;
    static constexpr double kNetworkCheckSeconds = 2.0;
    static constexpr double kQuitDelaySeconds = 1.0;

    static MainMenuStartup* instance;
    // Raised after every successful account refresh with the deposit balance.
    static inline Event<std::string> UpdateBalanceEvent;

    // Starts the menu's start-up on the next frame, once the controller has finished
    // loading the scene. `settings` must outlive the menu.
    MainMenuStartup(platform::SceneObject& menuScene, const DeploymentSettings& settings);
    ~MainMenuStartup() override;
    MainMenuStartup(const MainMenuStartup&) = delete;
    MainMenuStartup& operator=(const MainMenuStartup&) = delete;

    // Installs the menu's parts of the controller's hooks: the "Please login to
    // continue." pop-up, the profile-picture download and the header refresh.
    static void InstallHooks(ControllerHooks& hooks);

    // Template of the unfinished-match check, created next to the menu after the splash.
    std::string previousGameCheckObject = "PreviousGameCheck";
    float refferAmount = 0;
    bool isUpdateCoinsOnly = false;
    std::function<void()> loginSuccessCallBackMethod;
    bool isCheckingNetworkConnection = false;

    // The account refresh; `isUpdateCoin` is the quiet form (no fetching screen, no
    // progress reload, and `onDataFound` after success).
    void FetchUserData(bool isUpdateCoin, std::function<void()> onDataFound);
    void FetchPlayerProgressData();
    void DownloadUserProfilePicture();
    // Redraws the main menu header when it is open.
    static void UpdateAllTexts();
    void checkGameVersion();
    void CheckNetworkConnection();
    void OnNetworkFound();
    void OnServerResponseFound(api::RequestType requestType, std::string serverResponse,
                               bool isShowErrorMessage, std::string errorMessage);

    const DeploymentSettings& settings() const { return settings_; }

  private:
    platform::Routine run();
    void afterSplash();
    void send(api::RequestType requestType, std::string body);
    void quitSoon();

    void onLogin(const std::string& serverResponse, bool isShowErrorMessage,
                 const std::string& errorMessage);
    void onUpdateDeviceId(const nlohmann::json& answer);
    void onPlayerProgress(const nlohmann::json& answer);
    void onGameVersion(const nlohmann::json& answer);
    void onMaintenance(const nlohmann::json& answer);
    void onSettings(const nlohmann::json& answer);

    const DeploymentSettings& settings_;
    platform::TimerId networkCheck_ = 0;
};

}  // namespace ludo::app
