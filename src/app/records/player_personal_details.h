#pragma once

#include <string>
#include <string_view>

#include "app/records/login_type.h"
#include "app/records/record_read.h"

namespace ludo::app {

// The signed-in user. An empty `userId` means nobody is signed in. Balances are
// decimal texts exactly as the server sends them.
struct PlayerPersonalDetails {
    std::string userId;
    std::string userName = "Guest";
    std::string emailId;
    std::string mobileNo;
    std::string password;
    std::string referralCode;
    std::string socialId;
    std::string coins = "000";
    std::string bonus = "000";
    std::string winWallet = "000";
    std::string mainWallet = "000";
    LoginType loginType = LoginType::phone;
    bool isKycApproved = false;
    bool isMobileVerified = false;
    int totalWin = 0;
    int totalLoss = 0;
    std::string imageUrl;

    bool operator==(const PlayerPersonalDetails&) const = default;
};

// The stored text. The password is left out: it must not sit in clear in the store.
std::string toStoredText(const PlayerPersonalDetails& details);

// Reads the stored text. A "password" member of an older text is still read;
// `totalWin`, `totalLoss` and `imageUrl` are not read back (the server refreshes them).
RecordRead<PlayerPersonalDetails> readPlayerPersonalDetails(std::string_view text);

}  // namespace ludo::app
