#pragma once

namespace ludo::core::rules {

// One token of the board: its seat index and token index.
struct TokenRef {
    int seat = 0;
    int token = 0;

    friend bool operator==(const TokenRef&, const TokenRef&) = default;
};

}  // namespace ludo::core::rules
