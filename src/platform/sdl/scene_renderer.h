#pragma once

#include <SDL.h>

#include <optional>
#include <string>

#include "platform/media/art_catalog.h"
#include "platform/scene/scene.h"
#include "platform/sdl/canvas_transform.h"
#include "platform/sdl/sprite_textures.h"
#include "platform/sdl/text_textures.h"

namespace ludo::platform::sdl {

// Draws a scene onto an SDL renderer: the canvas letterboxed into the output, objects in
// drawing order with their pictures (tinted, rotated, scaled, filled, nine-sliced),
// texts at the output's own pixel size, input fields with placeholder and caret, and
// scroll lists clipped to their rectangles. It only reads the scene.
class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* renderer, const media::ArtCatalog& catalog, const std::string& fontDirectory);

    // Follows the output's pixel size (window resize, high-DPI).
    void setOutputSize(int width, int height);
    const CanvasTransform& transform() const { return transform_; }

    // Clears and draws the whole scene; `realtime` drives the caret's blink.
    void draw(const Scene& scene, double realtime);
    // Seconds until the drawn picture changes by itself (the caret's blink), if ever.
    std::optional<double> nextChangeIn(const Scene& scene, double realtime) const;

    SpriteTextures& sprites() { return sprites_; }
    TextTextures& texts() { return texts_; }

private:
    struct Placement;

    void drawPicture(const SceneObject& object, const Placement& at);
    void drawTexture(const SpriteTextures::Sprite& sprite, const Placement& at, float fill, bool preserveAspect);
    void drawText(const TextComponent& text, const Placement& at);
    void drawInputField(const SceneObject& object, const Placement& at, bool focused, double realtime);
    bool applyClip(const SceneObject& object);

    SDL_Renderer* renderer_;
    CanvasTransform transform_;
    SpriteTextures sprites_;
    TextTextures texts_;
};

}  // namespace ludo::platform::sdl
