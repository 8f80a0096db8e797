#pragma once

#include <string_view>

namespace ludo::app {

// Constants shared by the match, the screens and the server client. The server
// addresses are deployment settings and live with the settings, not here.
struct GameConstant {
    static constexpr int TOTAL_TOKENS = 4;
    static constexpr int TOTAL_GLOBAL_POS = 52;
    static constexpr float TOKEN_FORWARD_SPEED = 0.16f;
    static constexpr float TOKEN_BACKWARD_SPEED = 0.02f;
    static constexpr float TOKEN_SCALE_SPEED = 0.16f;
    static constexpr float DICE_ANIMATION_DELAY = 0.02f;
    static constexpr int TOKEN_DEFAULT_LAYER_INDEX = 10;
    static constexpr int USER_TURN_TIME = 16;
    static constexpr float TURN_SWITCH_DELAY_OFFLINE = 0.0f;
    static constexpr float TURN_SWITCH_DELAY_ONLINE = 0.0f;
    // Pause before server positions are applied after a turn switch; the first token
    // move of a match scene raises it.
    static inline float POS_VALIDATE_DELAY = 0.1f;
    static constexpr float BUFFER_TIME_TO_SEND_DATA = 1.0f;
    static constexpr float RECONNECT_DELAY = 3.0f;
    static constexpr float LOADING_DELAY_AFTER_MINIMIZE = 3.0f;
    static constexpr std::string_view MESSAGE_IDENTIFIER_TEXT = "m";
    static constexpr std::string_view GIFT_IDENTIFIER_TEXT = "c";
    static constexpr float OUT_ANIMATION_TIME = 0.5f;
    static constexpr float IN_ANIMATION_TIME = 0.4f;
    static constexpr float NEXT_SCREEN_COME_DELAY = 0.2f;
    static constexpr float SPLASH_SCREEN_DELAY = 2.0f;
    static constexpr float MESSAGE_POPUP_ACTIVE_DURATION = 3.0f;
    static constexpr float GIFT_ICON_ACTIVE_DURATION = 2.0f;
    static constexpr float NETWORK_CHECK_DELAY = 2.0f;
    static constexpr int API_RETRY_LIMIT = 2;
    static constexpr int API_TIME_OUT_LIMIT = 15;
    static constexpr std::string_view FACEBOOK_PAGE = "";
};

}  // namespace ludo::app
