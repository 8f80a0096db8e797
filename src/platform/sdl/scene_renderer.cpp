/*
 * Draws a scene through SDL and, where it can, repaints only the parts that differ from the last
 * frame. drawChanges has collect build one DrawnItem per visible object, gets the damaged
 * rectangles by comparing them with lastFrame_, and has paint redraw either those or the whole
 * output. The same drawing code runs in two modes chosen by pass_: measuring, where copy only
 * notes the pixels and exactness of each copy, and drawing, where it calls SDL. Any new drawing
 * must therefore go through copy, or its pixels will be missing from the bounds that partial
 * redraws rely on.
 */
#include "platform/sdl/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/media/palette.h"
#include "platform/media/ui_sprites.h"
#include "platform/scene/visual_signature.h"

namespace ludo::platform::sdl {

namespace {
constexpr float kFieldPadding = 24;
// Seconds the caret stays shown and then hidden, so a full cycle is twice this.
constexpr double kCaretBlink = 0.5;
constexpr Color kDefaultFieldText = Color::hex(0xFFFFFF);
// Changed rectangles covering more of the output than this are drawn as a whole frame.
constexpr double kWholeRedrawShare = 0.6;
// Pixels added around a measured copy: SDL rounds float rectangles its own way.
constexpr int kBoundsMargin = 2;
// Opaque stretched pictures covering more of the output than this (backgrounds) are
// kept drawn in a layer of their own, from which a partial redraw copies its part.
constexpr double kLayerShare = 0.125;

// Objects with none of these, such as plain parents that only group others, get no DrawnItem at
// all.
bool drawable(const SceneObject& object) {
    return object.picture || object.text || object.input || object.toggle;
}

std::uint64_t mix(std::uint64_t signature, std::uint64_t value) {
    return (signature ^ (value + 0x9E3779B97F4A7C15ULL + (signature << 6) + (signature >> 2))) *
           0x100000001B3ULL;
}

std::uint64_t mix(std::uint64_t signature, const SDL_Rect& rect) {
    // Each pair of coordinates is packed into one 64-bit value. The cast to 32 unsigned bits comes
    // first because a negative y widened directly would fill the upper half with ones and wipe out
    // x.
    signature =
        mix(signature, static_cast<std::uint64_t>(static_cast<std::uint32_t>(rect.x)) << 32 |
                           static_cast<std::uint32_t>(rect.y));
    return mix(signature, static_cast<std::uint64_t>(static_cast<std::uint32_t>(rect.w)) << 32 |
                              static_cast<std::uint32_t>(rect.h));
}

// The pixel rectangle around a copy's target, turned by `angle` degrees about `pivot`.
SDL_Rect coveredPixels(const SDL_FRect& target, double angle, SDL_FPoint pivot) {
    float left = target.x;
    float top = target.y;
    float right = target.x + target.w;
    float bottom = target.y + target.h;
    if (angle != 0) {
        const double radians = angle * 3.14159265358979323846 / 180.0;
        const float c = static_cast<float>(std::cos(radians));
        const float s = static_cast<float>(std::sin(radians));
        const SDL_FPoint centre{target.x + pivot.x, target.y + pivot.y};
        left = top = INFINITY;
        right = bottom = -INFINITY;
        for (const float x : {target.x, target.x + target.w}) {
            for (const float y : {target.y, target.y + target.h}) {
                const float dx = x - centre.x;
                const float dy = y - centre.y;
                const float turnedX = centre.x + dx * c - dy * s;
                const float turnedY = centre.y + dx * s + dy * c;
                left = std::min(left, turnedX);
                right = std::max(right, turnedX);
                top = std::min(top, turnedY);
                bottom = std::max(bottom, turnedY);
            }
        }
    }
    // Edges are rounded outwards before the margin is added. A target from x 10.3 to 20.6 starts
    // at 10 - 2 = 8 and ends at 21 + 2 = 23, so it is 15 wide. Bounds that are too large only cost
    // extra drawing, while bounds that are too small would leave old pixels behind.
    const int x0 = static_cast<int>(std::floor(left)) - kBoundsMargin;
    const int y0 = static_cast<int>(std::floor(top)) - kBoundsMargin;
    return {x0, y0, static_cast<int>(std::ceil(right)) + kBoundsMargin - x0,
            static_cast<int>(std::ceil(bottom)) + kBoundsMargin - y0};
}

void unite(SDL_Rect& into, const SDL_Rect& rect) {
    // An empty rectangle means nothing has been noted yet, so the first copy sets the bounds by
    // itself.
    if (into.w <= 0 || into.h <= 0) {
        into = rect;
    } else {
        SDL_UnionRect(&into, &rect, &into);
    }
}

bool masked(ContentKind kind) {
    return kind == ContentKind::Password || kind == ContentKind::Pin;
}

std::string shownText(const InputFieldComponent& input) {
    if (!masked(input.contentKind)) return input.text;
    std::string dots;
    for (char c : input.text) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte letter
        // such as é gives one bullet and not two.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            dots += "\xE2\x80\xA2";  // a bullet per character
    }
    return dots;
}

void setColor(SDL_Texture* texture, Color color) {
    // SDL keeps these values on the texture, which several objects may share, so they are set
    // before each copy and not once per texture.
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
}

// Opaque pictures are copied without blending, which is several times faster in software.
void setColor(const SpriteTextures::Sprite& sprite, Color tint) {
    // Drawing code calls this in the measuring pass too, since copy reads the blend mode set here
    // to tell whether a picture is opaque.
    setColor(sprite.texture, tint);
    SDL_SetTextureBlendMode(
        sprite.texture, sprite.opaque && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

SDL_Rect pixelRect(const CanvasTransform& transform, const Rect& world) {
    const Vec2 topLeft = transform.toPixels({world.left, world.top});
    const Vec2 bottomRight = transform.toPixels({world.right, world.bottom});
    // Rounded outwards so that a pixel partly inside the rectangle belongs to it: edges at 10.2
    // and 20.1 give x 10 and width 11.
    const int x0 = static_cast<int>(std::floor(topLeft.x));
    const int y0 = static_cast<int>(std::floor(topLeft.y));
    return {x0, y0, static_cast<int>(std::ceil(bottomRight.x)) - x0,
            static_cast<int>(std::ceil(bottomRight.y)) - y0};
}
}  // namespace

// Where an object lands in output pixels.
struct SceneRenderer::Placement {
    SDL_FPoint centre{};
    float width = 0;  // untransformed size in pixels
    float height = 0;
    float unitX = 0;  // pixels per unit of the object's own size
    float unitY = 0;
    double angle = 0;  // SDL's clockwise degrees
    SDL_RendererFlip flip = SDL_FLIP_NONE;

    Placement(const SceneObject& object, const CanvasTransform& transform) {
        const Vec2 at = transform.toPixels(object.worldPosition());
        const Vec2 scale = object.worldScale();
        centre = {at.x, at.y};
        // The sizes use the scale without its sign, and the sign becomes a flip below. A scale of
        // -2 at 1.5 pixels per unit gives 3 pixels per unit, so a size of 100 is 300 pixels wide
        // and mirrored.
        unitX = std::abs(scale.x) * transform.scale();
        unitY = std::abs(scale.y) * transform.scale();
        width = std::abs(object.size.x) * unitX;
        height = std::abs(object.size.y) * unitY;
        angle = -object.worldRotation();
        flip = static_cast<SDL_RendererFlip>((scale.x < 0 ? SDL_FLIP_HORIZONTAL : 0) |
                                             (scale.y < 0 ? SDL_FLIP_VERTICAL : 0));
    }
};

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, const media::ArtCatalog& catalog,
                             const std::string& fontDirectory)
    : renderer_(renderer), sprites_(renderer, catalog), texts_(renderer, fontDirectory) {}

void SceneRenderer::setOutputSize(int width, int height) {
    transform_ = CanvasTransform(width, height);
    sprites_.setPixelsPerUnit(transform_.scale());
    wholeOutputStale_ = true;
}

void SceneRenderer::draw(const Scene& scene, double realtime) {
    // With the flag set, drawChanges skips the comparison and paints the whole output, so its
    // result needs no check here.
    wholeOutputStale_ = true;
    drawChanges(scene, realtime);
}

// Returns false when nothing was painted, which lets the caller leave the picture on screen as it
// is. The item list replaces lastFrame_ in both cases, and it must do so only after damagedAreas
// has compared the two.
bool SceneRenderer::drawChanges(const Scene& scene, double realtime) {
    std::vector<DrawnItem> items = collect(scene, realtime);
    bool whole = wholeOutputStale_;
    std::vector<SDL_Rect> areas;
    if (!whole) {
        areas = damagedAreas(lastFrame_, items);
        if (areas.empty()) {
            lastFrame_ = std::move(items);
            return false;
        }
        // Many or large areas cost about as much as a full frame, and items that meet several of
        // them are drawn once for each. On an output of 1,000,000 pixels the switch comes above
        // 600,000.
        whole = !partialRedraws_ ||
                static_cast<double>(areaOf(areas)) > kWholeRedrawShare * outputArea();
    }
    if (whole) {
        paint(items, std::nullopt, scene, realtime);
    } else {
        for (const SDL_Rect& area : areas) paint(items, area, scene, realtime);
    }
    lastFrameWasPartial_ = !whole;
    keepLayersOf(items);
    wholeOutputStale_ = false;
    lastFrame_ = std::move(items);
    texts_.endFrame();
    sprites_.collect();
    return true;
}

// The items keep the order of the draw list, which paint relies on for what covers what. An object
// whose signature matches its entry in the last frame takes over the measured values; the others
// are measured afresh.
std::vector<DrawnItem> SceneRenderer::collect(const Scene& scene, double realtime) {
    std::unordered_map<const SceneObject*, const DrawnItem*> last;
    last.reserve(lastFrame_.size());
    // These pointers lead into lastFrame_, so it must not change while the map is in use. Objects
    // from the last frame serve only as keys here and are not read, as they may be gone by now.
    for (const DrawnItem& item : lastFrame_) last.emplace(item.object, &item);
    const SceneObject* focused = scene.focused();
    const bool caretShown = std::fmod(realtime, 2 * kCaretBlink) < kCaretBlink;

    std::vector<DrawnItem> items;
    for (const SceneObject* object : scene.drawList()) {
        if (!drawable(*object)) continue;
        bool hidden = false;
        DrawnItem item{object, visualSignature(*object), {}, true,
                       false,  listClip(*object, hidden)};
        if (hidden) continue;
        // The caret is not part of the object's own signature. Mixing in 2 or 1 makes the field
        // count as changed at each blink, and also when it gains or loses the focus, since an
        // unfocused field mixes in neither.
        if (object == focused) item.signature = mix(item.signature, caretShown ? 2 : 1);
        // A list that moves or changes size can reveal or hide part of an object that did not
        // change itself, so the clip counts as part of its look.
        if (item.listClip) item.signature = mix(item.signature, *item.listClip);
        if (const auto found = last.find(object);
            found != last.end() && found->second->signature == item.signature) {
            item.bounds = found->second->bounds;
            item.exact = found->second->exact;
            item.layered = found->second->layered;
        } else {
            measure(item, object == focused, realtime);
        }
        items.push_back(item);
    }
    return items;
}

// Runs the real drawing code with pass_ set to Measure, so the bounds come from the same layout
// that is drawn later. The measured fields are reset first because copy only adds to them, and
// pass_ has to be back at Draw before anything is painted.
void SceneRenderer::measure(DrawnItem& item, bool focused, double realtime) {
    pass_ = Pass::Measure;
    measured_ = {};
    measuredExact_ = true;
    measuredLayerable_ = true;
    drawObject(*item.object, focused, realtime);
    pass_ = Pass::Draw;
    item.bounds = measured_;
    // SDL_IntersectRect fails when the object lies wholly outside its list. Empty bounds then keep
    // it out of every partial redraw.
    if (item.listClip && SDL_IntersectRect(&item.bounds, &*item.listClip, &item.bounds) != SDL_TRUE)
        item.bounds = {};
    // Only inexact items gain from a layer, as exact ones can be clipped directly. Of an output of
    // 1,000,000 pixels the bounds must cover more than 125,000.
    item.layered = !measuredExact_ && measuredLayerable_ && !item.listClip &&
                   static_cast<double>(item.bounds.w) * item.bounds.h > kLayerShare * outputArea();
    item.exact = measuredExact_ || item.layered;
}

double SceneRenderer::outputArea() const {
    return static_cast<double>(transform_.outputWidth()) * transform_.outputHeight();
}

// Draws the items over a fresh background, either on the whole output or clipped to one area. It
// goes through all items from back to front, because even an unchanged object must be drawn again
// where the fill wiped it out.
void SceneRenderer::paint(const std::vector<DrawnItem>& items, const std::optional<SDL_Rect>& area,
                          const Scene& scene, double realtime) {
    const Color back = media::palette::kBackgroundTop;
    SDL_SetRenderDrawColor(renderer_, back.r, back.g, back.b, 255);
    if (area) {
        SDL_RenderSetClipRect(renderer_, &*area);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        // SDL_RenderClear ignores the clip rectangle and would wipe the whole output, so an area
        // is filled instead. Blending is off for the fill so that it replaces the old pixels.
        SDL_RenderFillRect(renderer_, &*area);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    } else {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderClear(renderer_);
    }
    const SceneObject* focused = scene.focused();
    for (const DrawnItem& item : items) {
        if (area && SDL_HasIntersection(&item.bounds, &*area) != SDL_TRUE) continue;
        if (area && item.layered) {
            if (SDL_Texture* layer = layerOf(item, realtime)) {
                SDL_RenderSetClipRect(renderer_, &*area);
                SDL_RenderCopy(renderer_, layer, &*area, &*area);
                continue;
            }
        }
        std::optional<SDL_Rect> clip = item.listClip;
        // An item in a list is held to both its list and the area. Its bounds can meet the area by
        // their margin alone, so the overlap may still be empty, and the item is then skipped.
        if (area && clip && SDL_IntersectRect(&*clip, &*area, &*clip) != SDL_TRUE) continue;
        // With neither a list clip nor an area this passes an empty optional, which turns clipping
        // off and so removes the clip of the item before.
        setClip(clip ? clip : area);
        drawObject(*item.object, item.object == focused, realtime);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

// Returns the texture holding the item drawn on its own, drawing it anew when the signature has
// changed. It is null if the texture can't be created, in which case paint draws the object
// directly.
SDL_Texture* SceneRenderer::layerOf(const DrawnItem& item, double realtime) {
    Layer& layer = layers_[item.object];
    // The texture is tested as well as the signature, because a failed creation leaves the new
    // signature stored with no texture; the next call then tries again.
    if (layer.texture && layer.signature == item.signature) return layer.texture.get();
    layer.signature = item.signature;
    layer.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                          SDL_TEXTUREACCESS_TARGET, transform_.outputWidth(),
                                          transform_.outputHeight()));
    if (!layer.texture) return nullptr;
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, layer.texture.get());
    SDL_RenderSetClipRect(renderer_, nullptr);
    // This replaces the draw colour paint had set. Paint has done its fill by then and sets the
    // colour again at its next call.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    drawObject(*item.object, false, realtime);
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetTextureBlendMode(layer.texture.get(), SDL_BLENDMODE_NONE);
    return layer.texture.get();
}

void SceneRenderer::keepLayersOf(const std::vector<DrawnItem>& items) {
    // A layer outlives the frame only while an item is still layered and looks the same, so
    // textures of vanished, changed or no longer layered objects don't pile up.
    std::erase_if(layers_, [&items](const auto& entry) {
        return std::none_of(items.begin(), items.end(), [&entry](const DrawnItem& item) {
            return item.layered && item.object == entry.first &&
                   item.signature == entry.second.signature;
        });
    });
}

// The picture comes first so that text lies on top of it. An object with an input field does not
// draw its text component as text; drawInputField takes only the style from it.
void SceneRenderer::drawObject(const SceneObject& object, bool focused, double realtime) {
    const Placement at(object, transform_);
    drawPicture(object, at);
    if (object.input) {
        drawInputField(object, at, focused, realtime);
    } else if (object.text) {
        drawText(*object.text, at);
    }
}

std::optional<double> SceneRenderer::nextChangeIn(const Scene& scene, double realtime) const {
    if (!scene.focused()) return std::nullopt;
    // The time left in the current half of the blink: at 1.3 seconds, 0.5 - 0.3 = 0.2. It must
    // follow the same clock and period as the caret test in collect, or the loop would wake at the
    // wrong moment.
    return kCaretBlink - std::fmod(realtime, kCaretBlink);
}

std::optional<SDL_Rect> SceneRenderer::listClip(const SceneObject& object, bool& hidden) const {
    std::optional<SDL_Rect> clip;
    // Lists can be nested, so the clips of all scrolling ancestors are intersected. Ancestors with
    // no overlap set hidden, and the object is then left out of the frame.
    for (const SceneObject* o = object.parent(); o; o = o->parent()) {
        if (!o->scrollList) continue;
        const SDL_Rect rect = pixelRect(transform_, worldRect(*o));
        if (!clip) {
            clip = rect;
        } else if (SDL_Rect both; SDL_IntersectRect(&*clip, &rect, &both) == SDL_TRUE) {
            clip = both;
        } else {
            hidden = true;
        }
    }
    if (clip && (clip->w <= 0 || clip->h <= 0)) hidden = true;
    return clip;
}

void SceneRenderer::setClip(const std::optional<SDL_Rect>& clip) {
    SDL_RenderSetClipRect(renderer_, clip ? &*clip : nullptr);
}

// Draws part of a texture into the part of the object's box at (x, y) from its top left,
// turning it about the object's centre; when measuring, notes the pixels it would cover.
void SceneRenderer::copy(const Placement& at, SDL_Texture* texture, const SDL_Rect& source, float x,
                         float y, float w, float h) {
    if (w <= 0 || h <= 0 || source.w <= 0 || source.h <= 0) return;
    const SDL_FRect target{at.centre.x - at.width / 2 + x, at.centre.y - at.height / 2 + y, w, h};
    // SDL counts the pivot from the target's own top left. Giving the object's centre in those
    // terms makes the pieces of a nine-piece picture turn together and not each about its own
    // middle.
    const SDL_FPoint pivot{at.centre.x - target.x, at.centre.y - target.y};
    const bool plain = at.angle == 0 && at.flip == SDL_FLIP_NONE;
    if (pass_ == Pass::Measure) {
        unite(measured_, coveredPixels(target, at.angle, pivot));
        // Both flags can only go from true to false, so one stretched, turned or flipped copy
        // makes the whole object inexact.
        const bool unstretched = static_cast<int>(w) == source.w && static_cast<int>(h) == source.h;
        measuredExact_ = measuredExact_ && plain && unstretched;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        // Opaque sprites have blending switched off by setColor just before this, so the mode
        // shows whether the copy hides what lies beneath. If the query fails, the preset BLEND
        // rules out a layer.
        SDL_GetTextureBlendMode(texture, &blend);
        measuredLayerable_ = measuredLayerable_ && plain && blend == SDL_BLENDMODE_NONE;
        return;
    }
    if (plain) {
        SDL_RenderCopyF(renderer_, texture, &source,
                        &target);  // the common case, and much faster in software
        return;
    }
    SDL_RenderCopyExF(renderer_, texture, &source, &target, at.angle, &pivot, at.flip);
}

void SceneRenderer::drawPicture(const SceneObject& object, const Placement& at) {
    std::string_view spriteName;
    const PictureComponent* picture = object.picture ? &*object.picture : nullptr;
    if (picture) {
        if (picture->tint.a == 0) return;
        // A bitmap that yields no sprite falls through to the sprite name, so the name serves as
        // the fallback picture.
        if (picture->bitmap) {
            if (const SpriteTextures::Sprite* sprite = sprites_.bitmap(picture->bitmap)) {
                setColor(*sprite, picture->tint);
                drawTexture(*sprite, at, picture->fill, picture->preserveAspect);
                return;
            }
        }
        spriteName = picture->sprite;
        if (spriteName.empty() && !picture->bitmap) return;
    } else if (object.toggle) {
        spriteName = object.toggle->isOn ? media::sprites::kToggleOn : media::sprites::kToggleOff;
    } else {
        return;
    }
    const SpriteTextures::Sprite& sprite = sprites_.sprite(spriteName);
    if (!sprite.texture) return;
    setColor(sprite, picture ? picture->tint : Color{});
    drawTexture(sprite, at, picture ? picture->fill : 1, picture && picture->preserveAspect);
}

void SceneRenderer::drawTexture(const SpriteTextures::Sprite& sprite, const Placement& box,
                                float fill, bool preserveAspect) {
    fill = std::clamp(fill, 0.0f, 1.0f);
    if (fill <= 0 || box.width <= 0 || box.height <= 0) return;
    Placement at = box;
    if (preserveAspect && sprite.width > 0 && sprite.height > 0) {
        const float aspect = static_cast<float>(sprite.width) / static_cast<float>(sprite.height);
        // The smaller side decides, and the centre stays put: a 2:1 sprite in a box of 300 by 100
        // becomes 200 by 100 in the middle of it.
        if (at.width / at.height > aspect) {
            at.width = at.height * aspect;
        } else {
            at.height = at.width / aspect;
        }
    }
    const float width = at.width * fill;
    if (sprite.slice <= 0) {
        // The source is cut by the same share as the target, so a partly filled bar is uncovered
        // from the left and not squeezed. A sprite 200 wide at fill 0.25 copies its first 50
        // columns into the first quarter of the box, and at least one column is kept for tiny
        // fills.
        const SDL_Rect source{
            0, 0,
            std::max(1, static_cast<int>(std::lround(static_cast<float>(sprite.width) * fill))),
            sprite.height};
        copy(at, sprite.texture, source, 0, 0, width, at.height);
        return;
    }
    // Nine pieces: the corners keep their size, the edges stretch one way, the middle both.
    const float sourceUnit = static_cast<float>(sprite.width) / sprite.size.x;
    // The border in texture pixels: a slice of 12 on a sprite 128 pixels wide for 64 units gives
    // 24. Halving the sides as a limit keeps the two borders from overlapping.
    const int s = std::min({static_cast<int>(std::lround(sprite.slice * sourceUnit)),
                            sprite.width / 2, sprite.height / 2});
    // The smaller of the two scales keeps corners square in an unevenly scaled box. A corner of 18
    // in a width of 30 is cut to 15, which leaves the middle column no width, and copy skips such
    // pieces.
    float corner = sprite.slice * std::min(at.unitX, at.unitY);
    corner = std::min({corner, width / 2, at.height / 2});
    const int sourceX[4] = {0, s, sprite.width - s, sprite.width};
    const int sourceY[4] = {0, s, sprite.height - s, sprite.height};
    const float targetX[4] = {0, corner, width - corner, width};
    const float targetY[4] = {0, corner, at.height - corner, at.height};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const SDL_Rect source{sourceX[column], sourceY[row],
                                  sourceX[column + 1] - sourceX[column],
                                  sourceY[row + 1] - sourceY[row]};
            copy(at, sprite.texture, source, targetX[column], targetY[row],
                 targetX[column + 1] - targetX[column], targetY[row + 1] - targetY[row]);
        }
    }
}

void SceneRenderer::drawText(const TextComponent& text, const Placement& at) {
    if (text.text.empty() || text.color.a == 0) return;
    int size = static_cast<int>(std::lround(text.fontSize * at.unitY));
    if (size < 2) return;
    // Zero stands for no wrapping, which is also what a box without width gets.
    const int wrapWidth = text.wrap && at.width > 0 ? static_cast<int>(at.width) : 0;
    const TextTextures::Text* drawn = texts_.get(text.text, text.bold, size, wrapWidth, text.align);
    if (!drawn) return;
    // Text that does not fit its box is drawn smaller rather than spilling out.
    const bool multiLine = wrapWidth > 0 || text.text.find('\n') != std::string::npos;
    float shrink = 1;
    // A single line is fitted by width and several lines by height, since wrapping already takes
    // care of the width.
    if (!multiLine && at.width > 0 && static_cast<float>(drawn->width) > at.width) {
        shrink = at.width / static_cast<float>(drawn->width);
    } else if (multiLine && at.height > 0 && static_cast<float>(drawn->height) > at.height) {
        shrink = at.height / static_cast<float>(drawn->height);
    }
    if (shrink < 1) {
        size = std::max(2, static_cast<int>(std::floor(static_cast<float>(size) * shrink)));
        drawn = texts_.get(text.text, text.bold, size, wrapWidth, text.align);
        if (!drawn) return;
    }
    const float w = static_cast<float>(drawn->width);
    const float h = static_cast<float>(drawn->height);
    float x = (at.width - w) / 2;
    if (text.align == TextAlign::Left) x = 0;
    if (text.align == TextAlign::Right) x = at.width - w;
    setColor(drawn->texture, text.color);
    copy(at, drawn->texture, {0, 0, drawn->width, drawn->height}, x, (at.height - h) / 2, w, h);
}

// Draws the entry or its placeholder, then the caret. The caret's place depends on where the text
// ended, so the text has to come first.
void SceneRenderer::drawInputField(const SceneObject& object, const Placement& at, bool focused,
                                   double realtime) {
    const InputFieldComponent& input = *object.input;
    const TextComponent style = object.text ? *object.text : TextComponent{"", kDefaultFieldText};
    const int size = static_cast<int>(std::lround(style.fontSize * at.unitY));
    if (size < 2) return;
    const std::string shown = shownText(input);
    const bool placeholder = shown.empty();
    const Color color = placeholder ? media::palette::kTextSecondary.withAlpha(
                                          static_cast<std::uint8_t>(style.color.a * 3 / 4))
                                    : style.color;
    const float padding = kFieldPadding * at.unitX;
    const float inner = at.width - 2 * padding;

    // Keep the field's own rectangle as the clip, inside any clip already set. Measuring
    // leaves the clip alone: it notes the whole of every copy.
    const bool drawing = pass_ == Pass::Draw;
    SDL_Rect current{};
    if (drawing) {
        // SDL gives an empty rectangle when no clip is set, and the tests on current below, as
        // well as the restoring at the end, read it that way.
        SDL_RenderGetClipRect(renderer_, &current);
        SDL_Rect field{static_cast<int>(at.centre.x - at.width / 2),
                       static_cast<int>(at.centre.y - at.height / 2),
                       static_cast<int>(std::ceil(at.width)),
                       static_cast<int>(std::ceil(at.height))};
        if (!SDL_RectEmpty(&current) && SDL_IntersectRect(&current, &field, &field) == SDL_FALSE)
            return;
        // SDL's clip is an upright rectangle and can't follow a turned field, so such a field
        // keeps the clip it came with.
        if (at.angle == 0) SDL_RenderSetClipRect(renderer_, &field);
    }

    float textEnd = padding;
    const std::string& content = placeholder ? input.placeholder : shown;
    if (const TextTextures::Text* drawn =
            texts_.get(content, style.bold, size, 0, TextAlign::Left)) {
        // With padding 24 and inner width 300, text 500 wide starts at 24 + 300 - 500 = -176, so
        // its end lies at 324, the right edge of the inner part, and the clip cuts off its start.
        const float w = static_cast<float>(drawn->width);
        const float h = static_cast<float>(drawn->height);
        // A long entry shows its end, where the typing happens.
        const float x = !placeholder && w > inner ? padding + inner - w : padding;
        setColor(drawn->texture, color);
        copy(at, drawn->texture, {0, 0, drawn->width, drawn->height}, x, (at.height - h) / 2, w, h);
        // With a placeholder the caret stays at the left padding, where the first typed character
        // will appear.
        if (!placeholder) textEnd = x + w;
    }
    // The same test as in collect, which puts the caret's state into the signature. If the two
    // differed, the caret could change without its field being redrawn.
    if (focused && std::fmod(realtime, 2 * kCaretBlink) < kCaretBlink) {
        const SpriteTextures::Sprite& white = sprites_.sprite(media::sprites::kWhite);
        if (white.texture) {
            const float caretHeight = static_cast<float>(size) * 1.2f;
            setColor(white, style.color);
            // One white pixel is stretched to the caret's size and tinted with the text colour.
            // The width is at least two pixels, so that it stays visible on small outputs.
            copy(at, white.texture, {0, 0, 1, 1}, textEnd + 2, (at.height - caretHeight) / 2,
                 std::max(2.0f, 3 * at.unitX), caretHeight);
        }
    }
    // Puts back the clip found on entry, so that the field's own rectangle does not cut off what
    // is drawn next.
    if (drawing) SDL_RenderSetClipRect(renderer_, SDL_RectEmpty(&current) ? nullptr : &current);
}

}  // namespace ludo::platform::sdl
