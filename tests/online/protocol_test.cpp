/*
 * Pins down the wire format between client and server: the XORed dice text, the base64 under it,
 * the readers of incoming JSON and the records sent out. Readers are fed event arguments as a JSON
 * array and answer with an empty optional when a value is missing, of the wrong kind or out of
 * range, so most cases pair accepted values with near misses. The player tests share one helper
 * that builds a valid entry, which each test then bends. Outgoing records are compared as dumped
 * text, since key order counts. The tests keep no state between them.
 */
#include <gtest/gtest.h>

#include "online/base64.h"
#include "online/incoming_payloads.h"
#include "online/outgoing_requests.h"

namespace ludo::online {
namespace {

// The faces are joined as the text "6,1" and each character is XORed with the key, which starts
// over when it runs out: the third character meets '1' again. That gives the bytes 7, 30 and 0, so
// a zero byte has to survive the encoding too.
TEST(Protocol, DvForUserTwelveAndFacesSixOneIsThreeXoredBytes) {
    // '6' ^ '1', ',' ^ '2', '1' ^ '1'
    const std::vector<unsigned char> bytes = {'6' ^ '1', ',' ^ '2', '1' ^ '1'};
    const std::string dv = base64Encode(bytes);
    EXPECT_EQ(XorEncrypt({6, 1}, "12"), dv);
    EXPECT_EQ(XorDecrypt(dv, "12"), (std::vector<int>{6, 1}));
    // Nine characters of text against a seven-character key, so the wrap falls in the middle of
    // the list.
    EXPECT_EQ(XorDecrypt(XorEncrypt({3, 6, 6, 2, 5}, "user-77"), "user-77"),
              (std::vector<int>{3, 6, 6, 2, 5}));
}

TEST(Protocol, BadDvGivesNothing) {
    EXPECT_FALSE(XorDecrypt("not base64!", "12").has_value());
    // Valid base64 whose bytes decrypt to "PP" ('a' ^ '1' and 'b' ^ '2' are both 'P'), which is no
    // number.
    EXPECT_FALSE(XorDecrypt(base64Encode({'a', 'b'}), "12").has_value());
    // An empty key has no character to XOR with, so it must be refused before any index is taken
    // modulo its length.
    EXPECT_FALSE(XorDecrypt(XorEncrypt({1}, "9"), "").has_value());
}

TEST(Protocol, Base64RoundTripsEveryLength) {
    std::vector<unsigned char> bytes;
    // The check comes before the push, so lengths 0 to 9 are covered, and with them each remainder
    // modulo 3 and each form of padding.
    for (int n = 0; n < 10; ++n) {
        EXPECT_EQ(base64Decode(base64Encode(bytes)), bytes);
        // From n = 7 the product passes 255 and wraps (259 becomes 3), hence the cast.
        bytes.push_back(static_cast<unsigned char>(n * 37));
    }
    EXPECT_EQ(base64Encode({'M', 'a'}), "TWE=");
    // Padding may only end the text; here a character follows it.
    EXPECT_FALSE(base64Decode("TW=E").has_value());
}

TEST(Protocol, FlagsCountOnlyAsTheIntegerOne) {
    struct Case {
        nlohmann::json value;
        bool set;
    };
    // The JSON kind matters as well as the value: nlohmann holds 1.0 equal to 1, so a plain
    // comparison would let the float through.
    const Case cases[] = {{1, true},  {true, false}, {"1", false},
                          {2, false}, {1.0, false},  {nullptr, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(readFlag(nlohmann::json{{"isturn", c.value}}, "isturn"), c.set) << c.value.dump();
    }
    EXPECT_FALSE(readFlag(nlohmann::json::object(), "isturn"));
}

TEST(Protocol, NumbersAreReadFromTheirText) {
    struct Case {
        nlohmann::json value;
        std::optional<long long> number;
    };
    // A fraction is refused, not cut off: 4.0 gives 4, but 5.5 gives nothing. Trailing characters
    // spoil the whole text.
    const Case cases[] = {{5, 5},
                          {"5", 5},
                          {"-3", -3},
                          {4.0, 4},
                          {5.5, std::nullopt},
                          {"5a", std::nullopt},
                          {"", std::nullopt},
                          {true, std::nullopt}};
    for (const auto& c : cases) {
        EXPECT_EQ(readNumber(nlohmann::json{{"n", c.value}}, "n"), c.number) << c.value.dump();
    }
}

// Numbers as a hostile server writes them, read from the wire text so that each keeps
// the JSON kind the parser gives it (float, unsigned, signed).
TEST(Protocol, NumbersBeyondRangeGiveNothing) {
    struct Case {
        const char* arguments;
        std::optional<long long> number;
    };
    // The limits are those of a signed 64-bit integer. 9.223372036854775807e18 has no exact double
    // and rounds up to 2^63, one too many, while -2^63 is exact and still fits.
    const Case cases[] = {
        {"[1e308]", std::nullopt},
        {"[-1e308]", std::nullopt},
        {"[18446744077095516160]", std::nullopt},
        {"[18446744073709551615]", std::nullopt},
        {"[9223372036854775808]", std::nullopt},
        {"[9.223372036854775807e18]", std::nullopt},
        {"[\"9223372036854775808\"]", std::nullopt},
        {"[9223372036854775807]", 9223372036854775807LL},
        {"[-9223372036854775808]", -9223372036854775807LL - 1},
        {"[-9.223372036854775808e18]", -9223372036854775807LL - 1},
        {"[1e3]", 1000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readFirstNumber(nlohmann::json::parse(c.arguments)), c.number) << c.arguments;
    }
}

// The turn timer turns a countdown into whole seconds, so one beyond a day (or not a
// number at all) is refused in either form.
TEST(Protocol, CountdownsBeyondADayGiveNothing) {
    struct Case {
        const char* arguments;
        std::optional<double> seconds;
    };
    // The bound of 86400 is inclusive and holds for both signs. "nan" needs a check of its own
    // kind, because it compares false with any limit.
    const Case cases[] = {
        {"[15]", 15},
        {"[\"7.5\"]", 7.5},
        {"[-3]", -3},
        {"[86400]", 86400},
        {"[\"-86400\"]", -86400},
        {"[86400.5]", std::nullopt},
        {"[3e9]", std::nullopt},
        {"[\"3e9\"]", std::nullopt},
        {"[1e308]", std::nullopt},
        {"[-1e308]", std::nullopt},
        {"[18446744077095516160]", std::nullopt},
        {"[\"inf\"]", std::nullopt},
        {"[\"nan\"]", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto countdown = readCountdown(nlohmann::json::parse(c.arguments));
        // Must be fatal: the next line dereferences the expected value whenever a countdown was
        // read.
        ASSERT_EQ(countdown.has_value(), c.seconds.has_value()) << c.arguments;
        if (countdown) EXPECT_EQ(countdown->seconds, *c.seconds) << c.arguments;
    }
}

// Builds one valid entry. The lives and the token position are text on purpose, so that reading
// them also goes through the text-to-number path.
nlohmann::json player(std::string id, nlohmann::json isturn, int isWin = 0) {
    return {{"userId", id},
            {"userName", "P" + id},
            {"totalLifes", "3"},
            {"isturn", isturn},
            {"isWin", isWin},
            {"isStart", 1},
            {"tableId", "T1"},
            {"status", "Active"},
            {"fourToken", {{{"tokenIndex", 0}, {"position", "5"}}}}};
}

TEST(Protocol, PlayerArrayNamesTurnHolderWinnerAndStart) {
    // The outer array is the event's argument list, the inner one its first argument, the players.
    // Players 1 and 2 carry true and "1", which are not flags; 3 and 4 both carry the integer 1,
    // and the first of them holds the turn.
    const nlohmann::json arguments = nlohmann::json::array({nlohmann::json::array(
        {player("1", true), player("2", "1"), player("3", 1, 1), player("4", 1)})});
    auto players = readPlayerObjects(arguments);
    ASSERT_TRUE(players.has_value());
    ASSERT_EQ(players->size(), 4u);
    ASSERT_NE(turnHolder(*players), nullptr);
    EXPECT_EQ(turnHolder(*players)->userId, "3");
    EXPECT_EQ(winnerId(*players), "3");
    EXPECT_TRUE(matchStarts(*players));
    EXPECT_EQ((*players)[0].totalLifes, 3);
    EXPECT_EQ((*players)[0].fourToken[0].position, 5);
    EXPECT_TRUE((*players)[0].isActive());
}

TEST(Protocol, PlayerArrayWithAMissingKeyHasNoEffect) {
    // One missing key refuses the whole array, so callers never see a half-filled player.
    nlohmann::json broken = player("1", 1);
    broken.erase("fourToken");
    EXPECT_FALSE(
        readPlayerObjects(nlohmann::json::array({nlohmann::json::array({broken})})).has_value());
    EXPECT_FALSE(readPlayerObjects(nlohmann::json::array({"text"})).has_value());
    EXPECT_FALSE(readPlayerObjects(nlohmann::json::array()).has_value());
}

// Token numbers have a tighter limit than readNumber: 2147483648 fits 64 bits but not an int, and
// narrowing it would give a wrong position. The two extremes of int are still accepted.
TEST(Protocol, PlayerArrayWithATokenNumberBeyondIntHasNoEffect) {
    for (const char* token :
         {R"({"tokenIndex":0,"position":18446744077095516160})",
          R"({"tokenIndex":0,"position":2147483648})",
          R"({"tokenIndex":"-2147483649","position":1})", R"({"tokenIndex":0,"position":1e308})"}) {
        nlohmann::json entry = player("1", 1);
        entry["fourToken"] = nlohmann::json::array({nlohmann::json::parse(token)});
        EXPECT_FALSE(
            readPlayerObjects(nlohmann::json::array({nlohmann::json::array({entry})})).has_value())
            << token;
    }
    nlohmann::json widest = player("1", 1);
    widest["fourToken"] =
        nlohmann::json::parse(R"([{"tokenIndex":-2147483648,"position":2147483647}])");
    const auto players =
        readPlayerObjects(nlohmann::json::array({nlohmann::json::array({widest})}));
    ASSERT_TRUE(players.has_value());
    EXPECT_EQ((*players)[0].fourToken[0].tokenIndex, -2147483648);
    EXPECT_EQ((*players)[0].fourToken[0].position, 2147483647);
}

TEST(Protocol, DiceListWithAFaceBeyondIntGivesNothing) {
    const std::string beyond = "3,2147483648";
    const std::vector<unsigned char> bytes(beyond.begin(), beyond.end());
    std::vector<unsigned char> xored;
    // Encrypted by hand, since a face of 2147483648 cannot be passed as an int. The key has one
    // character, so the same byte is used throughout.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        xored.push_back(bytes[i] ^ static_cast<unsigned char>('7'));
    EXPECT_FALSE(XorDecrypt(base64Encode(xored), "7").has_value());
    // Decryption checks only that a face fits an int; the range of a die is checked by the result
    // readers.
    EXPECT_EQ(XorDecrypt(XorEncrypt({3, 2147483647}, "7"), "7"), (std::vector<int>{3, 2147483647}));
}

TEST(Protocol, DiceAndMoveResultsOutsideOneToSixAreIgnored) {
    // Both edges and their outside neighbours. The two events name the face differently,
    // diceNumber and diceNum.
    for (int face : {0, 1, 6, 7}) {
        const bool valid = face >= 1 && face <= 6;
        EXPECT_EQ(readDiceResult(nlohmann::json::array({{{"userId", "7"}, {"diceNumber", face}}}))
                      .has_value(),
                  valid);
        EXPECT_EQ(
            readTokenMoveResult(
                nlohmann::json::array({{{"userId", "7"}, {"tokenIndex", 1}, {"diceNum", face}}}))
                .has_value(),
            valid);
    }
    // The face is valid here; the missing userId alone refuses the result.
    EXPECT_FALSE(readDiceResult(nlohmann::json::array({{{"diceNumber", 3}}})).has_value());
}

TEST(Protocol, RequestRecordsKeepTheirKeyOrder) {
    SendMessageData message{"12", "12", "m", "Hi", "T1", "12"};
    EXPECT_EQ(
        message.toJson().dump(),
        R"({"from":"12","to":"12","title":"m","desc":"Hi","tableId":"T1","userId":"12","playerType":"Real"})");
    // Fields left unset still appear with their defaults, such as an empty roomId and "No" for
    // isFree. The order comes from toJson, not from the assignments.
    PrivateRoomJoinRequest join;
    join.userId = "12";
    join.players = "4";
    join.color = colorText(app::BoardColors::RED);
    join.gameMode = gameModeText(true);
    join.tableId = "5544";
    EXPECT_EQ(
        join.toJson().dump(),
        R"({"userId":"12","roomId":"","players":"4","color":"Red","type":"Real","gameMode":"Quick",)"
        R"("value":"","tableId":"5544","isFree":"No","playerType":"Real"})");
    // Here the table and user ids are numbers and go out without quotes, unlike in the two records
    // above.
    sendjoinRequest_data ask{77, 12, "Asha", "s1", "s2"};
    EXPECT_EQ(
        ask.toJson().dump(),
        R"({"tableIdTOJoin":77,"senderUserId":12,"senderUserName":"Asha","senderSocketId":"s1",)"
        R"("receiverSocketId":"s2"})");
}

}  // namespace
}  // namespace ludo::online
