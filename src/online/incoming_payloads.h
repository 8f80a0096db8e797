#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace ludo::online {

// Incoming numbers are read from their text: 5 and "5" are the same; 5.5, "5a", true,
// a number beyond the range of long long or a missing key give nothing.
std::optional<long long> readNumber(const nlohmann::json& object, const char* key);
std::optional<std::string> readText(const nlohmann::json& object, const char* key);
// A flag counts only when it is the JSON integer 1 (not true, not "1").
bool readFlag(const nlohmann::json& object, const char* key);

struct TokenPosition {
    int tokenIndex = 0;
    int position = 0;
};

// One element of "playerObject".
struct PlayerObject {
    std::string userId;
    std::string userName;
    std::string mobile1;
    std::string image;
    std::string Score;
    long long totalLifes = 0;
    bool isturn = false;
    bool isWin = false;
    bool isStart = false;
    std::string tableId;
    std::optional<long long> isOneKill;
    std::string status;
    std::vector<TokenPosition> fourToken;
    long long randomBooster = 0;
    long long choiseBooster = 0;
    std::optional<std::string> dv;
    std::optional<long long> tdv;
    bool isfirstmover = false;

    bool isActive() const { return status.find("Active") != std::string::npos; }
};

// Argument 0 of "playerObject" from the whole argument list; empty when a key the
// client reads is missing or has the wrong shape, or a token's index or position does
// not fit an int (the event then has no effect).
std::optional<std::vector<PlayerObject>> readPlayerObjects(const nlohmann::json& arguments);

// The first element with `isturn` 1, the first with `isWin` 1.
const PlayerObject* turnHolder(const std::vector<PlayerObject>& players);
std::string winnerId(const std::vector<PlayerObject>& players);
bool matchStarts(const std::vector<PlayerObject>& players);

// "diceResult" and "moveTokenResult": empty when keys are missing or the face is not 1-6.
struct DiceResult {
    std::string userId;
    int diceNumber = 0;
};
std::optional<DiceResult> readDiceResult(const nlohmann::json& arguments);

struct TokenMoveResult {
    std::string userId;
    int tokenIndex = 0;
    int diceNum = 0;
};
std::optional<TokenMoveResult> readTokenMoveResult(const nlohmann::json& arguments);

// A number given as argument 0 ("rollDiceTimer", "startRoundWaiting", "roomRoundWaiting").
std::optional<long long> readFirstNumber(const nlohmann::json& arguments);

// "playerObject" as the match reads it: the entries, and the argument list's text for the
// search screen, which reads its waiting list from that text.
struct PlayerData {
    std::vector<PlayerObject> players;
    std::string text;
};
std::optional<PlayerData> readPlayerData(const nlohmann::json& arguments);

// "rollDiceTimer" and "startRoundWaiting": seconds left, fractions allowed, given as a JSON
// number or the text of one, and the argument's own text, which the search screen shows.
// Empty beyond a day either way: the turn timer turns the seconds into whole numbers.
struct Countdown {
    static constexpr double kLongestSeconds = 24 * 60 * 60;

    double seconds = 0;
    std::string text;
};
std::optional<Countdown> readCountdown(const nlohmann::json& arguments);

// "sendMessage": empty when one of the four keys is missing.
struct ChatMessage {
    std::string from;
    std::string to;
    std::string title;
    std::string desc;
};
std::optional<ChatMessage> readChatMessage(const nlohmann::json& arguments);

// "userReconnectMsg", "sessionMessage" and "isBotWinner" are matched on the text of the
// whole argument list.
struct ServerText {
    std::string text;
};
std::optional<ServerText> readServerText(const nlohmann::json& arguments);

// The private-room events are handed on as their parsed argument list until their
// records are written.
std::optional<nlohmann::json> readArguments(const nlohmann::json& arguments);

// The Moves36 dice list: Base64 of the list's text with each byte XOR-ed with the
// user id's character at the same position (modulo its length). Empty on bad input,
// including a face that does not fit an int.
std::optional<std::vector<int>> XorDecrypt(const std::string& dv, const std::string& userId);
// The inverse, for servers and tests.
std::string XorEncrypt(const std::vector<int>& faces, const std::string& userId);

}  // namespace ludo::online
