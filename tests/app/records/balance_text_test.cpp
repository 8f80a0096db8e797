/*
 * Checks that addBalanceTexts adds two balances given as text and returns the sum as text, or
 * nothing when a text is no plain decimal number or the sum leaves the float range. One table
 * pairs sums with their expected text, another lists refused texts, and a last test probes the
 * upper limit.
 */
#include "app/records/balance_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace ludo::app {
namespace {

struct SumCase {
    const char* first;
    const char* second;
    std::optional<std::string> sum;
};

TEST(BalanceText, Sums) {
    const std::vector<SumCase> cases = {
        {"000", "50", "50"},
        {"000", "000", "0"},
        {"12.5", "0.25", "12.75"},
        // 0.1f + 0.2f rounds to the float nearest 0.3, whose shortest text is "0.3".
        {"0.1", "0.2", "0.3"},
        // Beyond 2^24 a float cannot hold every integer.
        {"16777216", "1", "16777216"},
        // Large balances stay in plain digits, never "1e+06".
        {"1000000", "0", "1000000"},
        {"-5", "5", "0"},
        {"-0", "-0", "0"},
        {"+7", "3", "10"},
        {".5", "0.5", "1"},
        {"100.", "1", "101"},
    };
    for (const SumCase& sumCase : cases) {
        SCOPED_TRACE(testing::Message() << sumCase.first << " + " << sumCase.second);
        EXPECT_EQ(addBalanceTexts(sumCase.first, sumCase.second), sumCase.sum);
    }
}

TEST(BalanceText, TextsThatAreNotBalancesGiveNothing) {
    // The fifty nines are all digits, yet about 1e50 lies beyond the float range, so the right
    // form alone is not enough.
    const std::vector<std::string> texts = {"",      "abc", "1e3",  "inf",   "nan",
                                            "1.2.3", " 5",  "5 ",   "--5",   "+-5",
                                            "-",     ".",   "0x10", "1,000", std::string(50, '9')};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        // Each text is tried on both sides, since either argument can be the bad one.
        EXPECT_EQ(addBalanceTexts(text, "1"), std::nullopt);
        EXPECT_EQ(addBalanceTexts("1", text), std::nullopt);
    }
}

TEST(BalanceText, ASumBeyondTheFloatRangeGivesNothing) {
    // 3.4e38 is just under the largest float, about 3.4028e38; doubled to 6.8e38 it overflows.
    const std::string nearMax = "340000000000000000000000000000000000000";
    EXPECT_TRUE(addBalanceTexts(nearMax, "0").has_value());
    EXPECT_EQ(addBalanceTexts(nearMax, nearMax), std::nullopt);
}

}  // namespace
}  // namespace ludo::app
