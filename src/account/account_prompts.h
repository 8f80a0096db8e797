#pragma once

#include <string>

#include "app/screens/screen_opening.h"

namespace ludo::account {

// What the account answers show through the menu's screen stack: the loading screen,
// one-button messages, short notices, the browser and the blocked-account prompt. Each
// call does nothing (but log) when the menu is not there.
class AccountPrompts {
  public:
    AccountPrompts() = delete;

    static void ShowLoading();
    static void CloseLoading();
    // A one-button pop-up with "OK".
    static void ShowOk(std::string message, app::ScreenAction then = {});
    // A short notice that goes by itself.
    static void ShowToast(const std::string& message);
    static void OpenInBrowser(const std::string& url);
    // reason + " Please contact us to unblock your account" with "Contact Us", which
    // opens the web site's root and then runs `afterContact`.
    static void ShowBlocked(const std::string& reason, app::ScreenAction afterContact = {});
};

}  // namespace ludo::account
