/*
 * Checks that JSON is written as pure ASCII, both when a value is serialised and when a finished
 * text is escaped afterwards. A table covers single strings, including malformed UTF-8, and the
 * later tests cover whole objects and the request records, whose member order and null members are
 * part of the expected text.
 */
#include "api/ascii_json.h"

#include <gtest/gtest.h>

#include "api/records/login_data.h"
#include "api/records/registration_data.h"
#include "api/records/withdraw.h"

namespace ludo::api {
namespace {

struct EscapeCase {
    const char* what;
    // A std::string rather than a C string, because one case contains a NUL byte.
    std::string text;
    std::string json;
};

class AsciiJsonStrings : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(AsciiJsonStrings, WriteEveryNonAsciiCharacterAsAnEscape) {
    EXPECT_EQ(AsciiJson::dump(nlohmann::ordered_json(GetParam().text)), GetParam().json);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AsciiJsonStrings,
    ::testing::Values(EscapeCase{"plain", "Ravi_01 @.", "\"Ravi_01 @.\""},
                      EscapeCase{"quote and backslash", "a\"b\\c/", "\"a\\\"b\\\\c/\""},
                      EscapeCase{"latin", "caf\xC3\xA9", "\"caf\\u00e9\""},
                      EscapeCase{"devanagari", "\xE0\xA4\xB0\xE0\xA4\xB5\xE0\xA4\xBF",
                                 "\"\\u0930\\u0935\\u093f\""},
                      EscapeCase{"above ffff", "\xF0\x9F\x98\x80", "\"\\ud83d\\ude00\""},
                      EscapeCase{"controls", std::string("\n\t\x01\x7F", 4),
                                 "\"\\u000a\\u0009\\u0001\\u007f\""},
                      EscapeCase{"nul", std::string("a\0b", 3), "\"a\\u0000b\""},
                      EscapeCase{"broken utf8", "a\xC3(\xFF", "\"a\\ufffd(\\ufffd\""},
                      EscapeCase{"overlong", "\xC0\xAF", "\"\\ufffd\\ufffd\""},
                      EscapeCase{"surrogate coded", "\xED\xA0\x80", "\"\\ufffd\\ufffd\\ufffd\""}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "above ffff"
        // becomes "above_ffff".
        std::string name = info.param.what;
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        }
        return name;
    });

TEST(AsciiJson, KeepsMemberOrderAndWritesCompactly) {
    // ordered_json keeps insertion order, so z stays ahead of a. Keys are escaped just like
    // values.
    nlohmann::ordered_json value = {
        {"z", 1}, {"a", nullptr}, {"m", {true, 2.5, "\xC3\xA9"}}, {"k\xC3\xA9", {{"b", false}}}};
    EXPECT_EQ(AsciiJson::dump(value),
              R"({"z":1,"a":null,"m":[true,2.5,"\u00e9"],"k\u00e9":{"b":false}})");
}

TEST(AsciiJson, EscapesNonAsciiInsideAFinishedText) {
    EXPECT_EQ(AsciiJson::escapeNonAscii("{\"name\":\"Jos\xC3\xA9 \xF0\x9F\x98\x80\"}\n"),
              "{\"name\":\"Jos\\u00e9 \\ud83d\\ude00\"}\n");
    // The raw string holds a backslash and an n; this existing escape must pass through without
    // being doubled. The real line break in the text above is kept as well.
    EXPECT_EQ(AsciiJson::escapeNonAscii(R"({"a":"\n"})"), R"({"a":"\n"})");
}

TEST(RequestRecords, KeepTheirMemberOrderAndSendUnsetMembersAsNull) {
    LoginData login;
    login.email = "9876543210";
    login.password = "p\xC3\xA4ss";
    // deviceId is left unset on purpose and must appear as null instead of being omitted.
    login.LoginType = "0";
    EXPECT_EQ(AsciiJson::dump(login.toJson()),
              R"({"email":"9876543210","password":"p\u00e4ss","LoginType":"0","deviceId":null})");

    Withdraw withdraw{"7", "100", "bank", "9876543210", "B7ab12cdefghij"};
    EXPECT_EQ(
        AsciiJson::dump(withdraw.toJson()),
        R"({"userId":"7","withdrawAmount":"100","paymentType":"bank","userMobileNo":"9876543210","orderId":"B7ab12cdefghij"})");

    // Collects only the names, so a default record is enough to check the order.
    const auto keys = [](const nlohmann::ordered_json& json) {
        std::vector<std::string> names;
        for (const auto& item : json.items()) names.push_back(item.key());
        return names;
    };
    EXPECT_EQ(
        keys(RegistrationData{}.toJson()),
        (std::vector<std::string>{"name", "mobile", "referalCode", "deviceId", "deviceName",
                                  "deviceOs", "deviceRam", "deviceModel", "deviceProcessor"}));
}

}  // namespace
}  // namespace ludo::api
