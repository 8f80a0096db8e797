/*
 * Keeps named paint functions in a sorted map and turns one into a bitmap on request. The
 * constructor registers the art group by group. Drawing looks the name up, falls back to the
 * placeholder, and runs the paint function on a fresh canvas; bitmaps are not kept, so each call
 * paints again.
 */
#include "platform/media/art_catalog.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/media/board_art.h"
#include "platform/media/interface_art.h"
#include "platform/media/keepsake_art.h"
#include "platform/media/piece_art.h"
#include "platform/media/seat_art.h"

namespace ludo::platform::media {

ArtCatalog::ArtCatalog() {
    addBoardArt(*this);
    addPieceArt(*this);
    addSeatArt(*this);
    addInterfaceArt(*this);
    addKeepsakeArt(*this);
}

void ArtCatalog::add(std::string name, Entry entry) {
    // A name already present gets the new entry in place of the old one.
    entries_[std::move(name)] = std::move(entry);
}

void ArtCatalog::alias(std::string name, std::string_view target) {
    // Copies the entry, so replacing the target later leaves the alias as it was. An unknown
    // target adds nothing.
    if (const Entry* entry = find(target)) entries_[std::move(name)] = *entry;
}

const ArtCatalog::Entry* ArtCatalog::find(std::string_view name) const {
    const auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
}

std::vector<std::string> ArtCatalog::names() const {
    std::vector<std::string> result;
    result.reserve(entries_.size());
    for (const auto& [name, entry] : entries_) result.push_back(name);
    return result;
}

Bitmap ArtCatalog::draw(std::string_view name, float pixelsPerUnit) const {
    const Entry* entry = find(name);
    if (!entry) {
        // The insertion succeeds only the first time a name is missing, which limits the log to
        // one line per name.
        if (!name.empty() && reportedMissing_.emplace(name).second)
            log::error("no picture named " + std::string(name));
        entry = &placeholder();
    }
    // For example, 2 pixels per unit at detail 0.75 gives 1.5. The floor keeps the density above
    // zero.
    PixelCanvas canvas(entry->size, std::max(0.05f, pixelsPerUnit * entry->detail));
    entry->paint(canvas);
    return canvas.toBitmap();
}

const ArtCatalog::Entry& ArtCatalog::placeholder() {
    // A framed landscape in greys: plainly "a picture is missing here", never a colour
    // that could pass for game art.
    static const Entry entry{
        {120, 120}, 0, 1, [](PixelCanvas& c) {
            c.fill(Shape::roundedRect({0, 0}, {58, 58}, 16), Color::hex(0x6B7788));
            c.fill(Shape::roundedRect({0, 0}, {46, 46}, 8), Color::hex(0x9AA4B2));
            c.fill(Shape::circle({18, 20}, 10), Color::hex(0xD5DAE1));
            c.fill(Shape::polygon({{-46, -46}, {-12, 8}, {10, -20}, {22, -6}, {46, -46}}),
                   Color::hex(0x6B7788));
        }};
    return entry;
}

}  // namespace ludo::platform::media
