/*
 * Pins the exact JSON text written for the personal, match, progress and settings records, and
 * reads three of them back. Member order, spelling, null against empty string and enum numbers are
 * all part of the expected text, so renaming or reordering a member shows up here as a changed
 * storage format. The read functions return an optional record with an error text, and the tests
 * check the optional before using it.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/records/match_details.h"
#include "app/records/player_personal_details.h"
#include "app/records/player_progress_data.h"
#include "app/records/settings_data.h"

namespace ludo::app {
namespace {

// The adjacent raw strings join into one line without spaces. There is no password member even in
// the default text.
TEST(StoredText, DefaultPersonalRecord) {
    EXPECT_EQ(toStoredText(PlayerPersonalDetails{}),
              R"({"userId":"","userName":"Guest","emailId":"","mobileNo":"","referralCode":"",)"
              R"("socialId":"","coins":"000","bonus":"000","winWallet":"000","mainWallet":"000",)"
              R"("loginType":0,"isKycApproved":false,"isMobileVerified":false,"totalWin":0,)"
              R"("totalLoss":0,"imageUrl":""})");
}

// Gives each stored member a value other than its default, so one that is skipped when writing or
// reading cannot go unnoticed. The password is set too, to show that it is left out.
PlayerPersonalDetails filledPersonalRecord() {
    PlayerPersonalDetails details;
    details.userId = "17";
    // The bytes C4 81 are the UTF-8 form of U+0101. A hex escape takes as many hex digits as
    // follow it; it ends here because j is not one, whereas a letter from a to f would be
    // swallowed.
    details.userName = "R\xc4\x81j";  // "Rāj"
    details.emailId = "raj@example.in";
    details.mobileNo = "9876543210";
    details.password = "s3cret-pass";
    details.referralCode = "RAJ17";
    details.socialId = "g-55";
    details.coins = "150";
    details.bonus = "5";
    details.winWallet = "100";
    details.mainWallet = "50";
    details.loginType = LoginType::google;
    details.isKycApproved = true;
    details.isMobileVerified = true;
    details.totalWin = 9;
    details.totalLoss = 4;
    details.imageUrl = "http://pics/17.png";
    return details;
}

TEST(StoredText, FilledPersonalRecordLeavesThePasswordOutAndEscapesNonAscii) {
    const std::string text = toStoredText(filledPersonalRecord());
    EXPECT_EQ(
        text,
        R"({"userId":"17","userName":"R\u0101j","emailId":"raj@example.in","mobileNo":"9876543210",)"
        R"("referralCode":"RAJ17","socialId":"g-55","coins":"150","bonus":"5","winWallet":"100",)"
        R"("mainWallet":"50","loginType":2,"isKycApproved":true,"isMobileVerified":true,)"
        R"("totalWin":9,"totalLoss":4,"imageUrl":"http://pics/17.png"})");
    // Value and member name are searched for separately, and both checks keep holding if someone
    // later edits the long expected text above.
    EXPECT_EQ(text.find("s3cret-pass"), std::string::npos);
    EXPECT_EQ(text.find("password"), std::string::npos);
}

TEST(StoredText, PersonalRecordReadsBackExceptTheUnstoredAndServerMembers) {
    PlayerPersonalDetails expected = filledPersonalRecord();
    const RecordRead<PlayerPersonalDetails> read =
        readPlayerPersonalDetails(toStoredText(expected));
    // Stops the test before an empty optional is dereferenced, and prints the parser's error.
    ASSERT_TRUE(read.record.has_value()) << read.error;
    // Starts from the full record and takes away what cannot come back: the password was never
    // written, while the other three are written but ignored on reading. The name must return from
    // its escape as the original UTF-8 bytes.
    expected.password.clear();
    expected.totalWin = 0;
    expected.totalLoss = 0;
    expected.imageUrl.clear();
    EXPECT_EQ(*read.record, expected);
}

TEST(StoredText, InvalidUtf8IsReplacedNotFatal) {
    PlayerPersonalDetails details;
    details.userName = "bad\xff";
    EXPECT_NE(toStoredText(details).find(R"("userName":"bad\ufffd")"), std::string::npos);
}

// An empty player or winner list is written as null and not as [], and so are the unset time and
// room type members, while roomId and tableId stay empty strings. The commission keeps its decimal
// point even at zero.
TEST(StoredText, DefaultMatchRecord) {
    EXPECT_EQ(
        toStoredText(MatchDetails{}),
        R"({"roomId":"","tableId":"","playerDetails":null,"userChoosenColor":0,"numberOfPlayers":2,)"
        R"("entryAmount":"0","winnigAmount":"0","winnersList":null,"isQuickMode":false,)"
        R"("isRoomCreator":false,"gameMode":0,"remainingTime":null,"currentTournamentRound":0,)"
        R"("RoomTime":null,"RoomType":null,"commision":0.0})");
}

// With one seat the list becomes an array of objects. The seat's profileImage and IsOneKillEvent
// are not set and so appear as null, and the enums appear as numbers: GREEN 2, YELLOW 1,
// TOURNAMENT 4.
TEST(StoredText, FilledMatchRecordWithASeat) {
    MatchDetails details;
    details.roomId = "r5";
    details.tableId = "t9";
    PlayerDetails seat;
    seat.userId = "u1";
    seat.userName = "Asha";
    seat.mobile1 = "9876543210";
    seat.boardColor = BoardColors::GREEN;
    seat.playerLife = 3;
    seat.profileUrl = "http://pics/u1.png";
    seat.isOneKill = true;
    seat.Score = "12";
    details.playerDetails.push_back(seat);
    details.userChoosenColor = BoardColors::YELLOW;
    details.numberOfPlayers = 4;
    details.entryAmount = "10";
    details.winnigAmount = "36";
    details.winnersList = {"u1", "u2"};
    details.isQuickMode = true;
    details.gameMode = GameMode::TOURNAMENT;
    details.remainingTime = "120";
    details.currentTournamentRound = 2;
    details.RoomTime = "5";
    details.RoomType = "Timer";
    details.commision = 10.5;
    EXPECT_EQ(
        toStoredText(details),
        R"({"roomId":"r5","tableId":"t9","playerDetails":[{"userId":"u1","userName":"Asha",)"
        R"("mobile1":"9876543210","profileImage":null,"boardColor":2,"isPlayerLeft":false,)"
        R"("playerLife":3,"profileUrl":"http://pics/u1.png","isOneKill":true,"Score":"12",)"
        R"("IsOneKillEvent":null}],"userChoosenColor":1,"numberOfPlayers":4,"entryAmount":"10",)"
        R"("winnigAmount":"36","winnersList":["u1","u2"],"isQuickMode":true,"isRoomCreator":false,)"
        R"("gameMode":4,"remainingTime":"120","currentTournamentRound":2,"RoomTime":"5",)"
        R"("RoomType":"Timer","commision":10.5})");
}

// A counter's place in the array is mode x 4 + counter: OFFLINE ClassicWin is 0, ONLINE QuickWin
// is 1 x 4 + 1 = 5 and TOURNAMENT QuickLose is 4 x 4 + 3 = 19. Reordering either enum would move
// counts that are already stored.
TEST(StoredText, ProgressRecordIsOneFlatGridInRowOrder) {
    PlayerProgressData data;
    data.profilePicture = "avatar2";
    data.socialId = "fb1";
    data.count(GameMode::OFFLINE, MatchCounters::ClassicWin) = 1;
    data.count(GameMode::ONLINE, MatchCounters::QuickWin) = 5;
    data.count(GameMode::TOURNAMENT, MatchCounters::QuickLose) = 19;
    const std::string text = toStoredText(data);
    EXPECT_EQ(text, R"({"profilePicture":"avatar2","socialId":"fb1",)"
                    R"("winMatches":[1,0,0,0,0,5,0,0,0,0,0,0,0,0,0,0,0,0,0,19]})");
    const RecordRead<PlayerProgressData> read = readPlayerProgressData(text);
    ASSERT_TRUE(read.record.has_value()) << read.error;
    EXPECT_EQ(*read.record, data);
}

// The untouched grid is written out as 20 zeros, unlike the empty lists of a match record, which
// become null.
TEST(StoredText, DefaultProgressRecord) {
    EXPECT_EQ(
        toStoredText(PlayerProgressData{}),
        R"({"profilePicture":"user","socialId":"","winMatches":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]})");
}

TEST(StoredText, SettingsRecord) {
    EXPECT_EQ(
        toStoredText(SettingsData{}),
        R"({"isMusicOn":true,"isSfxOn":true,"notification":false,"vibration":false,)"
        R"("gameChat":true,"FriendsNotification":false,"BuddyRequest":false,"OnlineStatus":false})");
    // Changes one setting that defaults to true and one that defaults to false, so a reader
    // falling back to the defaults fails in either direction.
    SettingsData flipped;
    flipped.isMusicOn = false;
    flipped.OnlineStatus = true;
    const RecordRead<SettingsData> read = readSettingsData(toStoredText(flipped));
    ASSERT_TRUE(read.record.has_value()) << read.error;
    EXPECT_EQ(*read.record, flipped);
}

}  // namespace
}  // namespace ludo::app
