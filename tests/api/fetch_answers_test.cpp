/*
 * Feeds literal server answers to the static Read functions and checks the optional results. An
 * answer that cannot be used gives no value, which differs from a usable answer whose fields are
 * empty or zero. The gateway, link and referral tests use single answers, and the transaction
 * totals run through a table that adds up entries from nested groups.
 */
#include <gtest/gtest.h>

#include "api/payment_gateway_fetch.h"
#include "api/referral_count_fetch.h"
#include "api/social_link_fetch.h"
#include "api/transaction_total_fetch.h"

namespace ludo::api {
namespace {

TEST(PaymentGatewayAnswer, LastEnabledEntryWinsAndManualDetailsAreKept) {
    // Entry 5 replaces the URL chosen by entry 4, but the UPI name, QR address and barcode from
    // entry 4 remain. Entry 6 comes last and is skipped because its client_status is 0. The
    // extra_data member is JSON inside a string, so it has to be parsed a second time.
    const auto choice = PaymentGatewayFetch::Read(R"({"status":true,"result":[
        {"id":"4","status":"1","client_status":"1","api_url":"","unique_slug":"manual",
         "extra_data":"[{\"value\":\"payee@upi\",\"key\":\"upi\"},{\"value\":\"http://x/qr.png\",\"key\":\"qr\"}]"},
        {"id":"5","status":"1","client_status":"1","api_url":"https://pay.example/start","unique_slug":"cashfree"},
        {"id":"6","status":"1","client_status":"0","api_url":"https://ignored.example","unique_slug":"other"}]})");
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->paymentgateway_url, "https://pay.example/start");
    EXPECT_EQ(choice->paymentgateway_menualupi, "payee@upi");
    EXPECT_EQ(choice->paymentgateway_barcodeurl, "http://x/qr.png");
    ASSERT_EQ(choice->barcodes.size(), 1u);
    // The image name is built from the entry's id, here 4.
    EXPECT_EQ(choice->barcodes[0].imageName, "barcode4");
}

TEST(PaymentGatewayAnswer, DisabledOrBrokenEntriesChangeNothing) {
    const auto none = PaymentGatewayFetch::Read(R"({"status":true,"result":[
        {"id":"1","status":"1","client_status":"0","api_url":"https://a.example","unique_slug":"x"},
        {"id":"2","status":"0","client_status":"1","api_url":"https://b.example","unique_slug":"y"}]})");
    // A readable answer with no enabled entry still gives a choice, just one without a URL. Either
    // status being 0 disables an entry.
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->paymentgateway_url);
    EXPECT_TRUE(none->barcodes.empty());

    // A manual entry whose details cannot be read still selects the manual transfer.
    const auto manual = PaymentGatewayFetch::Read(
        R"({"status":true,"result":[{"id":"3","status":"1","client_status":"1","unique_slug":"manual","extra_data":"[{"}]})");
    ASSERT_TRUE(manual);
    EXPECT_EQ(manual->paymentgateway_url, "manual");
    EXPECT_FALSE(manual->paymentgateway_menualupi);

    // These give no choice at all: text that is not JSON, a false or missing status, and valid
    // JSON that is not an object.
    for (const char* answer :
         {"", "not json", R"({"status":false,"result":[]})", R"([1])", R"({"result":[]})"}) {
        EXPECT_FALSE(PaymentGatewayFetch::Read(answer)) << answer;
    }
}

TEST(SocialLinkAnswer, IsTakenOnlyWhenStatusIsTrue) {
    const auto links = SocialLinkFetch::Read(
        R"({"status":true,"result":{"facebook_url":"https://f","youtube_url":"https://y","instagram_url":"https://i","telegram_url":"https://t"}})");
    ASSERT_TRUE(links);
    EXPECT_EQ(links->facebook_url, "https://f");
    EXPECT_EQ(links->youtube_url, "https://y");
    EXPECT_EQ(links->instagram_url, "https://i");
    EXPECT_EQ(links->telegram_url, "https://t");
    // The links are present here, yet a false status alone is enough to refuse them.
    EXPECT_FALSE(
        SocialLinkFetch::Read(R"({"status":false,"result":{"facebook_url":"https://f"}})"));
    EXPECT_FALSE(SocialLinkFetch::Read("<html>"));
}

TEST(ReferralCountAnswer, ReadsTheCount) {
    // The count may be a number or a numeric string. A missing member counts as 0, whereas an
    // oversized number or an empty answer gives no value.
    EXPECT_EQ(ReferralCountFetch::Read(R"({"referal_count":3})"), 3);
    EXPECT_EQ(ReferralCountFetch::Read(R"({"referal_count":"4"})"), 4);
    EXPECT_EQ(ReferralCountFetch::Read(R"({"status":true})"), 0);
    EXPECT_EQ(ReferralCountFetch::Read(R"({"referal_count":1e12})"), std::nullopt);
    EXPECT_EQ(ReferralCountFetch::Read(""), std::nullopt);
}

struct TotalsCase {
    const char* what;
    std::string data;  // the `data` member
    // Filled by position, in the order in which TransactionTotals declares its members.
    TransactionTotals expected;
};

class TransactionTotalsTable : public ::testing::TestWithParam<TotalsCase> {};

TEST_P(TransactionTotalsTable, AddUpEachKindOfEntry) {
    const auto totals =
        TransactionTotalFetch::Read(R"({"success":1,"data":)" + GetParam().data + "}");
    ASSERT_TRUE(totals);
    EXPECT_EQ(totals->total__earning, GetParam().expected.total__earning);
    EXPECT_EQ(totals->total_ref_earning, GetParam().expected.total_ref_earning);
    EXPECT_EQ(totals->total__deposit, GetParam().expected.total__deposit);
    EXPECT_EQ(totals->total__withdraw, GetParam().expected.total__withdraw);
}

// Marks a total that must have no value, as distinct from a total of 0.
constexpr std::optional<float> none = std::nullopt;

// A win adds stake and coins to the second total, 10 + 18 = 28, and lacks a value when coins are
// missing; a loss or a zero stake adds nothing. Withdrawals accept numeric strings, 50 + 25.5 =
// 75.5, and one without an amount empties only the fourth total, so the deposit of 5 still counts.
// The level1 entry adds its amount, 12, to the first two totals, the refer entry its
// referalAmount, 9, to the second. A signup bonus adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, TransactionTotalsTable,
    ::testing::Values(
        TotalsCase{"deposit",
                   R"([[{"paymentType":"UPI","amount":100,"created":"2024-01-01T10:00:00Z"}]])",
                   {0.0f, 0.0f, 100.0f, 0.0f}},
        TotalsCase{
            "win", R"([[{"isWin":"Win","betvalue":10,"coins":18}]])", {0.0f, 28.0f, 0.0f, 0.0f}},
        TotalsCase{
            "win without coins", R"([[{"isWin":"Win","betvalue":10}]])", {0.0f, none, 0.0f, 0.0f}},
        TotalsCase{
            "loss and zero stake",
            R"([[{"isWin":"Loss","betvalue":10,"coins":5},{"isWin":"Win","betvalue":0,"coins":5}]])",
            {0.0f, 0.0f, 0.0f, 0.0f}},
        TotalsCase{
            "withdrawals",
            R"([[{"category":"withdraw","amount":50},{"category":"withdraw","amount":"25.5"}]])",
            {0.0f, 0.0f, 0.0f, 75.5f}},
        TotalsCase{"withdrawal without amount",
                   R"([[{"category":"withdraw"}],[{"paymentType":"UPI","amount":5}]])",
                   {0.0f, 0.0f, 5.0f, none}},
        TotalsCase{"spin wheel",
                   R"([[{"fromUserId":1,"referalAmountBy":"SpinWheel","referalAmount":7}]])",
                   {0.0f, 7.0f, 0.0f, 0.0f}},
        TotalsCase{"signup bonus",
                   R"([[{"fromUserId":1,"referalAmountBy":"Signup","referalAmount":25}]])",
                   {0.0f, 0.0f, 0.0f, 0.0f}},
        TotalsCase{
            "level income",
            R"([[{"fromUserId":2,"referalAmountBy":"level1","netamt":3,"amount":12,"referalAmount":1}]])",
            {12.0f, 12.0f, 0.0f, 0.0f}},
        TotalsCase{
            "referral",
            R"([[{"fromUserId":2,"referalAmountBy":"refer","netamt":0,"amount":12,"referalAmount":9}]])",
            {0.0f, 9.0f, 0.0f, 0.0f}},
        TotalsCase{"empty groups", R"([[],[]])", {0.0f, 0.0f, 0.0f, 0.0f}},
        TotalsCase{"entries of other kinds",
                   R"([[1,"x",null,{"isWin":null,"fromUserId":null}]])",
                   {0.0f, 0.0f, 0.0f, 0.0f}}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& c : name) {
            // The cast is required because isalnum is undefined for negative char values.
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        }
        return name;
    });

TEST(TransactionTotals, UnsuccessfulOrEmptyAnswersChangeNoTotal) {
    // Covers broken text, a success of 0, and data that is missing, empty or an object instead of
    // a list.
    for (const char* answer :
         {"", "{", R"({"success":0,"data":[[{"paymentType":"UPI","amount":1}]]})",
          R"({"success":1,"data":[]})", R"({"success":1})", R"({"success":"1","data":{}})"}) {
        EXPECT_FALSE(TransactionTotalFetch::Read(answer)) << answer;
    }
    // One empty group is enough for a result, while the empty outer list above gives none. Success
    // is also accepted as the string "1", so the object case above fails because of its data.
    EXPECT_TRUE(TransactionTotalFetch::Read(R"({"success":"1","data":[[]]})"));
}

}  // namespace
}  // namespace ludo::api
