/*
 * Gathers the constants that give the screens a common look, all fixed at compile time. The canvas
 * size comes from the platform, and the content measures are derived from it, so they follow when
 * the canvas or the margin changes.
 */
#pragma once

#include "platform/scene/geometry.h"

namespace ludo::app {

// The one look of every screen: colours, type sizes and the measures of the canvas.
struct UiStyle {
    using Color = platform::Color;

    static constexpr Color backgroundTop = Color::hex(0x0B1E3F);
    static constexpr Color backgroundBottom = Color::hex(0x14325F);
    static constexpr Color panel = Color::hex(0x1C3D6E);
    static constexpr Color panelBorder = Color::hex(0x2F5A96);
    static constexpr Color primaryButton = Color::hex(0xF5C542);
    static constexpr Color primaryButtonText = Color::hex(0x3A2A00);
    static constexpr Color secondaryButton = Color::hex(0x2F5A96);
    static constexpr Color danger = Color::hex(0xE5484D);
    static constexpr Color success = Color::hex(0x3CCB7F);
    static constexpr Color warning = Color::hex(0xF5B83D);
    static constexpr Color text = Color::hex(0xFFFFFF);
    static constexpr Color secondaryText = Color::hex(0xB8C7E0);
    // The second argument is the opacity out of 255: 153 / 255 = 0.6.
    static constexpr Color veil = Color::hex(0x000000, 153);  // 60 % black

    static constexpr float heading = 64;
    static constexpr float title = 48;
    static constexpr float body = 40;
    static constexpr float small = 32;
    static constexpr float caption = 28;

    static constexpr float canvasWidth = platform::kCanvasWidth;
    static constexpr float canvasHeight = platform::kCanvasHeight;
    static constexpr float margin = 48;
    static constexpr float gap = 24;
    // belowTitleBar sets this height aside too: 48 + 120 + 24 puts the content 192 units under the
    // canvas top, so a change here also moves the content.
    static constexpr float tapHeight = 120;
    static constexpr float cardWidth = 880;
    // The margin comes off both sides, which makes the content 96 units narrower than the canvas.
    static constexpr float contentWidth = canvasWidth - 2 * margin;
    // Top edge of the content below a screen's title bar.
    static constexpr float belowTitleBar = canvasHeight / 2 - margin - tapHeight - gap;
};

}  // namespace ludo::app
