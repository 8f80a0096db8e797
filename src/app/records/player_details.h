#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "app/records/board_colors.h"
#include "app/records/event.h"

namespace ludo::platform {
struct Picture;
}

namespace ludo::app {

// One seat of a match.
struct PlayerDetails {
    std::string userId;
    std::string userName;
    std::string mobile1;
    // The downloaded profile picture; none until downloaded.
    std::shared_ptr<const platform::Picture> profileImage;
    BoardColors boardColor = BoardColors::BLUE;
    bool isPlayerLeft = false;
    int playerLife = 0;
    std::string profileUrl;
    bool isOneKill = false;
    std::string Score;
    Event<bool> IsOneKillEvent;
};

// The seat as it appears inside a stored match record; the picture and the event are
// written as null.
nlohmann::ordered_json toStoredJson(const PlayerDetails& details);

}  // namespace ludo::app
