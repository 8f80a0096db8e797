/*
 * Builds the JSON bodies of the requests and the words used for colours and game modes. Each
 * toJson only reads its own record, so it can be called repeatedly. ordered_json keeps the keys in
 * the order written here, where plain json would sort them. The keys are spelled out by hand, so
 * renaming a field does not change what is sent, and a new field is not sent until it is added
 * here.
 */
#include "online/outgoing_requests.h"

namespace ludo::online {

namespace {
// Both arms build an ordered_json because the conditional needs one common type. Unset text keeps
// its key with the value null, while an empty text is sent as "".
nlohmann::ordered_json textOrNull(const std::optional<std::string>& text) {
    return text ? nlohmann::ordered_json(*text) : nlohmann::ordered_json(nullptr);
}
}  // namespace

nlohmann::ordered_json connect_userdata::toJson() const {
    return {{"userId", userId}, {"socketId", socketId}};
}

nlohmann::ordered_json ReconnectData::toJson() const {
    return {{"userId", userId}, {"tableId", tableId}, {"playerType", playerType}};
}

nlohmann::ordered_json JoiningRequestData::toJson() const {
    return {{"userId", userId},
            {"roomId", roomId},
            {"players", players},
            {"color", color},
            {"type", type},
            {"gameMode", gameMode},
            {"value", value},
            {"isFree", isFree},
            {"playerType", playerType},
            {"tournamentId", tournamentId},
            {"currentRound", currentRound},
            {"remainingTable", textOrNull(remainingTable)},
            {"RoomType", textOrNull(RoomType)},
            {"RoomTime", textOrNull(RoomTime)}};
}

// diceNumber goes out as a JSON number and is_automove as a JSON boolean; the other values are
// strings. The key has an underscore here but not in the token move request.
nlohmann::ordered_json DiceRequest::toJson() const {
    return {{"isTest", isTest}, {"diceNumber", diceNumber}, {"tableId", tableId},
            {"userId", userId}, {"playerType", playerType}, {"is_automove", is_automove}};
}

nlohmann::ordered_json TokenMoveRequest::toJson() const {
    return {{"status", status}, {"tokenIndex", tokenIndex}, {"tableId", tableId},
            {"userId", userId}, {"playerType", playerType}, {"isautomove", isautomove}};
}

nlohmann::ordered_json SendMessageData::toJson() const {
    return {{"from", from},       {"to", to},         {"title", title},          {"desc", desc},
            {"tableId", tableId}, {"userId", userId}, {"playerType", playerType}};
}

nlohmann::ordered_json RoomCreateRequestData::toJson() const {
    return {{"players", players}, {"gameMode", gameMode}, {"betValue", betValue},
            {"roomId", roomId},   {"isFree", isFree},     {"playerType", playerType}};
}

nlohmann::ordered_json PrivateRoomJoinRequest::toJson() const {
    return {{"userId", userId},        {"roomId", roomId},   {"players", players},
            {"color", color},          {"type", type},       {"gameMode", gameMode},
            {"value", value},          {"tableId", tableId}, {"isFree", isFree},
            {"playerType", playerType}};
}

// The two ids are JSON numbers in this body, whereas apporuve_Join_data sends tableIdTOJoin as a
// string.
nlohmann::ordered_json sendjoinRequest_data::toJson() const {
    return {{"tableIdTOJoin", tableIdTOJoin},
            {"senderUserId", senderUserId},
            {"senderUserName", senderUserName},
            {"senderSocketId", senderSocketId},
            {"receiverSocketId", receiverSocketId}};
}

nlohmann::ordered_json apporuve_Join_data::toJson() const {
    return {{"tableIdTOJoin", tableIdTOJoin}, {"senderSocketId", senderSocketId}};
}

// The switch has no default label, so a compiler that checks enum switches can point out a newly
// added colour. A value outside the enum drops out of the switch to the last return.
std::string colorText(app::BoardColors color) {
    switch (color) {
        case app::BoardColors::BLUE:
            return "Blue";
        case app::BoardColors::YELLOW:
            return "Yellow";
        case app::BoardColors::GREEN:
            return "Green";
        case app::BoardColors::RED:
            return "Red";
    }
    // A colour number from a damaged record is none of the four.
    return "Red";
}

std::string gameModeText(bool isQuickMode) {
    return isQuickMode ? "Quick" : "Classic";
}

}  // namespace ludo::online
