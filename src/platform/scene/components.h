#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/geometry.h"

namespace ludo::platform {

// Pixels handed to the renderer at run time (a downloaded or picked picture).
struct Bitmap {
    enum class Format { RGBA8888, RGB565 };
    int width = 0;
    int height = 0;
    Format format = Format::RGBA8888;
    std::vector<std::uint8_t> pixels;  // rows top to bottom, no padding
};

// A picture held outside the scene: a built-in sprite by name, or a run-time bitmap.
struct SpriteRef {
    std::string sprite;
    std::shared_ptr<const Bitmap> bitmap;
    bool empty() const { return sprite.empty() && !bitmap; }
};

// A named sprite (drawn by the art catalogue) or a run-time bitmap, stretched over the
// object's size. `fill` below 1 shows only that share from the left (progress bars).
struct PictureComponent {
    std::string sprite;
    std::shared_ptr<const Bitmap> bitmap;
    Color tint;
    float fill = 1;
    bool preserveAspect = false;

    void show(const SpriteRef& ref) {
        sprite = ref.sprite;
        bitmap = ref.bitmap;
    }
};

enum class TextAlign { Left, Center, Right };

struct TextComponent {
    std::string text;
    Color color;
    bool bold = false;
    float fontSize = 40;
    TextAlign align = TextAlign::Center;
    bool wrap = false;
};

// A tappable object. `action` names what a tap does (a screen's event name); `onClick`
// runs it. A button without onClick still takes the tap (a veil that blocks what is below).
struct ButtonComponent {
    std::string action;
    std::function<void()> onClick;
    bool interactable = true;
};

enum class ContentKind {
    Standard,
    IntegerNumber,
    DecimalNumber,
    Alphanumeric,
    Name,
    EmailAddress,
    Password,
    Pin
};

struct InputFieldComponent {
    std::string text;
    std::string placeholder;
    ContentKind contentKind = ContentKind::Standard;
    int characterLimit = 0;  // 0: no limit
    bool readOnly = false;
    std::function<void(const std::string&)> onValueChanged;
    std::function<void(const std::string&)> onEndEdit;
};

struct ToggleComponent {
    bool isOn = false;
    std::function<void(bool)> onValueChanged;
};

// A vertical list: children are laid out from the top with `spacing` between them and
// scroll by `offset`; the renderer clips them to the object's rectangle.
struct ScrollListComponent {
    float spacing = 24;
    float offset = 0;
};

}  // namespace ludo::platform
