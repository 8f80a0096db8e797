/*
 * Picks the sign-in text for an account refresh and merges the server's answer into the player's
 * details. The answer's outer shape is checked before the first field is written, so a refused
 * answer leaves the details untouched. After that two rules apply: identity texts keep their old
 * value when the answer has none, while the balances and the identity status are overwritten, with
 * a default if need be.
 */
#include "core/match/account_refresh.h"

#include <nlohmann/json.hpp>

namespace ludo::core {

namespace {

using nlohmann::json;

// A member as text: strings as they are, numbers and bools in their JSON form; none
// when absent or null.
std::optional<std::string> TextOf(const json& object, std::string_view name) {
    const auto found = object.find(name);
    if (found == object.end() || found->is_null()) return std::nullopt;
    if (found->is_string()) return found->get<std::string>();
    if (found->is_number() || found->is_boolean()) return found->dump();
    return std::nullopt;
}

void CopyIfPresent(const json& result, std::string_view name, std::string& field) {
    const std::optional<std::string> text = TextOf(result, name);
    if (text && !text->empty()) field = *text;
}

}  // namespace

std::string AccountRefreshEmail(const app::PlayerPersonalDetails& details) {
    return details.loginType == app::LoginType::phone ? details.mobileNo : details.socialId;
}

std::optional<std::string> ApplyAccountRefresh(app::PlayerPersonalDetails& details,
                                               std::string_view answer) {
    const json reply = json::parse(answer, nullptr, false);
    // TextOf() makes the number 1 and the text "1" equal here; a JSON true becomes "true" and is
    // refused. Text that is not valid JSON fails the object test.
    if (!reply.is_object() || TextOf(reply, "success") != "1") return std::nullopt;
    const auto result = reply.find("result");
    if (result == reply.end() || !result->is_object()) return std::nullopt;

    CopyIfPresent(*result, "userId", details.userId);
    // Unlike the texts, a missing status is not skipped: it clears an earlier approval.
    details.isKycApproved =
        TextOf(*result, "kycStatus").value_or("").find("Verified") != std::string::npos;
    details.mainWallet = TextOf(*result, "mainWallet").value_or("000");
    details.winWallet = TextOf(*result, "winWallet").value_or("000");
    CopyIfPresent(*result, "name", details.userName);
    CopyIfPresent(*result, "emailId", details.emailId);
    CopyIfPresent(*result, "socialId", details.socialId);
    CopyIfPresent(*result, "mobile", details.mobileNo);
    CopyIfPresent(*result, "referalCode", details.referralCode);
    details.coins = TextOf(*result, "availableBalance").value_or("0");
    return details.coins;
}

}  // namespace ludo::core
