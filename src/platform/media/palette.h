/*
 * Compile-time colours and panel measures, with small helpers that derive shades from them.
 * Painters take a base colour, often through playerColor, and pass it to lighter or darker, which
 * both run mix towards white or black. There is no mutable state, so the calls need no order.
 */
#pragma once

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/scene/geometry.h"

// The colours of the app's look, shared by the art and the screens.
namespace ludo::platform::media::palette {

inline constexpr Color kBackgroundTop = Color::hex(0x0B1E3F);
inline constexpr Color kBackgroundBottom = Color::hex(0x14325F);
inline constexpr Color kPanel = Color::hex(0x1C3D6E);
inline constexpr Color kPanelBorder = Color::hex(0x2F5A96);
inline constexpr Color kGold = Color::hex(0xF5C542);
inline constexpr Color kGoldPressed = Color::hex(0xD9A91F);
inline constexpr Color kGoldText = Color::hex(0x3A2A00);
inline constexpr Color kSecondary = Color::hex(0x2F5A96);
inline constexpr Color kDanger = Color::hex(0xE5484D);
inline constexpr Color kSuccess = Color::hex(0x3CCB7F);
inline constexpr Color kWarning = Color::hex(0xF5B83D);
inline constexpr Color kText = Color::hex(0xFFFFFF);
inline constexpr Color kTextSecondary = Color::hex(0xB8C7E0);

// The player colours in `BoardColors` order: BLUE, YELLOW, GREEN, RED.
inline constexpr std::array<Color, 4> kPlayerColors = {
    Color{40, 175, 255, 255}, Color{255, 241, 18, 255}, Color{138, 189, 69, 255},
    Color{235, 50, 56, 255}};

// Masking with 3 keeps the index within the four entries for any int: 4 wraps to 0 and -1 becomes
// 3.
constexpr Color playerColor(int color) {
    return kPlayerColors[static_cast<std::size_t>(color & 3)];
}

inline constexpr float kPanelRadius = 28;
inline constexpr float kPanelBorderWidth = 2;

// `t` of the way from a to b (alpha too).
constexpr Color mix(Color a, Color b, float t) {
    // The added 0.5 makes the cast round instead of truncate: 40 to 255 at t = 0.25 gives 93.75,
    // stored as 94. The clamp keeps a t outside 0 ... 1 from leaving the byte range.
    auto channel = [t](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(std::clamp(
            static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t + 0.5f,
            0.0f, 255.0f));
    };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}
// The white target carries c's own alpha, so opacity stays as it was.
constexpr Color lighter(Color c, float t) {
    return mix(c, Color{255, 255, 255, c.a}, t);
}
constexpr Color darker(Color c, float t) {
    return mix(c, Color{0, 0, 0, c.a}, t);
}

}  // namespace ludo::platform::media::palette
