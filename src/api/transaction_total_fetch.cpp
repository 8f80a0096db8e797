/*
 * Downloads a user's transaction list and reduces it to four sums. Read checks the answer,
 * flattens its nested groups into one sorted list and runs every entry through addEntry, which
 * decides from the fields present which totals the entry changes. Amounts are optional throughout:
 * a missing one that gets added removes the value of that total, while the other totals go on.
 */
#include "api/transaction_total_fetch.h"

#include <algorithm>
#include <vector>

#include "api/answer_reader.h"
#include "api/request_type.h"
#include "api/utility_my.h"
#include "api/web_services.h"

namespace ludo::api {

namespace {

using Amount = std::optional<float>;

// Adding a missing amount leaves the total without a value for good.
void add(Amount& total, Amount amount) {
    // Without this early return a later entry would be added to a total that has no value.
    if (!total) return;
    total = amount ? std::optional(*total + *amount) : std::nullopt;
}

Amount amountOf(const nlohmann::json& entry, const char* key) {
    const auto value = AnswerReader::number(entry, key);
    return value ? Amount(static_cast<float>(*value)) : std::nullopt;
}

// A missing amount counts as "not 0".
bool notZero(const Amount& amount) {
    return !amount || *amount != 0;
}

// Has a value only when both parts do, so one missing part carries through to the total in add.
Amount sum(const Amount& a, const Amount& b) {
    return a && b ? Amount(*a + *b) : std::nullopt;
}

// The presence of keys sorts the entries: "isWin" marks a game, no "fromUserId" a deposit or
// withdrawal, and the rest are referral entries. The order of the tests matters, since an entry
// with "isWin" is never looked at as another kind.
void addEntry(const nlohmann::json& entry, TransactionTotals& totals) {
    const Amount amount = amountOf(entry, "amount");
    const Amount referalAmount = amountOf(entry, "referalAmount");
    if (AnswerReader::has(entry, "isWin")) {
        const Amount betvalue = amountOf(entry, "betvalue");
        const Amount coins = amountOf(entry, "coins");
        // A win with betvalue 10 and coins 15 adds 25. If either is 0 nothing is added, but if
        // either is missing the test passes and the earnings total loses its value.
        if (notZero(betvalue) && AnswerReader::text(entry, "isWin") == "Win" && notZero(coins)) {
            add(totals.total__earning, sum(betvalue, coins));
        }
    } else if (!AnswerReader::has(entry, "fromUserId")) {
        if (AnswerReader::has(entry, "paymentType")) {
            add(totals.total__deposit, amount);
        } else if (AnswerReader::text(entry, "category") == "withdraw") {
            add(totals.total__withdraw, amount);
        }
    } else {
        // An absent "referalAmountBy" equals neither name and so takes the second branch, as does
        // a "SpinWheel" entry whose referalAmount is 0.
        const auto by = AnswerReader::text(entry, "referalAmountBy");
        if (by == "SpinWheel" && notZero(referalAmount)) {
            add(totals.total__earning, referalAmount);
        } else if (by != "Signup") {  // the welcome bonus is no earning
            // A missing netamt passes this test, but a missing amount does not; that entry falls
            // back to referalAmount, which counts as earnings without raising the referral total.
            if (notZero(amountOf(entry, "netamt")) && amount && *amount > 0) {
                add(totals.total__earning, amount);
                add(totals.total_ref_earning, amount);
            } else {
                add(totals.total__earning, referalAmount);
            }
        }
    }
}

// An absent or unreadable date becomes the earliest possible time, so such entries sort to the
// end.
DateTime createdOf(const nlohmann::json& entry) {
    const auto text = AnswerReader::text(entry, "created");
    const auto created = text ? Utility_my::ParseDate(*text) : std::nullopt;
    return created.value_or(DateTime::min());
}

}  // namespace

void TransactionTotalFetch::Start(WebServices& webServices, const std::string& userId,
                                  Handler handler, platform::LifeWatch owner) {
    webServices.PostForm(
        webServices.urls().urlOf(RequestType::GetTransactionHistoryData),
        platform::HttpForm{{"userId", userId}},
        [handler = std::move(handler)](std::string answer, std::string) {
            if (const auto totals = Read(answer)) handler(*totals);
        },
        std::move(owner));
}

std::optional<TransactionTotals> TransactionTotalFetch::Read(std::string_view answer) {
    const auto root = AnswerReader::object(answer);
    if (!root || !AnswerReader::isOne(*root, "success")) return std::nullopt;
    const auto data = root->find("data");
    if (data == root->end() || !data->is_array() || data->empty()) return std::nullopt;

    // Each group reversed, the groups joined in order, then newest first.
    std::vector<const nlohmann::json*> entries;
    // Groups [[a, b], [c]] give b, a, c. The list holds pointers into root, so root must stay
    // alive and unchanged until the sums are done.
    for (const auto& group : *data) {
        if (!group.is_array()) continue;
        for (auto entry = group.rbegin(); entry != group.rend(); ++entry) {
            if (entry->is_object()) entries.push_back(&*entry);
        }
    }
    // The stable sort keeps the joined order for entries with equal dates. Order can matter to the
    // sums, because float addition rounds at each step.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const nlohmann::json* a, const nlohmann::json* b) {
                         return createdOf(*a) > createdOf(*b);
                     });

    TransactionTotals totals;
    for (const nlohmann::json* entry : entries) addEntry(*entry, totals);
    return totals;
}

}  // namespace ludo::api
