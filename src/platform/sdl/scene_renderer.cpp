#include "platform/sdl/scene_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/media/palette.h"
#include "platform/media/ui_sprites.h"

namespace ludo::platform::sdl {

namespace {
constexpr float kFieldPadding = 24;
constexpr double kCaretBlink = 0.5;
constexpr Color kDefaultFieldText = Color::hex(0xFFFFFF);

float worldRotation(const SceneObject& object) {
    float total = 0;
    for (const SceneObject* o = &object; o; o = o->parent()) total += o->rotation;
    return total;
}

bool masked(ContentKind kind) { return kind == ContentKind::Password || kind == ContentKind::Pin; }

std::string shownText(const InputFieldComponent& input) {
    if (!masked(input.contentKind)) return input.text;
    std::string dots;
    for (char c : input.text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) dots += "\xE2\x80\xA2";  // a bullet per character
    }
    return dots;
}

void setColor(SDL_Texture* texture, Color color) {
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
}

// Opaque pictures are copied without blending, which is several times faster in software.
void setColor(const SpriteTextures::Sprite& sprite, Color tint) {
    setColor(sprite.texture, tint);
    SDL_SetTextureBlendMode(sprite.texture, sprite.opaque && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

SDL_Rect pixelRect(const CanvasTransform& transform, const Rect& world) {
    const Vec2 topLeft = transform.toPixels({world.left, world.top});
    const Vec2 bottomRight = transform.toPixels({world.right, world.bottom});
    const int x0 = static_cast<int>(std::floor(topLeft.x));
    const int y0 = static_cast<int>(std::floor(topLeft.y));
    return {x0, y0, static_cast<int>(std::ceil(bottomRight.x)) - x0, static_cast<int>(std::ceil(bottomRight.y)) - y0};
}
}  // namespace

// Where an object lands in output pixels.
struct SceneRenderer::Placement {
    SDL_FPoint centre{};
    float width = 0;   // untransformed size in pixels
    float height = 0;
    float unitX = 0;   // pixels per unit of the object's own size
    float unitY = 0;
    double angle = 0;  // SDL's clockwise degrees
    SDL_RendererFlip flip = SDL_FLIP_NONE;

    Placement(const SceneObject& object, const CanvasTransform& transform) {
        const Vec2 at = transform.toPixels(object.worldPosition());
        const Vec2 scale = object.worldScale();
        centre = {at.x, at.y};
        unitX = std::abs(scale.x) * transform.scale();
        unitY = std::abs(scale.y) * transform.scale();
        width = std::abs(object.size.x) * unitX;
        height = std::abs(object.size.y) * unitY;
        angle = -worldRotation(object);
        flip = static_cast<SDL_RendererFlip>((scale.x < 0 ? SDL_FLIP_HORIZONTAL : 0) |
                                             (scale.y < 0 ? SDL_FLIP_VERTICAL : 0));
    }

    // Draws part of a texture into the part of the object's box at (x, y) from its top
    // left, turning it about the object's centre.
    void copy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& source, float x, float y, float w,
              float h) const {
        if (w <= 0 || h <= 0 || source.w <= 0 || source.h <= 0) return;
        const SDL_FRect target{centre.x - width / 2 + x, centre.y - height / 2 + y, w, h};
        if (angle == 0 && flip == SDL_FLIP_NONE) {
            SDL_RenderCopyF(renderer, texture, &source, &target);  // the common case, and much faster in software
            return;
        }
        const SDL_FPoint pivot{centre.x - target.x, centre.y - target.y};
        SDL_RenderCopyExF(renderer, texture, &source, &target, angle, &pivot, flip);
    }
};

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, const media::ArtCatalog& catalog, const std::string& fontDirectory)
    : renderer_(renderer), sprites_(renderer, catalog), texts_(renderer, fontDirectory) {}

void SceneRenderer::setOutputSize(int width, int height) {
    transform_ = CanvasTransform(width, height);
    sprites_.setPixelsPerUnit(transform_.scale());
}

void SceneRenderer::draw(const Scene& scene, double realtime) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    const Color back = media::palette::kBackgroundTop;
    SDL_SetRenderDrawColor(renderer_, back.r, back.g, back.b, 255);
    SDL_RenderClear(renderer_);
    const SceneObject* focused = scene.focused();
    for (const SceneObject* object : scene.drawList()) {
        if (!object->picture && !object->text && !object->input && !object->toggle) continue;
        if (!applyClip(*object)) continue;
        const Placement at(*object, transform_);
        drawPicture(*object, at);
        if (object->input) {
            drawInputField(*object, at, object == focused, realtime);
        } else if (object->text) {
            drawText(*object->text, at);
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    texts_.endFrame();
    sprites_.collect();
}

std::optional<double> SceneRenderer::nextChangeIn(const Scene& scene, double realtime) const {
    if (!scene.focused()) return std::nullopt;
    return kCaretBlink - std::fmod(realtime, kCaretBlink);
}

bool SceneRenderer::applyClip(const SceneObject& object) {
    std::optional<SDL_Rect> clip;
    for (const SceneObject* o = object.parent(); o; o = o->parent()) {
        if (!o->scrollList) continue;
        const SDL_Rect rect = pixelRect(transform_, worldRect(*o));
        if (!clip) {
            clip = rect;
        } else if (SDL_Rect both; SDL_IntersectRect(&*clip, &rect, &both) == SDL_TRUE) {
            clip = both;
        } else {
            return false;
        }
    }
    if (clip && (clip->w <= 0 || clip->h <= 0)) return false;
    SDL_RenderSetClipRect(renderer_, clip ? &*clip : nullptr);
    return true;
}

void SceneRenderer::drawPicture(const SceneObject& object, const Placement& at) {
    std::string_view spriteName;
    const PictureComponent* picture = object.picture ? &*object.picture : nullptr;
    if (picture) {
        if (picture->tint.a == 0) return;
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

void SceneRenderer::drawTexture(const SpriteTextures::Sprite& sprite, const Placement& box, float fill,
                                bool preserveAspect) {
    fill = std::clamp(fill, 0.0f, 1.0f);
    if (fill <= 0 || box.width <= 0 || box.height <= 0) return;
    Placement at = box;
    if (preserveAspect && sprite.width > 0 && sprite.height > 0) {
        const float aspect = static_cast<float>(sprite.width) / static_cast<float>(sprite.height);
        if (at.width / at.height > aspect) {
            at.width = at.height * aspect;
        } else {
            at.height = at.width / aspect;
        }
    }
    const float width = at.width * fill;
    if (sprite.slice <= 0) {
        const SDL_Rect source{0, 0, std::max(1, static_cast<int>(std::lround(static_cast<float>(sprite.width) * fill))),
                              sprite.height};
        at.copy(renderer_, sprite.texture, source, 0, 0, width, at.height);
        return;
    }
    // Nine pieces: the corners keep their size, the edges stretch one way, the middle both.
    const float sourceUnit = static_cast<float>(sprite.width) / sprite.size.x;
    const int s = std::min({static_cast<int>(std::lround(sprite.slice * sourceUnit)), sprite.width / 2, sprite.height / 2});
    float corner = sprite.slice * std::min(at.unitX, at.unitY);
    corner = std::min({corner, width / 2, at.height / 2});
    const int sourceX[4] = {0, s, sprite.width - s, sprite.width};
    const int sourceY[4] = {0, s, sprite.height - s, sprite.height};
    const float targetX[4] = {0, corner, width - corner, width};
    const float targetY[4] = {0, corner, at.height - corner, at.height};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const SDL_Rect source{sourceX[column], sourceY[row], sourceX[column + 1] - sourceX[column],
                                  sourceY[row + 1] - sourceY[row]};
            at.copy(renderer_, sprite.texture, source, targetX[column], targetY[row],
                    targetX[column + 1] - targetX[column], targetY[row + 1] - targetY[row]);
        }
    }
}

void SceneRenderer::drawText(const TextComponent& text, const Placement& at) {
    if (text.text.empty() || text.color.a == 0) return;
    int size = static_cast<int>(std::lround(text.fontSize * at.unitY));
    if (size < 2) return;
    const int wrapWidth = text.wrap && at.width > 0 ? static_cast<int>(at.width) : 0;
    const TextTextures::Text* drawn = texts_.get(text.text, text.bold, size, wrapWidth, text.align);
    if (!drawn) return;
    // Text that does not fit its box is drawn smaller rather than spilling out.
    const bool multiLine = wrapWidth > 0 || text.text.find('\n') != std::string::npos;
    float shrink = 1;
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
    at.copy(renderer_, drawn->texture, {0, 0, drawn->width, drawn->height}, x, (at.height - h) / 2, w, h);
}

void SceneRenderer::drawInputField(const SceneObject& object, const Placement& at, bool focused, double realtime) {
    const InputFieldComponent& input = *object.input;
    const TextComponent style = object.text ? *object.text : TextComponent{"", kDefaultFieldText};
    const int size = static_cast<int>(std::lround(style.fontSize * at.unitY));
    if (size < 2) return;
    const std::string shown = shownText(input);
    const bool placeholder = shown.empty();
    const Color color = placeholder ? media::palette::kTextSecondary.withAlpha(static_cast<std::uint8_t>(style.color.a * 3 / 4)) : style.color;
    const float padding = kFieldPadding * at.unitX;
    const float inner = at.width - 2 * padding;

    // Keep the field's own rectangle as the clip, inside any list clip already set.
    SDL_Rect current;
    SDL_RenderGetClipRect(renderer_, &current);
    SDL_Rect field{static_cast<int>(at.centre.x - at.width / 2), static_cast<int>(at.centre.y - at.height / 2),
                   static_cast<int>(std::ceil(at.width)), static_cast<int>(std::ceil(at.height))};
    if (!SDL_RectEmpty(&current) && SDL_IntersectRect(&current, &field, &field) == SDL_FALSE) return;
    if (at.angle == 0) SDL_RenderSetClipRect(renderer_, &field);

    float textEnd = padding;
    const std::string& content = placeholder ? input.placeholder : shown;
    if (const TextTextures::Text* drawn = texts_.get(content, style.bold, size, 0, TextAlign::Left)) {
        const float w = static_cast<float>(drawn->width);
        const float h = static_cast<float>(drawn->height);
        // A long entry shows its end, where the typing happens.
        const float x = !placeholder && w > inner ? padding + inner - w : padding;
        setColor(drawn->texture, color);
        at.copy(renderer_, drawn->texture, {0, 0, drawn->width, drawn->height}, x, (at.height - h) / 2, w, h);
        if (!placeholder) textEnd = x + w;
    }
    if (focused && std::fmod(realtime, 2 * kCaretBlink) < kCaretBlink) {
        const SpriteTextures::Sprite& white = sprites_.sprite(media::sprites::kWhite);
        if (white.texture) {
            const float caretHeight = static_cast<float>(size) * 1.2f;
            setColor(white, style.color);
            at.copy(renderer_, white.texture, {0, 0, 1, 1}, textEnd + 2, (at.height - caretHeight) / 2,
                    std::max(2.0f, 3 * at.unitX), caretHeight);
        }
    }
    SDL_RenderSetClipRect(renderer_, SDL_RectEmpty(&current) ? nullptr : &current);
}

}  // namespace ludo::platform::sdl
