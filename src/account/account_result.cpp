/*
 * Copies the members of a server's account answer into the personal record and does the sums on
 * its balances. Callers first take the `result` object with Of and pass it to the Read functions,
 * which differ in what a missing member does: identity texts keep the old value, while wallets,
 * picture and win counters fall back to a default. Balances stay texts throughout and are added by
 * `addBalanceTexts`, and a sum that can't be formed leaves the stored balance as it was. Spin
 * dates go to the game controller instead of the record.
 */
#include "account/account_result.h"

#include <charconv>
#include <chrono>
#include <ctime>

#include "api/answer_reader.h"
#include "api/utility_my.h"
#include "app/controller/global_game_manager.h"
#include "app/records/balance_text.h"
#include "platform/log/log.h"

namespace ludo::account {

namespace {

using api::AnswerReader;

constexpr const char* kNoBalance = "000";
constexpr const char* kNoPicture = "000";
// The servers' stand-in for "never spun".
constexpr const char* kNeverSpun = "0000-00-00 00:00:00";
constexpr const char* kLongAgo = "2019-05-13T14:45:26.074Z";

// Folds an empty text into "absent", so that callers need one fallback for both cases.
std::optional<std::string> nonEmptyText(const nlohmann::json& result, const char* key) {
    std::optional<std::string> value = AnswerReader::text(result, key);
    if (value && value->empty()) return std::nullopt;
    return value;
}

void readNonEmpty(const nlohmann::json& result, const char* key, std::string& field) {
    if (std::optional<std::string> value = nonEmptyText(result, key)) field = std::move(*value);
}

// The wall-clock time of this machine's zone, counted as if it were UTC, so that it
// compares with the zoneless dates the servers send.
long long localMillisecondsNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The zeroed struct is filled with local calendar fields, which timegm below reads as if they
    // were UTC. At 10:00 UTC in a zone of +5:30 the fields say 15:30, so the result is 19,800,000
    // ms ahead of the true UTC count.
    std::tm local{};
    localtime_r(&seconds, &local);
    // time_t holds whole seconds, so the milliseconds are taken from `now` and added back after
    // the conversion.
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    return static_cast<long long>(timegm(&local)) * 1000 + millis;
}

std::string floatText(float value) {
    char buffer[32];
    // to_chars writes the shortest text that reads back as the same float and ignores the locale:
    // 0.1f becomes "0.1", not the longer digits it has as a double. On failure the text is empty.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc{} ? std::string(buffer, end) : std::string();
}

}  // namespace

nlohmann::json AccountResult::Of(const nlohmann::json& answer) {
    const auto found = answer.find("result");
    // A `result` that is null, a list or a text counts as missing too, so the Read functions are
    // given an object to look members up in.
    if (found == answer.end() || !found->is_object()) return nlohmann::json::object();
    return *found;
}

void AccountResult::ReadUserId(const nlohmann::json& result, app::PlayerPersonalDetails& record) {
    readNonEmpty(result, "userId", record.userId);
}

void AccountResult::ReadIdentity(const nlohmann::json& result, app::PlayerPersonalDetails& record) {
    readNonEmpty(result, "name", record.userName);
    readNonEmpty(result, "emailId", record.emailId);
    readNonEmpty(result, "socialId", record.socialId);
    readNonEmpty(result, "mobile", record.mobileNo);
    readNonEmpty(result, "referalCode", record.referralCode);
}

void AccountResult::ReadKycStatus(const nlohmann::json& result,
                                  app::PlayerPersonalDetails& record) {
    if (const std::optional<std::string> status = AnswerReader::text(result, "kycStatus")) {
        record.isKycApproved = status->find("Verified") != std::string::npos;
    }
}

void AccountResult::ReadWallets(const nlohmann::json& result, app::PlayerPersonalDetails& record) {
    record.mainWallet = nonEmptyText(result, "mainWallet").value_or(kNoBalance);
    record.winWallet = nonEmptyText(result, "winWallet").value_or(kNoBalance);
    // The sum must come after both wallets are set, as SumCoins reads them from the record.
    SumCoins(record);
}

void AccountResult::ReadPicture(const nlohmann::json& result, app::PlayerPersonalDetails& record) {
    record.imageUrl = nonEmptyText(result, "userProfile").value_or(kNoPicture);
}

// The five readers write different fields, so their order has no effect on the outcome.
void AccountResult::ReadAccount(const nlohmann::json& result, app::PlayerPersonalDetails& record) {
    ReadUserId(result, record);
    ReadKycStatus(result, record);
    ReadIdentity(result, record);
    ReadPicture(result, record);
    ReadWallets(result, record);
}

void AccountResult::ReadWinCounters(const nlohmann::json& result,
                                    app::PlayerPersonalDetails& record) {
    record.totalWin = AnswerReader::integer(result, "totalWin").value_or(0);
    record.totalLoss = AnswerReader::integer(result, "totalLoss").value_or(0);
}

std::optional<float> AccountResult::ReferredAmount(const nlohmann::json& result) {
    const std::optional<double> amount = AnswerReader::number(result, "referredAmt");
    if (!amount) return std::nullopt;
    return static_cast<float>(*amount);
}

std::optional<long long> AccountResult::LastSpinMilliseconds(const std::string& lastSpinDate) {
    std::string text =
        lastSpinDate.empty() || lastSpinDate == kNeverSpun ? std::string(kLongAgo) : lastSpinDate;
    // Cutting at the dot removes a zone letter behind the fraction as well:
    // "2019-05-13T14:45:26.074Z" becomes "2019-05-13T14:45:26".
    if (const std::size_t dot = text.find('.'); dot != std::string::npos) text.resize(dot);
    const std::optional<api::DateTime> date = api::Utility_my::ParseDate(text);
    if (!date) return std::nullopt;
    // This is the raw tick count of `api::DateTime`, so the result is in milliseconds only as long
    // as that type counts in them.
    return date->time_since_epoch().count();
}

void AccountResult::ReadLastSpinDate(const nlohmann::json& result,
                                     app::GlobalGameManager& controller) {
    const std::optional<std::string> lastSpinDate = AnswerReader::text(result, "lastSpinDate");
    if (!lastSpinDate) return;
    const std::optional<long long> spun = LastSpinMilliseconds(*lastSpinDate);
    // An unreadable date leaves the three controller fields untouched, and the log gets the text's
    // length instead of the text.
    if (!spun) {
        log::error("Unreadable last spin date, length = " + std::to_string(lastSpinDate->size()));
        return;
    }
    controller.lastSpinDatatime = spun;
    // Taken in local time counted as UTC, to match the zoneless server date stored beside it; a
    // true UTC count would shift the gap between the two by the zone's offset.
    controller.currentSpinDatatime = localMillisecondsNow();
    controller.spintimeset = true;
}

void AccountResult::SumCoins(app::PlayerPersonalDetails& record) {
    if (std::optional<std::string> coins =
            app::addBalanceTexts(record.mainWallet, record.winWallet)) {
        record.coins = std::move(*coins);
    } else {
        log::error("Unreadable balance, coins kept = " + record.coins);
    }
}

void AccountResult::AddToBalance(app::PlayerPersonalDetails& record, float amount) {
    const std::string added = floatText(amount);
    std::optional<std::string> coins = app::addBalanceTexts(record.coins, added);
    std::optional<std::string> mainWallet = app::addBalanceTexts(record.mainWallet, added);
    // Both sums are made before either is stored, so a failure in one can't leave `coins` raised
    // and `mainWallet` not.
    if (!coins || !mainWallet) {
        log::error("Unreadable balance, referral amount not added = " + added);
        return;
    }
    record.coins = std::move(*coins);
    record.mainWallet = std::move(*mainWallet);
}

std::string AccountResult::Reason(const nlohmann::json& answer) {
    // Once `response` is accepted here `message` is not consulted, even if `response` yields no
    // text.
    if (AnswerReader::has(answer, "response"))
        return AnswerReader::text(answer, "response").value_or("");
    return AnswerReader::text(answer, "message").value_or("");
}

}  // namespace ludo::account
