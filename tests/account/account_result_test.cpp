/*
 * Pins how a JSON account answer is turned into a player record, a refusal reason and spin dates.
 * The readers are called directly with small JSON values, so no server takes part. What an absent
 * member does depends on the reader: identity and KYC status keep the old value, while wallets,
 * picture and win counters are overwritten with "000" or zero. One test builds a whole controller,
 * because the last spin date is written there and not into the record.
 */
#include "account/account_result.h"

#include <gtest/gtest.h>

#include "app/controller/global_game_manager.h"
#include "platform/log/log.h"
#include "platform/loop/main_loop.h"
#include "platform/scene/scene.h"
#include "platform/store/memory_key_value_store.h"

namespace ludo::account {
namespace {

using nlohmann::json;

// A wallet that is absent or blank becomes the text "000", yet counts as zero in the sum, which is
// written without padding. So 12.25 and 0.5 give "12.75", and two fallbacks give "0", not "000".
TEST(AccountResult, WalletsFallBackToZeroTextsAndAddUpToCoins) {
    struct Case {
        json result;
        std::string mainWallet;
        std::string winWallet;
        std::string coins;
    };
    const Case cases[] = {
        {{{"mainWallet", "40"}}, "40", "000", "40"},
        {{{"mainWallet", "12.25"}, {"winWallet", "0.5"}}, "12.25", "0.5", "12.75"},
        {{{"winWallet", ""}}, "000", "000", "0"},
        {json::object(), "000", "000", "0"},
    };
    for (const Case& c : cases) {
        app::PlayerPersonalDetails record;
        AccountResult::ReadWallets(c.result, record);
        EXPECT_EQ(record.mainWallet, c.mainWallet) << c.result.dump();
        EXPECT_EQ(record.winWallet, c.winWallet) << c.result.dump();
        EXPECT_EQ(record.coins, c.coins) << c.result.dump();
    }
}

// An empty text and a JSON null both leave the old value in place, so a sparse answer cannot wipe
// a known name. The wire member is spelled "referalCode", unlike the record's field.
TEST(AccountResult, IdentityTakesOnlyPresentAndNonEmptyTexts) {
    app::PlayerPersonalDetails record;
    record.userName = "Kept";
    record.emailId = "old@ludo.test";
    AccountResult::ReadIdentity(
        json{{"name", ""}, {"emailId", nullptr}, {"mobile", "9876543210"}, {"referalCode", "R1"}},
        record);
    EXPECT_EQ(record.userName, "Kept");
    EXPECT_EQ(record.emailId, "old@ludo.test");
    EXPECT_EQ(record.mobileNo, "9876543210");
    EXPECT_EQ(record.referralCode, "R1");
}

// The two readers treat an absent member differently: the picture falls back to "000", while the
// approval stays as it was. A status that is present decides anew, so "Pending" withdraws an
// approval given earlier.
TEST(AccountResult, PictureAndKycStatusFollowTheirMembers) {
    app::PlayerPersonalDetails record;
    record.isKycApproved = true;
    AccountResult::ReadPicture(json::object(), record);
    AccountResult::ReadKycStatus(json::object(), record);
    EXPECT_EQ(record.imageUrl, "000");
    EXPECT_TRUE(record.isKycApproved);
    AccountResult::ReadPicture(json{{"userProfile", "https://cdn.ludo.test/1.png"}}, record);
    AccountResult::ReadKycStatus(json{{"kycStatus", "Pending"}}, record);
    EXPECT_EQ(record.imageUrl, "https://cdn.ludo.test/1.png");
    EXPECT_FALSE(record.isKycApproved);
    AccountResult::ReadKycStatus(json{{"kycStatus", "Verified"}}, record);
    EXPECT_TRUE(record.isKycApproved);
}

// The answer carries totalWin 9 but the record keeps 3, since the counters have their own reader,
// ReadWinCounters.
TEST(AccountResult, AnAccountAnswerFillsIdentityKycPictureAndWalletsButNotTheCounters) {
    app::PlayerPersonalDetails record;
    record.userId = "7";
    record.totalWin = 3;
    AccountResult::ReadAccount(json{{"userId", "42"},
                                    {"name", "Ravi"},
                                    {"mobile", "9876543210"},
                                    {"kycStatus", "Verified"},
                                    {"userProfile", "https://cdn.ludo.test/42.png"},
                                    {"mainWallet", "10"},
                                    {"winWallet", "2.5"},
                                    {"totalWin", 9}},
                               record);
    EXPECT_EQ(record.userId, "42");
    EXPECT_EQ(record.userName, "Ravi");
    EXPECT_EQ(record.mobileNo, "9876543210");
    EXPECT_TRUE(record.isKycApproved);
    EXPECT_EQ(record.imageUrl, "https://cdn.ludo.test/42.png");
    EXPECT_EQ(record.coins, "12.5");
    EXPECT_EQ(record.totalWin, 3);

    // An empty answer on a filled record keeps the id but resets picture and wallet, so reading a
    // partial answer is not harmless to those fields.
    AccountResult::ReadAccount(json::object(), record);
    EXPECT_EQ(record.userId, "42");
    EXPECT_EQ(record.imageUrl, "000");
    EXPECT_EQ(record.mainWallet, "000");
}

// The counters from the wire text, so that each number keeps the kind the parser gives it.
TEST(AccountResult, WinCountersAreWholeNumbersAndZeroBeyondAnInt) {
    struct Case {
        const char* result;
        int totalWin;
        int totalLoss;
    };
    // Fractions are cut toward zero, so 7.9 gives 7 and -2.5 gives -2. The exact int limits pass
    // and one step beyond gives 0. The text 9223377580 would become 633442988 if merely narrowed
    // to 32 bits, so the range has to be checked before the conversion.
    const Case cases[] = {
        {R"({"totalWin":12,"totalLoss":"4"})", 12, 4},
        {R"({"totalWin":7.9,"totalLoss":"-2.5"})", 7, -2},
        {R"({"totalWin":2147483647,"totalLoss":-2147483648})", 2147483647, -2147483647 - 1},
        {R"({"totalWin":2147483648,"totalLoss":"-2147483649"})", 0, 0},
        {R"({"totalWin":1e308,"totalLoss":"-1e308"})", 0, 0},
        {R"({"totalWin":18446744077095516160,"totalLoss":"9223377580"})", 0, 0},
        {R"({"totalWin":"nan","totalLoss":"inf"})", 0, 0},
        {R"({})", 0, 0},
    };
    for (const Case& c : cases) {
        app::PlayerPersonalDetails record;
        // Starting from 99 shows that the zeros are really written and not just left over from a
        // new record.
        record.totalWin = 99;
        record.totalLoss = 99;
        AccountResult::ReadWinCounters(json::parse(c.result), record);
        EXPECT_EQ(record.totalWin, c.totalWin) << c.result;
        EXPECT_EQ(record.totalLoss, c.totalLoss) << c.result;
    }
}

// When neither member is there the reason is an empty text, not an error.
TEST(AccountResult, ReasonPrefersTheResponseMember) {
    EXPECT_EQ(
        AccountResult::Reason(json{{"response", "Mobile already exist"}, {"message", "other"}}),
        "Mobile already exist");
    EXPECT_EQ(AccountResult::Reason(json{{"message", "the response was bad"}}),
              "the response was bad");
    EXPECT_EQ(AccountResult::Reason(json::object()), "");
}

TEST(AccountResult, LastSpinDatesStandInForNeverAndLoseTheirFraction) {
    // 2019-05-13T14:45:26 and 2024-03-01T10:20:30, as milliseconds since the epoch.
    constexpr long long kLongAgo = 1557758726000;
    constexpr long long kMarch = 1709288430000;
    // Blank and all-zero dates give the fixed old date, whereas a text that is no date gives no
    // value. A blank or a "T" may separate date and time, and a time without a zone counts as UTC:
    // 10:20:30 on that day is 1709288430 seconds, and the .987 is dropped.
    EXPECT_EQ(AccountResult::LastSpinMilliseconds(""), kLongAgo);
    EXPECT_EQ(AccountResult::LastSpinMilliseconds("0000-00-00 00:00:00"), kLongAgo);
    EXPECT_EQ(AccountResult::LastSpinMilliseconds("2024-03-01 10:20:30.987Z"), kMarch);
    EXPECT_EQ(AccountResult::LastSpinMilliseconds("2024-03-01T10:20:30"), kMarch);
    EXPECT_EQ(AccountResult::LastSpinMilliseconds("yesterday"), std::nullopt);
}

// Without the member, spintimeset stays false. With it, the last date is taken from the answer and
// a later current date is set as well.
TEST(AccountResult, ALastSpinDateSetsBothDatesOfTheController) {
    log::setLevel(log::Level::Off);
    platform::MainLoop loop;
    platform::Scene scene;
    platform::MemoryKeyValueStore store;
    app::GlobalGameManager controller(scene, store);
    AccountResult::ReadLastSpinDate(json::object(), controller);
    EXPECT_FALSE(controller.spintimeset);
    AccountResult::ReadLastSpinDate(json{{"lastSpinDate", "2024-03-01 10:20:30"}}, controller);
    EXPECT_TRUE(controller.spintimeset);
    EXPECT_EQ(controller.lastSpinDatatime, 1709288430000);
    // Stops the test here when there is no value, because the next line dereferences it.
    ASSERT_TRUE(controller.currentSpinDatatime);
    EXPECT_GT(*controller.currentSpinDatatime, 1709288430000);
}

// The amount is added to each text separately: 50.5 + 25 gives "75.5", and "000" counts as zero
// and gives "25". Coins are not recomputed from the wallets, which would give 25 here.
TEST(AccountResult, AReferralCreditRaisesCoinsAndDeposits) {
    app::PlayerPersonalDetails record;
    record.coins = "50.5";
    record.mainWallet = "000";
    AccountResult::AddToBalance(record, 25);
    EXPECT_EQ(record.coins, "75.5");
    EXPECT_EQ(record.mainWallet, "25");
}

}  // namespace
}  // namespace ludo::account
