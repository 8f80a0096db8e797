#pragma once

#include <functional>
#include <string>

#include "platform/device/location_service.h"
#include "platform/device/permissions.h"

namespace ludo::app {

// What the controller asks of higher layers. Each hook is installed by the part that
// owns the behaviour (the menu, the socket client, the server client) and may be empty.
struct ControllerHooks {
    // The menu's two-button "Please login to continue." pop-up; true if it was shown.
    std::function<bool()> showLoginPopup;
    // The menu's profile-picture download, started when the personal record is set.
    std::function<void()> downloadProfilePicture;
    // Redraws the menu header (name, balance, picture) when it exists.
    std::function<void()> refreshMenuHeader;
    // Sends the progress upload with the given body text.
    std::function<void(const std::string& body)> uploadPlayerProgress;
    // The referral-count and transaction-total fetches, run on every progress get/set.
    std::function<void()> fetchProgressTotals;
    // The one-time fetches of a run: social links (on creation) and payment gateways
    // (when the controller starts).
    std::function<void()> fetchSocialLinks;
    std::function<void()> fetchPaymentGateways;
    // The socket client's resume after the application returns to the foreground;
    // the hook decides itself whether a socket client exists.
    std::function<bool()> socketClientExists;
    std::function<bool()> inMatchBlocksResume;
    std::function<void()> resumeSocket;
    // Stops a running match (resets its connection, stops every seat) before quitting.
    std::function<void()> stopMatch;
    // Quits the application.
    std::function<void()> quit;

    // The device position for the withdrawal requests; none means no position at all.
    platform::LocationService* location = nullptr;
    platform::Permissions* permissions = nullptr;
};

}  // namespace ludo::app
