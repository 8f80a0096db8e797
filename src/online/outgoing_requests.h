/*
 * Declares plain records that a caller fills in field by field and then turns into JSON with
 * toJson. Fields with a preset text are sent with it unless the caller overwrites them, and other
 * plain texts start empty and go out as "". Nothing is checked on the way, so a forgotten field is
 * still sent.
 */
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/records/board_colors.h"

namespace ludo::online {

// Bodies of the requests a match connection sends. Each serialises to one JSON object,
// one key per field, in field order; unset texts become null.

inline constexpr const char* PLAYER_TYPE = "Real";

struct connect_userdata {
    std::string userId;
    std::string socketId;
    nlohmann::ordered_json toJson() const;
};

struct ReconnectData {
    std::string userId;
    std::string tableId;
    std::string playerType = PLAYER_TYPE;
    nlohmann::ordered_json toJson() const;
};

// The last three texts are optional, so leaving them alone sends null, unlike the plain texts
// above them.
struct JoiningRequestData {
    std::string userId;
    std::string roomId;
    std::string players;
    std::string color;
    std::string type = PLAYER_TYPE;
    std::string gameMode;
    std::string value;
    // This is a text rather than a bool, so a caller has to assign a word and not true or false.
    std::string isFree = "No";
    std::string playerType = PLAYER_TYPE;
    std::string tournamentId;
    std::string currentRound;
    std::optional<std::string> remainingTable;
    std::optional<std::string> RoomType;
    std::optional<std::string> RoomTime;
    nlohmann::ordered_json toJson() const;
};

// A record sent untouched says isTest "Yes" and diceNumber 1, so a caller that means something
// else must set both.
struct DiceRequest {
    std::string isTest = "Yes";
    int diceNumber = 1;
    std::string tableId;
    std::string userId;
    std::string playerType = PLAYER_TYPE;
    bool is_automove = false;
    nlohmann::ordered_json toJson() const;
};

// tokenIndex starts at 0, the lowest index that readTokenMoveResult accepts in "moveTokenResult".
struct TokenMoveRequest {
    std::string status = "active";
    int tokenIndex = 0;
    std::string tableId;
    std::string userId;
    std::string playerType = PLAYER_TYPE;
    bool isautomove = false;
    nlohmann::ordered_json toJson() const;
};

// Holds the four texts that readChatMessage requires of an incoming message, plus the table, the
// user and the player type.
struct SendMessageData {
    std::string from;
    std::string to;
    std::string title;
    std::string desc;
    std::string tableId;
    std::string userId;
    std::string playerType = PLAYER_TYPE;
    nlohmann::ordered_json toJson() const;
};

// Carries no user id or colour, and the amount is named betValue where the join requests use
// value.
struct RoomCreateRequestData {
    std::string players;
    std::string gameMode;
    std::string betValue;
    std::string roomId;
    std::string isFree = "No";
    std::string playerType = PLAYER_TYPE;
    nlohmann::ordered_json toJson() const;
};

struct PrivateRoomJoinRequest {
    std::string userId;
    std::string roomId;
    std::string players;
    std::string color;
    std::string type = PLAYER_TYPE;
    std::string gameMode;
    std::string value;
    std::string tableId;
    std::string isFree = "No";
    std::string playerType = PLAYER_TYPE;
    nlohmann::ordered_json toJson() const;
};

// The table and sender ids are numbers here, so ids held as text, as in the other records, must be
// converted first.
struct sendjoinRequest_data {
    long long tableIdTOJoin = 0;
    long long senderUserId = 0;
    std::string senderUserName;
    std::string senderSocketId;
    std::string receiverSocketId;
    nlohmann::ordered_json toJson() const;
};

struct apporuve_Join_data {
    std::string tableIdTOJoin;
    std::string senderSocketId;
    nlohmann::ordered_json toJson() const;
};

// "Blue", "Yellow", "Green", and "Red" for anything else.
std::string colorText(app::BoardColors color);
// "Quick" when quick mode is on, else "Classic".
std::string gameModeText(bool isQuickMode);

}  // namespace ludo::online
