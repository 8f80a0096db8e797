/*
 * Puts the account flow's prompts on screen through two singletons: the main menu controller shows
 * the loading screen and messages, the native device bridge shows toasts and web pages. Both are
 * looked up again on each call, so nothing is kept between calls and a missing one turns the call
 * into a log line.
 */
#include "account/account_prompts.h"

#include "api/web_services.h"
#include "app/screens/main_menu_controller.h"
#include "device/native_functionality_integration.h"
#include "platform/log/log.h"

namespace ludo::account {

namespace {

// The text in `what` serves only the log, so callers pass the message or screen that could not be
// shown.
app::MainMenuController* menu(const std::string& what) {
    app::MainMenuController* controller = app::MainMenuController::instance;
    if (!controller) log::error("No menu to show = " + what);
    return controller;
}

}  // namespace

void AccountPrompts::ShowLoading() {
    if (auto* controller = menu("LoadingScreen"))
        controller->ShowScreen(app::MainMenuScreens::LoadingScreen);
}

void AccountPrompts::CloseLoading() {
    if (auto* controller = menu("LoadingScreen"))
        controller->DestroyScreen(app::MainMenuScreens::LoadingScreen);
}

void AccountPrompts::ShowOk(std::string message, app::ScreenAction then) {
    if (auto* controller = menu(message))
        controller->ShowMessage(std::move(message), std::move(then), "OK");
}

void AccountPrompts::ShowToast(const std::string& message) {
    if (auto* device = device::NativeFunctionalityIntegration::SharedInstance()) {
        device->showToastMessage(message);
    } else {
        log::info("Notice without a device = " + message);
    }
}

void AccountPrompts::OpenInBrowser(const std::string& url) {
    if (auto* device = device::NativeFunctionalityIntegration::SharedInstance()) {
        device->OpenWebView(url);
    } else {
        log::error("No browser for = " + url);
    }
}

void AccountPrompts::ShowBlocked(const std::string& reason, app::ScreenAction afterContact) {
    auto* controller = menu(reason);
    if (!controller) return;
    controller->ShowMessage(
        reason + " Please contact us to unblock your account",
        [afterContact = std::move(afterContact)] {
            // The web client is looked up when the button is tapped, not when the prompt is built,
            // since it may have gone in between. `afterContact` runs whether or not a page could
            // be opened.
            if (api::WebServices::instance)
                OpenInBrowser(api::WebServices::instance->urls().GAME_PORTAL_URL);
            if (afterContact) afterContact();
        },
        "Contact Us");
}

}  // namespace ludo::account
