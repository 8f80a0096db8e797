#pragma once

#include <string>

namespace ludo::account {

// Moves the referral amount of the last account answer into the balance: sends
// UpdateReferBalance for the signed-in user and, when the server agrees, adds the amount
// to `coins` and `mainWallet`, stores the record and redraws the menu header. The answer
// is applied even when the screen that asked has closed in between.
class ReferBalance {
  public:
    ReferBalance() = delete;

    static void Send(const std::string& userId, float amount);
    // The answer's part: true when the amount was credited.
    static bool OnAnswer(const std::string& serverResponse, const std::string& errorMessage,
                         float amount);
};

}  // namespace ludo::account
