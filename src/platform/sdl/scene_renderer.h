#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/media/art_catalog.h"
#include "platform/scene/scene.h"
#include "platform/sdl/canvas_transform.h"
#include "platform/sdl/frame_damage.h"
#include "platform/sdl/sprite_textures.h"
#include "platform/sdl/text_textures.h"

namespace ludo::platform::sdl {

// Draws a scene onto an SDL renderer: the canvas letterboxed into the output, objects in
// drawing order with their pictures (tinted, rotated, scaled, filled, nine-sliced),
// texts at the output's own pixel size, input fields with placeholder and caret, and
// scroll lists clipped to their rectangles. It only reads the scene.
//
// It keeps what each object looked like in the last frame it drew, so that a frame can
// redraw only the rectangles where something changed, over the picture the output still
// holds, and skip drawing altogether when nothing did.
class SceneRenderer {
  public:
    SceneRenderer(SDL_Renderer* renderer, const media::ArtCatalog& catalog,
                  const std::string& fontDirectory);

    // Follows the output's pixel size (window resize, high-DPI).
    void setOutputSize(int width, int height);
    const CanvasTransform& transform() const { return transform_; }

    // Clears and draws the whole scene; `realtime` drives the caret's blink.
    void draw(const Scene& scene, double realtime);
    // Draws what changed since the last frame: only the changed rectangles when partial
    // redraws are on (the output keeps its pixels between frames), else the whole scene.
    // False, with nothing drawn, when the picture would be the same as the last one.
    bool drawChanges(const Scene& scene, double realtime);
    void setPartialRedraws(bool on) { partialRedraws_ = on; }
    // The output lost its pixels (a new canvas): the next frame is drawn whole.
    void invalidate() { wholeOutputStale_ = true; }
    // The last frame drawn redrew only a part of the output.
    bool lastFrameWasPartial() const { return lastFrameWasPartial_; }
    // Seconds until the drawn picture changes by itself (the caret's blink), if ever.
    std::optional<double> nextChangeIn(const Scene& scene, double realtime) const;

    SpriteTextures& sprites() { return sprites_; }
    TextTextures& texts() { return texts_; }

  private:
    struct Placement;

    // Drawing lays copies onto the output; measuring only notes where they would land.
    enum class Pass { Draw, Measure };

    // The items of the frame, each measured anew only when it changed.
    std::vector<DrawnItem> collect(const Scene& scene, double realtime);
    // Notes the pixels the item's drawing covers and whether a part of it can be drawn alone.
    void measure(DrawnItem& item, bool focused, double realtime);
    double outputArea() const;
    void paint(const std::vector<DrawnItem>& items, const std::optional<SDL_Rect>& area,
               const Scene& scene, double realtime);
    void drawObject(const SceneObject& object, bool focused, double realtime);
    // The layer holding the item drawn as a whole frame would draw it; made when missing.
    SDL_Texture* layerOf(const DrawnItem& item, double realtime);
    void keepLayersOf(const std::vector<DrawnItem>& items);
    std::optional<SDL_Rect> listClip(const SceneObject& object, bool& hidden) const;
    void copy(const Placement& at, SDL_Texture* texture, const SDL_Rect& source, float x, float y,
              float w, float h);
    void drawPicture(const SceneObject& object, const Placement& at);
    void drawTexture(const SpriteTextures::Sprite& sprite, const Placement& at, float fill,
                     bool preserveAspect);
    void drawText(const TextComponent& text, const Placement& at);
    void drawInputField(const SceneObject& object, const Placement& at, bool focused,
                        double realtime);
    void setClip(const std::optional<SDL_Rect>& clip);

    SDL_Renderer* renderer_;
    CanvasTransform transform_;
    SpriteTextures sprites_;
    TextTextures texts_;

    struct Layer {
        std::uint64_t signature = 0;
        SdlPtr<SDL_Texture> texture;
    };

    std::vector<DrawnItem> lastFrame_;
    std::unordered_map<const SceneObject*, Layer> layers_;
    bool partialRedraws_ = false;
    bool lastFrameWasPartial_ = false;
    bool wholeOutputStale_ = true;  // the output does not hold the last frame
    Pass pass_ = Pass::Draw;
    SDL_Rect measured_{};
    bool measuredExact_ = true;
    bool measuredLayerable_ = true;  // drawn unturned and unblended: a layer holds it exactly
};

}  // namespace ludo::platform::sdl
