/*
 * Feeds an object's visible state into a running hash and returns the result. The order of the
 * calls matters, since each byte is mixed into the value left by those before it, and each
 * optional part starts with its own tag.
 */
#include "platform/scene/visual_signature.h"

#include <bit>
#include <string_view>

namespace ludo::platform {

namespace {

// 64-bit FNV-1a over the bytes fed in.
class Fold {
  public:
    void bytes(const void* data, std::size_t count) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < count; ++i) value_ = (value_ ^ p[i]) * 0x100000001B3ULL;
    }
    void number(std::uint64_t n) { bytes(&n, sizeof n); }
    // Hashes the exact bit pattern, so even the smallest change of a float counts, and 0.0 differs
    // from -0.0.
    void number(float f) { number(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(f))); }
    void vec(Vec2 v) {
        number(v.x);
        number(v.y);
    }
    void color(Color c) {
        // Channels 1, 2, 3, 4 pack into 0x01020304.
        number(static_cast<std::uint64_t>(c.r) << 24 | c.g << 16 | c.b << 8 | c.a);
    }
    void text(std::string_view s) {
        // The length goes first, so that "ab" then "c" does not feed the same bytes as "a" then
        // "bc".
        number(static_cast<std::uint64_t>(s.size()));
        bytes(s.data(), s.size());
    }
    // A tag between parts, so that an absent part never reads as a present one.
    void part(std::uint64_t tag) { number(tag); }
    std::uint64_t value() const { return value_; }

  private:
    std::uint64_t value_ = 0xCBF29CE484222325ULL;
};

}  // namespace

std::uint64_t visualSignature(const SceneObject& object) {
    Fold fold;
    fold.vec(object.worldPosition());
    fold.vec(object.worldScale());
    fold.number(object.worldRotation());
    fold.vec(object.size);
    if (const auto& picture = object.picture) {
        fold.part(1);
        fold.text(picture->sprite);
        // The bitmap counts by its address, not by its pixels: a change made inside the same
        // bitmap leaves the signature as it was.
        fold.number(
            static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(picture->bitmap.get())));
        fold.color(picture->tint);
        fold.number(picture->fill);
        fold.number(static_cast<std::uint64_t>(picture->preserveAspect));
    }
    if (const auto& text = object.text) {
        fold.part(2);
        fold.text(text->text);
        fold.color(text->color);
        fold.number(text->fontSize);
        // Bold sits at bit 8, the alignment starts at bit 1 and wrap is bit 0: bold, alignment 2
        // and wrap give 256 + 4 + 1 = 261.
        fold.number(static_cast<std::uint64_t>(text->bold) << 8 |
                    static_cast<std::uint64_t>(text->align) << 1 |
                    static_cast<std::uint64_t>(text->wrap));
    }
    if (const auto& input = object.input) {
        fold.part(3);
        fold.text(input->text);
        fold.text(input->placeholder);
        fold.number(static_cast<std::uint64_t>(input->contentKind));
    }
    if (const auto& toggle = object.toggle) {
        fold.part(4);
        fold.number(static_cast<std::uint64_t>(toggle->isOn));
    }
    return fold.value();
}

}  // namespace ludo::platform
