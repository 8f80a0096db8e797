/*
 * Exercises the helpers of Utility_my, mostly through tables of inputs and expected results:
 * checks of typed-in texts, the email rule, order ids, two-decimal numbers, dates with times, and
 * the copying of a picture. Each table has a struct for its rows, a fixture without state and one
 * test body that runs once per row, so a new case is normally just a new row. Order ids draw on a
 * random generator; most tests pass in a seeded one so that a failure can be repeated.
 */
#include "api/utility_my.h"

#include <gtest/gtest.h>

#include <functional>

namespace ludo::api {
namespace {

using Check = std::function<bool(std::string_view)>;

// The checker travels inside the row, so one test body serves all of them. The check text plays no
// part in the comparison and only names the row in a failure message.
struct CheckCase {
    const char* check;
    Check function;
    std::string text;
    bool valid;
};

class InputChecks : public ::testing::TestWithParam<CheckCase> {};

TEST_P(InputChecks, AcceptExactlyTheDocumentedTexts) {
    EXPECT_EQ(GetParam().function(GetParam().text), GetParam().valid)
        << GetParam().check << " \"" << GetParam().text << "\"";
}

// Wrapping every checker in Check gives the rows one function type, even if a checker's own
// parameter is merely convertible from std::string_view.
const Check mobile = Utility_my::IsValidMobileNo;
// The row with two accented letters is four bytes long but only two characters, and it must fail
// although "abc" passes with three bytes. Byte length alone therefore can't decide.
const Check password = Utility_my::IsValidPassword;
const Check userName = Utility_my::IsValidUserName;
const Check aadhaar = Utility_my::IsValidAdharNo;
// "ABCDE1234F" and "ABCD1234FG" both have six letters and four digits, yet only the first passes,
// so the grouping matters and not just the counts. "1234ABCDE5" passes too, which shows that the
// digits may come before the letters.
const Check pan = Utility_my::IsValidPanNo;
const Check account = Utility_my::IsValidAccountNo;
const Check holder = Utility_my::IsValidAccountHolderName;
// The rows fix both ends of the length range: 6 and 11 characters pass, 5 and 12 fail.
const Check ifsc = Utility_my::IsValidIFSC;
const Check bank = Utility_my::IsValidBannkName;
const Check address = Utility_my::IsValidbankAddress;
const Check aadhaarName = Utility_my::IsValidAadhaarName;

// Rows sit on both sides of a limit where there is one: a mobile number of 10 digits passes while
// 9 and 11 fail, and a leading "+" does not count as a digit. An account number needs 6 digits,
// and 19 are still accepted. For the address, 5 characters pass and 4 do not.
INSTANTIATE_TEST_SUITE_P(
    Table, InputChecks,
    ::testing::Values(
        CheckCase{"mobile", mobile, "9876543210", true},
        CheckCase{"mobile", mobile, "987654321", false},
        CheckCase{"mobile", mobile, "98765432100", false},
        CheckCase{"mobile", mobile, "98765 3210", false},
        CheckCase{"mobile", mobile, "+987654321", false}, CheckCase{"mobile", mobile, "", false},
        CheckCase{"password", password, "abc", true}, CheckCase{"password", password, "ab", false},
        CheckCase{"password", password, "\xC3\xA9\xC3\xA9", false},
        CheckCase{"userName", userName, "R", true}, CheckCase{"userName", userName, "", false},
        CheckCase{"aadhaar", aadhaar, "123456789012", true},
        CheckCase{"aadhaar", aadhaar, "12345678901", false},
        CheckCase{"aadhaar", aadhaar, "12345678901a", false},
        CheckCase{"pan", pan, "ABCDE1234F", true}, CheckCase{"pan", pan, "abcde1234f", true},
        CheckCase{"pan", pan, "ABCD1234FG", false}, CheckCase{"pan", pan, "ABCDE123FG", false},
        CheckCase{"pan", pan, "ABCDE1234", false}, CheckCase{"pan", pan, "1234ABCDE5", true},
        CheckCase{"account", account, "123456", true},
        CheckCase{"account", account, "12345", false},
        CheckCase{"account", account, "1234567890123456789", true},
        CheckCase{"account", account, "123-456", false},
        CheckCase{"holder", holder, "Ravi K", true}, CheckCase{"holder", holder, "Ravi ", false},
        CheckCase{"ifsc", ifsc, "SBIN00", true}, CheckCase{"ifsc", ifsc, "SBIN0001234", true},
        CheckCase{"ifsc", ifsc, "SBIN0", false}, CheckCase{"ifsc", ifsc, "SBIN00012345", false},
        CheckCase{"bank", bank, "SBI", true}, CheckCase{"bank", bank, "", false},
        CheckCase{"address", address, "Delhi", true}, CheckCase{"address", address, "Pune", false},
        CheckCase{"aadhaarName", aadhaarName, "Sunita", true},
        CheckCase{"aadhaarName", aadhaarName, "Asha", false}));

struct EmailCase {
    std::string text;
    bool valid;
};

class EmailRule : public ::testing::TestWithParam<EmailCase> {};

TEST_P(EmailRule, FollowsEachStepOfTheRule) {
    EXPECT_EQ(Utility_my::IsValidEmailId(GetParam().text), GetParam().valid) << GetParam().text;
}

// The failing rows stay close to a valid address, so that a failure points to one step of the
// rule. "ma.in" has a dot but is too short, while "mailin" is one character longer and fails for
// want of a dot.
INSTANTIATE_TEST_SUITE_P(
    Table, EmailRule,
    ::testing::Values(EmailCase{"ravi@mail.in", true}, EmailCase{"r.k_9@mail.co.in", true},
                      EmailCase{"ravimail.in", false},       // no "@"
                      EmailCase{"ravi@@mail.in", false},     // three parts
                      EmailCase{"a@b@mail.in", false},       // three parts
                      EmailCase{"@mail.in", false},          // empty first part
                      EmailCase{"9ravi@mail.in", false},     // starts with a digit
                      EmailCase{"ravi@ma.in", false},        // domain of 5 characters
                      EmailCase{"ravi@mailin", false},       // no "." in the domain
                      EmailCase{"ravi@mail.in ", false},     // blank
                      EmailCase{"ra-vi@mail.in", false},     // "-"
                      EmailCase{"ravi..k@mail.in", false},   // ".."
                      EmailCase{"ravi.@mail.in", false},     // ".@"
                      EmailCase{"ravi@.mail.in", false},     // "@."
                      EmailCase{"ravi._.k@mail.in", false},  // "._."
                      EmailCase{"ravi@mail.in.", false},     // ends with "."
                      EmailCase{"", false}));

// Expected shape of one id: kept, then the digits, then the letters. With spare = charLimit minus
// the length of prefix and user id, "A7" leaves 14 - 2 = 12, filled by 2 digits and 10 letters. A
// spare of 1 or 2 gives letters only.
struct OrderIdCase {
    std::string userId;
    int charLimit;
    std::string kept;  // the part before the random tail
    int digits;
    int letters;
};

class OrderIds : public ::testing::TestWithParam<OrderIdCase> {};

// The fixed seed makes a failure repeatable, and twenty rounds on the same generator try different
// tails. The size is asserted first because the loops below index into the id by the expected
// counts.
TEST_P(OrderIds, HaveTheDocumentedShape) {
    std::mt19937 random(7);
    const auto& c = GetParam();
    for (int round = 0; round < 20; ++round) {
        const std::string id = Utility_my::GetOrderId("A", c.charLimit, c.userId, random);
        ASSERT_EQ(id.size(), c.kept.size() + c.digits + c.letters) << id;
        EXPECT_EQ(id.substr(0, c.kept.size()), c.kept);
        // The cast is needed because std::isdigit is undefined for negative char values.
        for (int i = 0; i < c.digits; ++i)
            EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(id[c.kept.size() + i]))) << id;
        for (std::size_t i = c.kept.size() + c.digits; i < id.size(); ++i)
            EXPECT_TRUE(id[i] >= 'a' && id[i] <= 'z') << id;
    }
}

// At spare -2 the text is cut: "A123456789012345" has 16 characters, and of its last seven,
// "9012345", the first six are kept. With 2 digits and 6 letters the id is again 14 long. At spare
// -1 nothing is cut and the id stays at 15, one over the limit. "A12345" with limit 0 has fewer
// than seven characters to cut from and is left whole.
INSTANTIATE_TEST_SUITE_P(
    Table, OrderIds,
    ::testing::Values(
        OrderIdCase{"7", 14, "A7", 2, 10},                     // spare 12
        OrderIdCase{"12345678901", 14, "A12345678901", 0, 2},  // spare 2: letters only
        OrderIdCase{"1234567890", 14, "A1234567890", 2, 1},    // spare 3
        OrderIdCase{"123456789012", 14, "A123456789012", 0, 1},
        OrderIdCase{"1234567890123", 14, "A1234567890123", 0, 0},    // spare 0
        OrderIdCase{"12345678901234", 14, "A12345678901234", 0, 0},  // spare -1 stays long
        OrderIdCase{"123456789012345", 14, "901234", 2, 6},          // spare -2: the tail
        OrderIdCase{"12345678901234567890", 14, "456789", 2, 6},
        OrderIdCase{"12345", 0, "A12345", 0, 0},  // shorter than seven
        OrderIdCase{"", 14, "A", 2, 11}));

// Both calls share one generator, which moves on between them, so the same user gets two different
// ids. The last call passes no generator; its tail can't be predicted, so only the length is
// checked.
TEST(OrderIds, UseRandomTails) {
    std::mt19937 random(1);
    EXPECT_NE(Utility_my::GetOrderId("B", 14, "42", random),
              Utility_my::GetOrderId("B", 14, "42", random));
    EXPECT_EQ(Utility_my::GetOrderId("B", 14, "42").size(), 14u);
}

struct FloatCase {
    float value;
    const char* text;
};

class TwoDecimals : public ::testing::TestWithParam<FloatCase> {};

TEST_P(TwoDecimals, RoundHalvesAwayFromZero) {
    EXPECT_EQ(Utility_my::ParseFloatIntoString(GetParam().value), GetParam().text);
}

// 0.125f is exact in binary and so a true half: it must give 0.13, where rounding to even would
// give 0.12. 1.005f is stored slightly below its decimal text and goes down. A negative value that
// rounds to zero loses its sign, and a large one is still written in full, without an exponent.
INSTANTIATE_TEST_SUITE_P(Table, TwoDecimals,
                         ::testing::Values(FloatCase{0, "0.00"}, FloatCase{18, "18.00"},
                                           FloatCase{2.5f, "2.50"}, FloatCase{0.125f, "0.13"},
                                           FloatCase{0.375f, "0.38"},
                                           FloatCase{1.005f, "1.00"},  // 1.00499999…
                                           FloatCase{0.995f, "1.00"},  // 0.99500000…
                                           FloatCase{99.999f, "100.00"},
                                           FloatCase{1234.567f, "1234.57"},
                                           FloatCase{-0.125f, "-0.13"}, FloatCase{-0.001f, "0.00"},
                                           FloatCase{16777216.0f, "16777216.00"}));

using namespace std::chrono;

struct DateCase {
    std::string date;
    std::string time;
    std::optional<DateTime> expected;
};

// Builds an expected value by adding the parts to the start of the day, with no time zone
// involved. Nothing here checks that the date exists or that the hour is below 24, so callers must
// pass real ones.
DateTime at(int y, unsigned m, unsigned d, int hh = 0, int mm = 0, int ss = 0, int ms = 0) {
    return DateTime(sys_days(year(y) / month(m) / day(d))) + hours(hh) + minutes(mm) + seconds(ss) +
           milliseconds(ms);
}

class TimeParsing : public ::testing::TestWithParam<DateCase> {};

TEST_P(TimeParsing, AddsTheClockTimeToTheDate) {
    EXPECT_EQ(Utility_my::ParseTime(GetParam().date, GetParam().time), GetParam().expected)
        << GetParam().date << " + " << GetParam().time;
}

// The date decides whether there is a result at all; the time can only add to it. "18:30", an
// empty text and "a:b:c" leave midnight of that day, while a bad date gives nullopt even with a
// good time. "03/09/2024" is read month first, as 9 March.
INSTANTIATE_TEST_SUITE_P(
    Table, TimeParsing,
    ::testing::Values(DateCase{"2024-03-09", "18:30:15", at(2024, 3, 9, 18, 30, 15)},
                      DateCase{"2024-03-09T00:00:00.000Z", "07:05:00", at(2024, 3, 9, 7, 5)},
                      DateCase{"03/09/2024", "23:59:59", at(2024, 3, 9, 23, 59, 59)},
                      DateCase{"2024-03-09", "18:30", at(2024, 3, 9)},  // two parts: the date alone
                      DateCase{"2024-03-09", "", at(2024, 3, 9)},
                      DateCase{"2024-03-09", "a:b:c", at(2024, 3, 9)},
                      DateCase{"2024-02-30", "10:00:00", std::nullopt},  // no such day
                      DateCase{"not a date", "10:00:00", std::nullopt}));

TEST(DateParsing, ReadsTheServersFormsAndZones) {
    EXPECT_EQ(Utility_my::ParseDate("2019-05-13T14:45:26.074Z"), at(2019, 5, 13, 14, 45, 26, 74));
    EXPECT_EQ(Utility_my::ParseDate("2019-05-13 14:45:26"), at(2019, 5, 13, 14, 45, 26));
    // An offset is taken off to reach UTC: 20:15 at +05:30 is 14:45.
    EXPECT_EQ(Utility_my::ParseDate("2019-05-13T20:15:00+05:30"), at(2019, 5, 13, 14, 45));
    EXPECT_EQ(Utility_my::ParseDate("2019-05-13T14:45"), at(2019, 5, 13, 14, 45));
    // A good beginning is not enough, since the whole text must fit a form: a "T" with no time
    // after it, an hour of 25, a month of 13, text after the "Z" and a wrong separator all give
    // nullopt.
    for (const char* bad : {"", "2019-05-13T", "2019-05-13T25:00:00", "2019-13-01",
                            "2019-05-13T14:45:26Zx", "2019-05-13X14:45", "0000-00-00 00:00:00"}) {
        EXPECT_EQ(Utility_my::ParseDate(bad), std::nullopt) << bad;
    }
}

TEST(DuplicateTexture, CopiesEveryPixel) {
    // The two pixels differ, so a copy that swapped or repeated them would fail.
    platform::Picture picture{2, 1, {0xF800, 0x001F}, "user"};
    const platform::Picture copy = Utility_my::DuplicateTexture(picture);
    EXPECT_EQ(copy.width, 2);
    EXPECT_EQ(copy.height, 1);
    EXPECT_EQ(copy.pixels, picture.pixels);
}

}  // namespace
}  // namespace ludo::api
