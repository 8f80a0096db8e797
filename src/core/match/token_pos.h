#pragma once

#include <string>
#include <vector>

namespace ludo::core {

// The server's table of token positions, one row per player of the match.
struct TokenPosData {
    int tokenId = 0;
    int tokenPos = 0;
};

struct PlayerTokenData {
    std::string userId;
    std::vector<TokenPosData> tokenPos;
};

struct TokenPos {
    std::vector<PlayerTokenData> playerTokenPosData;
};

}  // namespace ludo::core
