/*
 * Turns one seat into a JSON object whose members keep the order of the assignments, since
 * ordered_json preserves insertion order. The colour goes out as its number, so a RED seat has
 * boardColor 3.
 */
#include "app/records/player_details.h"

#include <nlohmann/json.hpp>

namespace ludo::app {

nlohmann::ordered_json toStoredJson(const PlayerDetails& details) {
    nlohmann::ordered_json json;
    json["userId"] = details.userId;
    json["userName"] = details.userName;
    json["mobile1"] = details.mobile1;
    json["profileImage"] = nullptr;
    json["boardColor"] = static_cast<int>(details.boardColor);
    json["isPlayerLeft"] = details.isPlayerLeft;
    json["playerLife"] = details.playerLife;
    json["profileUrl"] = details.profileUrl;
    json["isOneKill"] = details.isOneKill;
    json["Score"] = details.Score;
    json["IsOneKillEvent"] = nullptr;
    return json;
}

}  // namespace ludo::app
