#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ludo::platform {

// A decoded picture in 16 bits per pixel (5 bits red, 6 green, 5 blue), rows top to
// bottom without padding. Shown at its full size, centred on its position, at 100 pixels
// per scene unit.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint16_t> pixels;
    std::string name;
    float pixelsPerUnit = 100.0f;
    float pivotX = 0.5f;
    float pivotY = 0.5f;
};

}  // namespace ludo::platform
