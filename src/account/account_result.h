#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/records/player_personal_details.h"

namespace ludo::app {
class GlobalGameManager;
}

namespace ludo::account {

// Reads the account that the login, registration and device-change answers carry in
// their `result` member into the personal record. Each answer takes the pieces it
// needs; a member that is absent (or empty, for texts) leaves the field to its rule.
class AccountResult {
  public:
    AccountResult() = delete;

    // `result` of the answer, or an empty object when the answer has none.
    static nlohmann::json Of(const nlohmann::json& answer);

    // `userId` (kept when absent).
    static void ReadUserId(const nlohmann::json& result, app::PlayerPersonalDetails& record);
    // `userName`, `emailId`, `socialId`, `mobileNo` and `referralCode` from `name`,
    // `emailId`, `socialId`, `mobile` and `referalCode` when present and not empty.
    static void ReadIdentity(const nlohmann::json& result, app::PlayerPersonalDetails& record);
    // `isKycApproved`: whether `kycStatus` contains "Verified", when it is present.
    static void ReadKycStatus(const nlohmann::json& result, app::PlayerPersonalDetails& record);
    // `mainWallet` and `winWallet`, each "000" when absent or empty, then `coins` as
    // their sum.
    static void ReadWallets(const nlohmann::json& result, app::PlayerPersonalDetails& record);
    // `imageUrl` from `userProfile`, "000" when absent or empty.
    static void ReadPicture(const nlohmann::json& result, app::PlayerPersonalDetails& record);
    // The account a login or registration answer carries: the user id, identity, KYC
    // status, picture and wallets, each by its rule above.
    static void ReadAccount(const nlohmann::json& result, app::PlayerPersonalDetails& record);
    // `totalWin` and `totalLoss` as whole numbers, 0 when absent or beyond an int.
    static void ReadWinCounters(const nlohmann::json& result, app::PlayerPersonalDetails& record);
    // `referredAmt` as a number when present.
    static std::optional<float> ReferredAmount(const nlohmann::json& result);
    // The last spin of the wheel: when `lastSpinDate` is present the controller learns
    // it, the local time it learnt it at, and that both are set.
    static void ReadLastSpinDate(const nlohmann::json& result, app::GlobalGameManager& controller);
    // Milliseconds of a `lastSpinDate` text: "" and "0000-00-00 00:00:00" stand for a
    // date long past, any fraction of a second is cut off.
    static std::optional<long long> LastSpinMilliseconds(const std::string& lastSpinDate);

    // `coins` = `mainWallet` + `winWallet`; an unreadable balance leaves `coins` alone.
    static void SumCoins(app::PlayerPersonalDetails& record);
    // `coins` and `mainWallet` each raised by `amount` (a referral credit).
    static void AddToBalance(app::PlayerPersonalDetails& record, float amount);

    // The reason of a refusal: `response` when the answer has it, else `message`.
    static std::string Reason(const nlohmann::json& answer);
};

}  // namespace ludo::account
