/*
 * Drives the menu scene from its first frame to the login screen or the main menu, and applies the
 * server's answers on the way. The constructor starts the run routine, which sends the opening
 * requests, waits out the splash on a first load and then calls afterSplash. Requests made through
 * send come back to OnServerResponseFound, which passes each to the handler for its type. Those
 * handlers update the records held by GlobalGameManager or put up a message. FetchUserData leaves
 * its mode and callback in members that onLogin reads when the answer arrives.
 */
#include "app/menu/main_menu_startup.h"

#include <algorithm>
#include <functional>
#include <limits>

#include "account/account_prompts.h"
#include "account/account_requests.h"
#include "account/account_result.h"
#include "account/refer_balance.h"
#include "api/answer_reader.h"
#include "api/picture_sprite.h"
#include "api/web_services.h"
#include "app/controller/global_game_manager.h"
#include "app/menu/menu_handller.h"
#include "app/menu/profile_picture_download.h"
#include "app/records/player_prefs_data.h"
#include "app/screens/main_menu_controller.h"
#include "app/screens/ui_sounds.h"
#include "platform/log/log.h"
#include "platform/scene/template_registry.h"

namespace ludo::app {

using account::AccountPrompts;
using account::AccountResult;
using api::AnswerReader;
using api::RequestType;

MainMenuStartup* MainMenuStartup::instance = nullptr;

namespace {

constexpr const char* kEmptyBody = "{}";

bool contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

// Needs a GlobalGameManager to exist, since the pointer is not tested here. Callbacks that may run
// later test the instance themselves.
GlobalGameManager& controller() {
    return *GlobalGameManager::instance;
}

// May be null, for instance once the menu scene is gone, so callers test it at each use.
MainMenuController* menu() {
    return MainMenuController::instance;
}

// The first element of `result`, or an empty object.
nlohmann::json firstResult(const nlohmann::json& answer) {
    const auto result = answer.find("result");
    // The order of the tests matters: the iterator must be valid before it is read, and the array
    // non-empty before element 0 is taken. With an empty object returned, later field reads find
    // nothing and use their defaults.
    if (result == answer.end() || !result->is_array() || result->empty() ||
        !(*result)[0].is_object()) {
        return nlohmann::json::object();
    }
    return (*result)[0];
}

// The answer as an object, when there is one to read: no error text, not empty, JSON.
std::optional<nlohmann::json> readable(const std::string& serverResponse,
                                       const std::string& errorMessage) {
    // Any error text rules the answer out, even when a body came with it.
    if (!errorMessage.empty() || serverResponse.empty()) return std::nullopt;
    return AnswerReader::object(serverResponse);
}

}  // namespace

MainMenuStartup::MainMenuStartup(platform::SceneObject& menuScene,
                                 const DeploymentSettings& settings)
    : settings_(settings) {
    // Set before the routine starts, so code reached from it can already find this object.
    instance = this;
    menuScene.startRoutine(run());
}

MainMenuStartup::~MainMenuStartup() {
    // A newer startup object may have taken over `instance`; destroying the older one must not
    // clear it.
    if (instance == this) instance = nullptr;
}

// Gives the controller ways to reach the menu without depending on it directly. The hooks capture
// nothing and look up the current objects when called, so they do not tie themselves to one menu
// scene.
void MainMenuStartup::InstallHooks(ControllerHooks& hooks) {
    hooks.showLoginPopup = [] {
        MainMenuController* stack = menu();
        // False tells the caller that no menu was there to show the popup.
        if (!stack) return false;
        stack->ShowMessage(
            "Please login to continue.",
            [] {
                // Looked up again, because the menu may have gone between showing the popup and
                // the tap.
                if (MainMenuController::instance) {
                    MainMenuController::instance->ShowRegistrionSubScreen(
                        RegistrationScreens::Login);
                }
            },
            {}, "Login", "Cancel");
        return true;
    };
    hooks.downloadProfilePicture = [] { ProfilePictureDownload::DownloadUserProfilePicture(); };
    hooks.refreshMenuHeader = [] { UpdateAllTexts(); };
}

// A coroutine: each co_await returns control to the main loop, and the code after it runs in a
// later frame. That is why menu() is tested again after every wait.
platform::Routine MainMenuStartup::run() {
    // The controller keeps the scene's action (`OnSceneLoaded`) once the scene is built.
    co_await platform::nextFrame();
    UiSounds::UpdateSounds(false);
    // Sent before the splash, so the answers can arrive while it is showing.
    send(RequestType::GetMaintenance, kEmptyBody);
    send(RequestType::GetSettings, kEmptyBody);
    // Only a first load has the splash and its waits; a later return to the menu goes straight to
    // afterSplash.
    if (controller().isLoadingFirstTime) {
        DownloadUserProfilePicture();
        if (menu()) menu()->ShowScreen(MainMenuScreens::Splash);
        co_await platform::wait(kSplashSeconds);
        if (menu()) menu()->DestroyScreen(MainMenuScreens::Splash);
        co_await platform::wait(kAfterSplashSeconds);
    }
    afterSplash();
}

// Chooses the first real screen. A player without a user id or a verified mobile number goes to
// login, and no account data is requested. Otherwise the account is fetched and either the pending
// scene action or the main menu follows.
void MainMenuStartup::afterSplash() {
    checkGameVersion();
    auto& registry = platform::TemplateRegistry::instance();
    // The check object is optional: it is created only if a template was registered under that
    // name.
    if (registry.has(previousGameCheckObject))
        registry.instantiate(previousGameCheckObject, object());
    GlobalGameManager& game = controller();
    const PlayerPersonalDetails& record = game.GetPlayerPersonalDetails();
    if (!menu()) return;
    if (record.userId.empty() || !record.isMobileVerified) {
        menu()->ShowRegistrionSubScreen(RegistrationScreens::Login);
        return;
    }
    // Comes before the screen choice below, because it opens the FetchingData screen itself.
    FetchUserData(false, {});
    if (game.IsLoadLudo && game.OnSceneLoaded) {
        // Runs a copy, since the action may replace or clear OnSceneLoaded, which would destroy
        // the function while it is still running.
        const std::function<void()> action = game.OnSceneLoaded;
        action();
    } else {
        // Coming back from a match without a screen to open shows the main menu too.
        menu()->ShowScreen(MainMenuScreens::MainMenu);
    }
}

void MainMenuStartup::checkGameVersion() {
    send(RequestType::GetGameVersion, kEmptyBody);
}

// Logs in again with the stored record to refresh the account. With isUpdateCoin true it works
// quietly, and onDataFound runs after a successful answer; with false it also shows the loading
// screen and asks for the progress, and the callback is not run. Both values are kept in members,
// so a second call before the answer replaces those of the first.
void MainMenuStartup::FetchUserData(bool isUpdateCoin, std::function<void()> onDataFound) {
    isUpdateCoinsOnly = isUpdateCoin;
    loginSuccessCallBackMethod = std::move(onDataFound);
    const PlayerPersonalDetails& record = controller().GetPlayerPersonalDetails();
    send(RequestType::Login,
         account::AccountRequests::Login(account::AccountRequests::LoginId(record)));
    if (!isUpdateCoin) {
        if (menu()) menu()->ShowScreen(MainMenuScreens::FetchingData);
        FetchPlayerProgressData();
    }
}

void MainMenuStartup::FetchPlayerProgressData() {
    send(RequestType::GetplayerProgressData,
         account::AccountRequests::UserId(controller().GetPlayerPersonalDetails().userId));
}

void MainMenuStartup::DownloadUserProfilePicture() {
    ProfilePictureDownload::DownloadUserProfilePicture();
}

void MainMenuStartup::UpdateAllTexts() {
    if (MenuHandller::instance) MenuHandller::instance->UpdateText();
}

// Starts a repeating check that ends once the internet is back. onLogin calls this for each
// connection error, so the flag keeps a second timer from starting.
void MainMenuStartup::CheckNetworkConnection() {
    if (isCheckingNetworkConnection) return;
    isCheckingNetworkConnection = true;
    networkCheck_ = platform::MainLoop::current().every(
        kNetworkCheckSeconds,
        [this] {
            // Still offline, or no web service yet: the timer stays and tries again at the next
            // interval.
            if (!api::WebServices::instance || !api::WebServices::instance->IsInternetAvailable())
                return;
            // The timer and flag are cleared before the new fetch, because that fetch can fail as
            // well and must be able to start another check.
            platform::MainLoop::current().cancel(networkCheck_);
            isCheckingNetworkConnection = false;
            OnNetworkFound();
        },
        object().life());
}

void MainMenuStartup::OnNetworkFound() {
    FetchUserData(false, {});
}

// The callback holds a bare `this`, so the object's life is handed over along with the request.
void MainMenuStartup::send(RequestType requestType, std::string body) {
    account::AccountRequests::Send(requestType, std::move(body),
                                   std::bind_front(&MainMenuStartup::OnServerResponseFound, this),
                                   object().life());
}

// Quits after a delay, which lets work begun in the same tap, such as opening the browser, go
// ahead first. The controller and its hook are tested when the timer fires, as either may be
// missing by then.
void MainMenuStartup::quitSoon() {
    platform::MainLoop::current().after(kQuitDelaySeconds, [] {
        if (GlobalGameManager::instance && GlobalGameManager::instance->hooks().quit) {
            GlobalGameManager::instance->hooks().quit();
        }
    });
}

// Single entry point for the answers to this object's requests. Login is split off early because
// it handles its own errors; the other types are parsed once here, and most of them ignore an
// unreadable answer without a message.
void MainMenuStartup::OnServerResponseFound(RequestType requestType, std::string serverResponse,
                                            bool isShowErrorMessage, std::string errorMessage) {
    // Returns before the next line, so this answer does not close the loading screen.
    if (requestType == RequestType::UpdatePlayerProgressData) return;
    // Closed whether the request succeeded or not, so a failure does not leave the player stuck
    // behind it.
    if (menu()) menu()->DestroyScreen(MainMenuScreens::FetchingData);
    if (requestType == RequestType::Login)
        return onLogin(serverResponse, isShowErrorMessage, errorMessage);
    if (requestType == RequestType::UpdateDeviceId) {
        // Closes the loading prompt opened when the player agreed to move the session, and does so
        // before any error is shown.
        AccountPrompts::CloseLoading();
        if (!errorMessage.empty()) return AccountPrompts::ShowOk(errorMessage);
    }
    const std::optional<nlohmann::json> answer = readable(serverResponse, errorMessage);
    switch (requestType) {
        case RequestType::UpdateDeviceId:
            if (answer) {
                onUpdateDeviceId(*answer);
            } else {
                AccountPrompts::ShowOk("Server response not found.");
            }
            break;
        case RequestType::GetplayerProgressData:
            if (answer) onPlayerProgress(*answer);
            break;
        case RequestType::GetGameVersion:
            if (answer) onGameVersion(*answer);
            break;
        case RequestType::GetMaintenance:
            if (answer) onMaintenance(*answer);
            break;
        case RequestType::GetSettings:
            if (answer) onSettings(*answer);
            break;
        default:
            log::error("Menu answer not handled = " +
                       std::to_string(static_cast<int>(requestType)));
    }
}

// Handles an answer in three stages: a transport error, a successful login, then a refusal sorted
// by its reason text. With isShowErrorMessage false, an error falls through to the parsing, where
// an unreadable body ends the method silently.
void MainMenuStartup::onLogin(const std::string& serverResponse, bool isShowErrorMessage,
                              const std::string& errorMessage) {
    if (isShowErrorMessage && !errorMessage.empty()) {
        AccountPrompts::ShowOk(errorMessage);
        // The kind of error is known only from its wording, so this depends on the message
        // containing "Internet" with that capital.
        if (contains(errorMessage, "Internet")) CheckNetworkConnection();
        return;
    }
    const std::optional<nlohmann::json> answer = AnswerReader::object(serverResponse);
    if (!answer) {
        if (isShowErrorMessage) AccountPrompts::ShowOk("Something went wrong on server");
        return;
    }
    GlobalGameManager& game = controller();
    // A reference to the controller's own record, so the reads below change it directly.
    PlayerPersonalDetails& record = game.GetPlayerPersonalDetails();
    if (AnswerReader::isTrueOrOne(*answer, "status")) {
        const nlohmann::json result = AccountResult::Of(*answer);
        AccountResult::ReadAccount(result, record);
        record.isMobileVerified = true;
        AccountResult::ReadWinCounters(result, record);
        game.canmanagedice = AnswerReader::text(result, "CanManageDice").value_or("") == "1";
        // An answer without an amount keeps the earlier one.
        refferAmount = AccountResult::ReferredAmount(result).value_or(refferAmount);
        AccountResult::ReadLastSpinDate(result, game);
        UpdateBalanceEvent.raise(record.mainWallet);
        // Only a coin refresh has a caller waiting. The callback is copied because it may call
        // FetchUserData, which replaces the member while the callback runs.
        if (isUpdateCoinsOnly && loginSuccessCallBackMethod) {
            const std::function<void()> onDataFound = loginSuccessCallBackMethod;
            onDataFound();
        }
        if (refferAmount > 0) account::ReferBalance::Send(record.userId, refferAmount);
        game.SetPlayerPersonalDetails(record);
        UpdateAllTexts();
        return;
    }

    // Refusals are told apart by phrases in the reason, tested in this order; changed wording on
    // the server would fall to the last branch.
    const std::string reason = AccountResult::Reason(*answer);
    if (contains(reason, "Device Id not matched")) {
        if (!menu()) return;
        menu()->ShowMessage(
            "This account is already used on another device, Do you want to close other device "
            "session and "
            "continue with this device ?",
            [this, alive = object().life()] {
                // The popup can outlive this object, so its life is tested before `this` is used.
                if (!alive.alive()) return;
                AccountPrompts::ShowLoading();
                send(RequestType::UpdateDeviceId, account::AccountRequests::UpdateDeviceId(
                                                      controller().GetPlayerPersonalDetails()));
            },
            {}, "Yes", "No");
    } else if (contains(reason, "User Not Verified")) {
        // With the flag off, the next afterSplash leads to login instead of fetching the account.
        record.isMobileVerified = false;
        if (menu()) menu()->ShowRegistrionSubScreen(RegistrationScreens::OTP_Verification);
    } else if (contains(reason, "User is blocked by admin")) {
        // A blocked player gets no way on: the prompt's action leads to quitting.
        AccountPrompts::ShowBlocked(reason, [this] { quitSoon(); });
    } else if (isShowErrorMessage && !reason.empty()) {
        AccountPrompts::ShowOk("Authorization failed " + reason +
                               " please login again to continue.");
        if (menu()) menu()->ShowRegistrionSubScreen(RegistrationScreens::Login);
    }
}

// Finishes moving the account to this device. Success is judged by the message text, not by a
// status field; any other text is shown to the player as it came.
void MainMenuStartup::onUpdateDeviceId(const nlohmann::json& answer) {
    const std::string message = AnswerReader::text(answer, "message").value_or("");
    if (!contains(message, "Device Id updated successfully")) {
        AccountPrompts::ShowOk(message.empty() ? "Server response not found." : message);
        return;
    }
    GlobalGameManager& game = controller();
    PlayerPersonalDetails& record = game.GetPlayerPersonalDetails();
    const nlohmann::json result = AccountResult::Of(answer);
    // Takes the id, identity and wallets from the answer; unlike onLogin it does not read win
    // counters or the last spin date.
    AccountResult::ReadUserId(result, record);
    AccountResult::ReadIdentity(result, record);
    AccountResult::ReadWallets(result, record);
    refferAmount = AccountResult::ReferredAmount(result).value_or(refferAmount);
    game.SetPlayerPersonalDetails(record);
    UpdateAllTexts();
    if (refferAmount > 0) account::ReferBalance::Send(record.userId, refferAmount);
}

// Stores the player's progress if the answer has any, then fills in the fields that come from the
// account. That last part runs even when nothing was read, so the current progress record still
// gets its social id and a picture.
void MainMenuStartup::onPlayerProgress(const nlohmann::json& answer) {
    GlobalGameManager& game = controller();
    const auto result = answer.find("result");
    if (contains(AnswerReader::text(answer, "success").value_or(""), "1") &&
        result != answer.end() && result->is_object()) {
        const auto progress = result->find("playerProgress");
        std::string text;
        // The progress may come as JSON inside a string or as a nested object. Both are turned
        // into text so that one reader handles them.
        if (progress != result->end() && progress->is_string()) text = progress->get<std::string>();
        if (progress != result->end() && progress->is_object()) text = progress->dump();
        // Very short text such as "{}" or "null" counts as no progress, and the existing record is
        // kept.
        if (text.size() > 10) {
            // Removes escapes left by double encoding: {\"a\":1} becomes {"a":1}. Every backslash
            // goes, including any inside a value.
            std::erase(text, '\\');
            if (RecordRead<PlayerProgressData> read = readPlayerProgressData(text); read.record) {
                game.SetPlayerProgressData(std::move(read.record), false);
            } else {
                log::error("Unreadable player progress = " + read.error);
            }
        }
    }
    PlayerProgressData& progress = game.playerProgressData;
    const PlayerPersonalDetails& record = game.GetPlayerPersonalDetails();
    progress.socialId = record.socialId;
    // Only an empty picture gets a default, chosen by login type, so a stored choice is kept.
    if (progress.profilePicture.empty()) {
        progress.profilePicture = record.loginType == LoginType::facebook ? "facebook" : "user";
    }
}

void MainMenuStartup::onGameVersion(const nlohmann::json& answer) {
    if (!AnswerReader::isTrueOrOne(answer, "status")) return;
    const std::string version = AnswerReader::text(firstResult(answer), "version").value_or("");
    // A plain inequality: versions are not ordered, so a lower number on the server prompts just
    // as a higher one does.
    if (version == settings_.clientVersion || !menu()) return;
    menu()->ShowMessage(
        "Please update your application",
        [this] {
            // The quit is only scheduled here, so the browser is still opened below. The "Close"
            // button quits too, which means an outdated client cannot go on from this message.
            quitSoon();
            if (api::WebServices::instance) {
                AccountPrompts::OpenInBrowser(api::WebServices::instance->urls().GAME_PORTAL_URL);
            }
        },
        [this] { quitSoon(); }, "Update", "Close");
}

void MainMenuStartup::onMaintenance(const nlohmann::json& answer) {
    if (!AnswerReader::isTrueOrOne(answer, "status")) return;
    const nlohmann::json first = firstResult(answer);
    // Only the exact text "Yes" counts; a missing field or "yes" lets the player continue.
    if (AnswerReader::text(first, "maintainance").value_or("") != "Yes" || !menu()) return;
    menu()->ShowMessage(
        AnswerReader::text(first, "maintainanceMsg").value_or(""),
        [] {
            // Quits at once on the tap, without the delay of quitSoon, as nothing else has to
            // finish.
            if (GlobalGameManager::instance && GlobalGameManager::instance->hooks().quit) {
                GlobalGameManager::instance->hooks().quit();
            }
        },
        "OK");
}

void MainMenuStartup::onSettings(const nlohmann::json& answer) {
    if (!AnswerReader::isTrueOrOne(answer, "status")) return;
    const nlohmann::json first = firstResult(answer);
    // The banner is optional, and a missing one does not stop the timer below from being read.
    if (const std::optional<std::string> banner = AnswerReader::text(first, "leaderbaordimage");
        banner && api::WebServices::instance) {
        api::WebServices::instance->DownloadImage(
            *banner, "leaderbaordimage", [](std::optional<platform::Picture> picture, std::string) {
                // The download ends later, possibly without a picture, so both the picture and the
                // controller are tested; on failure the earlier banner stays.
                if (picture && GlobalGameManager::instance) {
                    GlobalGameManager::instance->leaderboardsprite_banner =
                        api::pictureSprite(*picture);
                }
            });
    }
    // Minutes; a wait whose seconds would not fit an int is taken as none.
    constexpr int kMaxMinutes = std::numeric_limits<int>::max() / 60;
    const int minutes = AnswerReader::integer(first, "spinWheelTimer").value_or(0);
    // Checked before multiplying, because signed overflow is undefined. With a 32-bit int the
    // limit is 35791394 minutes, or 2147483640 seconds; one minute more would not fit.
    const bool fits = minutes >= -kMaxMinutes && minutes <= kMaxMinutes;
    // A missing timer was read as 0 and so gives no wait, while 5 minutes gives 300 seconds.
    controller().TotalSeconds = fits ? minutes * 60 : 0;
}

}  // namespace ludo::app
