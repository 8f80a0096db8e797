/*
 * Checks the functions that turn stored JSON text into four record types, with two tests for each.
 * runReadCases feeds texts that must parse and hands each record to the check of its case;
 * runFailingTexts feeds texts that must give an error and no record. The tables fix rules that the
 * readers follow: an absent member keeps its default, an object or array in place of a text fails
 * the whole read, and a bool member is true only for JSON true, with other kinds read as false.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/records/match_details.h"
#include "app/records/player_personal_details.h"
#include "app/records/player_progress_data.h"
#include "app/records/settings_data.h"

namespace ludo::app {
namespace {

// One read case: a stored text and what the record read from it must hold.
template <typename Record>
struct ReadCase {
    // Goes into the failure trace, so it should state the rule that the case stands for.
    const char* name;
    std::string text;
    std::function<void(const Record&)> check;
};

// Record cannot be deduced from a braced table, so callers name it, while Reader follows from the
// function passed in.
template <typename Record, typename Reader>
void runReadCases(const std::vector<ReadCase<Record>>& cases, Reader read) {
    for (const auto& readCase : cases) {
        SCOPED_TRACE(readCase.name);
        const RecordRead<Record> result = read(readCase.text);
        // The check needs a record, so a text that does not parse ends the whole run here and the
        // later cases are not tried.
        ASSERT_TRUE(result.record.has_value()) << result.error;
        EXPECT_TRUE(result.error.empty());
        readCase.check(*result.record);
    }
}

// Record appears in no parameter, so callers must name it.
template <typename Record, typename Reader>
void runFailingTexts(const std::vector<std::string>& texts, Reader read) {
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const RecordRead<Record> result = read(text);
        // EXPECT lets the loop go on, so one run reports each text that was wrongly accepted.
        EXPECT_FALSE(result.record.has_value());
        EXPECT_FALSE(result.error.empty());
    }
}

TEST(PlayerPersonalDetailsRead, Members) {
    using R = PlayerPersonalDetails;
    runReadCases<R>(
        {
            {"empty text gives the defaults", "", [](const R& r) { EXPECT_EQ(r, R{}); }},
            {"empty object gives the defaults", "{}", [](const R& r) { EXPECT_EQ(r, R{}); }},
            {"texts are read",
             R"({"userId":"17","userName":"Asha","emailId":"a@b.in","mobileNo":"9876543210",)"
             R"("referralCode":"RF1","socialId":"s9","coins":"150","bonus":"5","winWallet":"100",)"
             R"("mainWallet":"50"})",
             [](const R& r) {
                 EXPECT_EQ(r.userId, "17");
                 EXPECT_EQ(r.userName, "Asha");
                 EXPECT_EQ(r.emailId, "a@b.in");
                 EXPECT_EQ(r.mobileNo, "9876543210");
                 EXPECT_EQ(r.referralCode, "RF1");
                 EXPECT_EQ(r.socialId, "s9");
                 EXPECT_EQ(r.coins, "150");
                 EXPECT_EQ(r.bonus, "5");
                 EXPECT_EQ(r.winWallet, "100");
                 EXPECT_EQ(r.mainWallet, "50");
             }},
            {"a stored password is still read", R"({"password":"old-secret"})",
             [](const R& r) { EXPECT_EQ(r.password, "old-secret"); }},
            {"a number in a text member gives its text", R"({"userId":123,"coins":-4})",
             [](const R& r) {
                 // A JSON number is accepted where a text belongs and keeps its digits: 123
                 // becomes "123" and -4 becomes "-4".
                 EXPECT_EQ(r.userId, "123");
                 EXPECT_EQ(r.coins, "-4");
             }},
            {"null keeps the default", R"({"userName":null,"coins":null,"loginType":null})",
             [](const R& r) { EXPECT_EQ(r, R{}); }},
            {"bools are true only for JSON true",
             R"({"isKycApproved":"true","isMobileVerified":1})",
             [](const R& r) {
                 // Neither the text "true" nor the number 1 fails the read; both simply give
                 // false.
                 EXPECT_FALSE(r.isKycApproved);
                 EXPECT_FALSE(r.isMobileVerified);
             }},
            {"JSON true sets a bool", R"({"isKycApproved":true,"isMobileVerified":true})",
             [](const R& r) {
                 EXPECT_TRUE(r.isKycApproved);
                 EXPECT_TRUE(r.isMobileVerified);
             }},
            {"missing loginType reads phone", R"({"userId":"1"})",
             [](const R& r) { EXPECT_EQ(r.loginType, LoginType::phone); }},
            {"empty loginType reads phone", R"({"loginType":""})",
             [](const R& r) { EXPECT_EQ(r.loginType, LoginType::phone); }},
            {"loginType as a number", R"({"loginType":2})",
             [](const R& r) { EXPECT_EQ(r.loginType, LoginType::google); }},
            {"loginType as decimal text", R"({"loginType":"1"})",
             [](const R& r) { EXPECT_EQ(r.loginType, LoginType::facebook); }},
            {"server-refreshed members are not read back",
             R"({"totalWin":12,"totalLoss":3,"imageUrl":"http://pics/1.png"})",
             [](const R& r) {
                 // The text does hold values for these three members, 12 and 3 among them, but the
                 // reader leaves them at their defaults.
                 EXPECT_EQ(r.totalWin, 0);
                 EXPECT_EQ(r.totalLoss, 0);
                 EXPECT_EQ(r.imageUrl, "");
             }},
            {"unknown members are ignored", R"({"somethingElse":[1,{"a":2}]})",
             [](const R& r) { EXPECT_EQ(r, R{}); }},
            {"escaped non-ASCII text", R"({"userName":"R\u0101j"})",
             [](const R& r) { EXPECT_EQ(r.userName, "R\xc4\x81j"); }},
        },
        readPlayerPersonalDetails);
}

TEST(PlayerPersonalDetailsRead, UnreadableTextsFail) {
    // The loginType texts probe the limits: 2 is google above, while 3 and -1 are out of range,
    // decimal text allows no plus sign or leading space, and 99999999999 does not fit in 32 bits.
    // A number such as 1e400 is too large for a double, and the byte ff cannot occur in UTF-8. A
    // bare null fails too, although a null member is accepted.
    runFailingTexts<PlayerPersonalDetails>(
        {"not json", R"({"userId":"1")", "[1,2]", R"("a text")", "5", "null",
         R"({"userId":{"nested":1}})", R"({"mobileNo":[1]})", R"({"loginType":"x"})",
         R"({"loginType":1.5})", R"({"loginType":"+1"})", R"({"loginType":" 1"})",
         R"({"loginType":3})", R"({"loginType":-1})", R"({"loginType":true})",
         R"({"loginType":99999999999})", R"({"coins":1e400})", "{\"userName\":\"\xff\"}"},
        readPlayerPersonalDetails);
}

TEST(MatchDetailsRead, Members) {
    using R = MatchDetails;
    runReadCases<R>(
        {
            {"empty text gives the defaults", "",
             [](const R& r) {
                 // Stored texts that lack a member get these values, so changing a default also
                 // changes how existing texts are read.
                 EXPECT_EQ(r.numberOfPlayers, 2);
                 EXPECT_EQ(r.gameMode, GameMode::OFFLINE);
                 EXPECT_EQ(r.userChoosenColor, BoardColors::BLUE);
                 EXPECT_EQ(r.entryAmount, "0");
                 EXPECT_EQ(r.winnigAmount, "0");
                 EXPECT_TRUE(r.playerDetails.empty());
                 EXPECT_FALSE(r.remainingTime.has_value());
             }},
            {"read members",
             R"({"roomId":"r5","tableId":"t9","numberOfPlayers":"4","isQuickMode":true,)"
             R"("isRoomCreator":true,"gameMode":"2","userChoosenColor":3})",
             [](const R& r) {
                 EXPECT_EQ(r.roomId, "r5");
                 EXPECT_EQ(r.tableId, "t9");
                 // The count may be stored as decimal text; "4" becomes the int 4.
                 EXPECT_EQ(r.numberOfPlayers, 4);
                 EXPECT_TRUE(r.isQuickMode);
                 EXPECT_TRUE(r.isRoomCreator);
                 // An enumeration may come as text or as a number: "2" selects this mode and 3
                 // selects RED.
                 EXPECT_EQ(r.gameMode, GameMode::PlAY_WITH_FRIENDS);
                 EXPECT_EQ(r.userChoosenColor, BoardColors::RED);
             }},
            {"empty enumeration texts keep the defaults",
             R"({"gameMode":"","userChoosenColor":""})",
             [](const R& r) {
                 EXPECT_EQ(r.gameMode, GameMode::OFFLINE);
                 EXPECT_EQ(r.userChoosenColor, BoardColors::BLUE);
             }},
            {"other members keep their defaults",
             R"({"entryAmount":"50","winnigAmount":"90","remainingTime":"10","RoomTime":"5",)"
             R"("RoomType":"x","commision":10.5,"currentTournamentRound":2,"winnersList":["a"],)"
             R"("playerDetails":[{"userId":"u"}]})",
             [](const R& r) {
                 // The text gives each of these members a value unlike its default, so the checks
                 // show that readMatchDetails does not take them up. Even playerDetails stays
                 // empty though one seat is given.
                 EXPECT_EQ(r.entryAmount, "0");
                 EXPECT_EQ(r.winnigAmount, "0");
                 EXPECT_FALSE(r.remainingTime.has_value());
                 EXPECT_FALSE(r.RoomTime.has_value());
                 EXPECT_FALSE(r.RoomType.has_value());
                 EXPECT_EQ(r.commision, 0);
                 EXPECT_EQ(r.currentTournamentRound, 0);
                 EXPECT_TRUE(r.winnersList.empty());
                 EXPECT_TRUE(r.playerDetails.empty());
             }},
        },
        readMatchDetails);
}

TEST(MatchDetailsRead, UnreadableTextsFail) {
    // The count must be written as an integer, so 2.0 is refused although it is whole. Mode 5 and
    // colour 4 are out of range; RED, read from 3 above, is accepted.
    runFailingTexts<MatchDetails>(
        {"{", R"({"numberOfPlayers":"four"})", R"({"numberOfPlayers":""})",
         R"({"numberOfPlayers":2.0})", R"({"gameMode":5})", R"({"userChoosenColor":"4"})",
         R"({"roomId":[]})"},
        readMatchDetails);
}

// Builds a record text whose winMatches element at index i is 100 + i, so a value found in the
// grid tells which element it came from. For example, gridText(3) holds 100, 101 and 102, and
// gridText(0) holds an empty array.
std::string gridText(int elements) {
    std::string text = R"({"winMatches":[)";
    for (int index = 0; index < elements; ++index)
        text += (index ? "," : "") + std::to_string(index + 100);
    return text + "]}";
}

TEST(PlayerProgressDataRead, Members) {
    using R = PlayerProgressData;
    runReadCases<R>(
        {
            {"empty text gives the defaults", "", [](const R& r) { EXPECT_EQ(r, R{}); }},
            {"element 4r + c lands in row r, column c", gridText(20),
             [](const R& r) {
                 // ONLINE is row 1 and QuickWin is column 1, so the cell comes from index 4 * 1 +
                 // 1 = 5, which holds 105.
                 EXPECT_EQ(r.count(GameMode::ONLINE, MatchCounters::QuickWin), 105);
                 // Checking each cell catches swapped axes: filling column by column would put 101
                 // in row 1, column 0, where 104 belongs.
                 for (int row = 0; row < gameModeCount; ++row) {
                     for (int column = 0; column < matchCountersCount; ++column) {
                         EXPECT_EQ(r.winMatches[row][column], 100 + 4 * row + column);
                     }
                 }
             }},
            {"elements past the twentieth are ignored", gridText(25),
             [](const R& r) {
                 // This is the last cell, row 4 and column 3, filled from index 19. The five
                 // further elements, 120 to 124, are dropped without an error.
                 EXPECT_EQ(r.count(GameMode::TOURNAMENT, MatchCounters::QuickLose), 119);
             }},
            {"cells given as decimal texts",
             R"({"winMatches":["0","0","0","0","0","7","0","0","0","0","0","0","0","0","0","0","0","0","0","-2"]})",
             [](const R& r) {
                 // The texts "7" and "-2" stand at index 5 and index 19, so they land in the two
                 // cells named here, and a minus sign is accepted.
                 EXPECT_EQ(r.count(GameMode::ONLINE, MatchCounters::QuickWin), 7);
                 EXPECT_EQ(r.count(GameMode::TOURNAMENT, MatchCounters::QuickLose), -2);
             }},
            {"avatar and social id", R"({"profilePicture":"avatar3","socialId":"fb1"})",
             [](const R& r) {
                 EXPECT_EQ(r.profilePicture, "avatar3");
                 EXPECT_EQ(r.socialId, "fb1");
                 // A missing winMatches is no error and leaves the default grid, whereas an array
                 // that is present must fill all twenty cells.
                 EXPECT_EQ(r.winMatches, R::Grid{});
             }},
            {"null members keep the defaults", R"({"profilePicture":null,"winMatches":null})",
             [](const R& r) { EXPECT_EQ(r, R{}); }},
        },
        readPlayerProgressData);
}

TEST(PlayerProgressDataRead, UnreadableTextsFail) {
    // Nineteen elements are one too few. Three of the longer texts put the bad cell last, so a
    // reader that did not convert the final element would be caught. A null cell fails, unlike a
    // null winMatches, which keeps the default.
    runFailingTexts<PlayerProgressData>(
        {gridText(19), gridText(0), R"({"winMatches":{"0":1}})", R"({"winMatches":"1,2"})",
         R"({"winMatches":[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,"x"]})",
         R"({"winMatches":[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,null]})",
         R"({"winMatches":[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,[1]]})",
         R"({"profilePicture":{}})"},
        readPlayerProgressData);
}

TEST(SettingsDataRead, Members) {
    using R = SettingsData;
    runReadCases<R>(
        {
            {"empty text gives the defaults", "",
             [](const R& r) {
                 EXPECT_TRUE(r.isMusicOn);
                 EXPECT_TRUE(r.isSfxOn);
                 EXPECT_TRUE(r.gameChat);
                 EXPECT_FALSE(r.notification);
                 EXPECT_FALSE(r.vibration);
                 EXPECT_FALSE(r.FriendsNotification);
                 EXPECT_FALSE(r.BuddyRequest);
                 EXPECT_FALSE(r.OnlineStatus);
             }},
            {"all eight switches flipped",
             R"({"isMusicOn":false,"isSfxOn":false,"notification":true,"vibration":true,)"
             R"("gameChat":false,"FriendsNotification":true,"BuddyRequest":true,"OnlineStatus":true})",
             [](const R& r) {
                 // Each expectation is the opposite of the default checked above, so a switch that
                 // the reader skipped would show up here.
                 EXPECT_FALSE(r.isMusicOn);
                 EXPECT_FALSE(r.isSfxOn);
                 EXPECT_TRUE(r.notification);
                 EXPECT_TRUE(r.vibration);
                 EXPECT_FALSE(r.gameChat);
                 EXPECT_TRUE(r.FriendsNotification);
                 EXPECT_TRUE(r.BuddyRequest);
                 EXPECT_TRUE(r.OnlineStatus);
             }},
            {"anything but true turns a switch off",
             R"({"isMusicOn":"true","isSfxOn":1,"gameChat":{}})",
             [](const R& r) {
                 // These three switches are on by default, so false shows that a value of the
                 // wrong kind overrides the default and is not treated as a missing member.
                 EXPECT_FALSE(r.isMusicOn);
                 EXPECT_FALSE(r.isSfxOn);
                 EXPECT_FALSE(r.gameChat);
             }},
        },
        readSettingsData);
}

TEST(SettingsDataRead, UnreadableTextsFail) {
    // The tolerance for odd values ends at the members: the whole text must still be a valid JSON
    // object, so a bare true, an array and the broken literal tru all fail.
    runFailingTexts<SettingsData>({"true", "{\"isMusicOn\":tru}", "[]"}, readSettingsData);
}

}  // namespace
}  // namespace ludo::app
