/*
 * Renders text with SDL_ttf into white textures and caches them by everything that shapes the
 * result. A request looks for its key first, and only a miss opens a font, which has a cache of
 * its own, and renders. Both caches stamp their entries with the frame counter that endFrame
 * advances: fonts use it to choose which one to evict, texts to find the stale ones. The bytes of
 * a font file are read once and must stay unchanged in memory while a font opened from them is in
 * use.
 */
#include "platform/sdl/text_textures.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/log/log.h"

namespace ludo::platform::sdl {

namespace {
constexpr std::uint64_t kKeepFrames = 240;
// Up to this many texts stay whatever their age: a frame that redraws only a part of the
// screen does not use the texts elsewhere, which are still shown.
constexpr std::size_t kAlwaysKept = 160;
constexpr std::size_t kMaxFonts = 24;
constexpr int kMaxPixelSize = 600;

std::vector<char> readFile(const std::string& path) {
    // Opening at the end makes tellg give the file's size, so the buffer is allocated once before
    // going back to the start.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return {};
    std::vector<char> bytes(static_cast<std::size_t>(in.tellg()));
    in.seekg(0);
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return {};
    return bytes;
}

bool isFile(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

int wrappedAlign(TextAlign align) {
    switch (align) {
        case TextAlign::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case TextAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        case TextAlign::Center:
            break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}
}  // namespace

TextTextures::TextTextures(SDL_Renderer* renderer, const std::string& fontDirectory)
    : renderer_(renderer) {
    if (TTF_Init() != 0) {
        log::error(std::string("fonts unavailable: ") + TTF_GetError());
        return;
    }
    ttfStarted_ = true;
    regular_.path = fontDirectory + "/DejaVuSans.ttf";
    bold_.path = fontDirectory + "/DejaVuSans-Bold.ttf";
    if (!ready()) log::error("fonts not found in " + fontDirectory);
}

bool TextTextures::ready() const {
    return isFile(regular_.path) && isFile(bold_.path);
}

const std::vector<char>& TextTextures::faceData(bool bold) {
    Face& face = bold ? bold_ : regular_;
    // The flag is set even when reading failed, so a missing file is tried once and not again for
    // each text.
    if (!face.read) {
        face.bytes = readFile(face.path);
        face.read = true;
    }
    return face.bytes;
}

TextTextures::~TextTextures() {
    // Fonts have to be closed before TTF_Quit, and the members' own destructors would run only
    // after this body.
    texts_.clear();
    fonts_.clear();
    if (ttfStarted_) TTF_Quit();
}

TTF_Font* TextTextures::font(bool bold, int pixelSize) {
    const auto key = std::make_pair(bold, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        it->second.lastUsed = frame_;
        return it->second.font.get();
    }
    const std::vector<char>& data = faceData(bold);
    if (data.empty()) return nullptr;
    // Makes room by closing the font unused for longest. A pointer returned earlier for that font
    // is then dead, so callers use a font at once and do not keep it.
    if (fonts_.size() >= kMaxFonts) {
        fonts_.erase(std::min_element(
            fonts_.begin(), fonts_.end(),
            [](const auto& a, const auto& b) { return a.second.lastUsed < b.second.lastUsed; }));
    }
    SDL_RWops* source = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    // The 1 makes SDL_ttf close the stream itself, also when opening fails. The stream does not
    // copy the bytes, which stay in the Face.
    SdlPtr<TTF_Font> opened(TTF_OpenFontRW(source, 1, pixelSize));
    if (!opened) return nullptr;
    TTF_Font* raw = opened.get();
    fonts_[key] = {std::move(opened), frame_};
    return raw;
}

bool TextTextures::measure(std::string_view text, bool bold, int pixelSize, int& width,
                           int& height) {
    TTF_Font* face = font(bold, std::clamp(pixelSize, 1, kMaxPixelSize));
    if (!face) return false;
    // A string_view need not end in a null character, which SDL_ttf expects, hence the copy.
    return TTF_SizeUTF8(face, std::string(text).c_str(), &width, &height) == 0;
}

const TextTextures::Text* TextTextures::get(std::string_view text, bool bold, int pixelSize,
                                            int wrapWidth, TextAlign align) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    pixelSize = std::min(pixelSize, kMaxPixelSize);
    const bool multiLine = wrapWidth > 0 || text.find('\n') != std::string_view::npos;
    // Alignment makes no difference to a single line, so it is stored as 0 there, and the same
    // line asked for left and right shares one texture.
    Key key{std::string(text), bold, pixelSize, wrapWidth, multiLine ? static_cast<int>(align) : 0};
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture ? &it->second.text : nullptr;
    }
    Entry entry;
    entry.lastUsed = frame_;
    if (TTF_Font* face = font(bold, pixelSize)) {
        const SDL_Color white{255, 255, 255, 255};
        const std::string& utf8 = std::get<0>(key);
        SdlPtr<SDL_Surface> surface;
        if (multiLine) {
            // The alignment is a setting of the font, which other texts share, so it is set anew
            // before each wrapped rendering.
            TTF_SetFontWrappedAlign(face, wrappedAlign(align));
            surface.reset(TTF_RenderUTF8_Blended_Wrapped(face, utf8.c_str(), white,
                                                         static_cast<Uint32>(wrapWidth)));
        } else {
            surface.reset(TTF_RenderUTF8_Blended(face, utf8.c_str(), white));
        }
        if (surface) {
            entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
            if (entry.texture) {
                SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
                entry.text = {entry.texture.get(), surface->w, surface->h};
            }
        }
    }
    // A failed rendering is stored too, without a texture, so the same text is not rendered again
    // on each request; it gets another try once the entry has been dropped.
    auto& stored = texts_[std::move(key)] = std::move(entry);
    return stored.texture ? &stored.text : nullptr;
}

void TextTextures::endFrame() {
    ++frame_;
    // Sweeps on every 60th frame at most. A text last used in frame 100 has age 200 at frame 300
    // and stays, then age 260 at frame 360 and goes.
    if (frame_ % 60 != 0 || texts_.size() <= kAlwaysKept) return;
    std::erase_if(texts_,
                  [this](const auto& item) { return frame_ - item.second.lastUsed > kKeepFrames; });
}

}  // namespace ludo::platform::sdl
