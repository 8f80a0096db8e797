#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/media/pixel_canvas.h"
#include "platform/scene/components.h"

namespace ludo::platform::media {

// Every built-in picture, drawn in code on demand. A picture has a natural size in canvas
// units; it is drawn at any pixel density so that it stays sharp on any screen.
class ArtCatalog {
  public:
    struct Entry {
        Vec2 size;
        // Border (units) kept unstretched when the picture covers another size: panels and
        // buttons keep their corners. 0: the picture stretches whole.
        float slice = 0;
        // Pixel density relative to the screen's: smooth pictures (gradients) need fewer.
        float detail = 1;
        std::function<void(PixelCanvas&)> paint;
    };

    // The catalogue with all of the app's art.
    ArtCatalog();

    void add(std::string name, Entry entry);
    // Another name for a picture already in the catalogue.
    void alias(std::string name, std::string_view target);
    const Entry* find(std::string_view name) const;
    bool contains(std::string_view name) const { return find(name) != nullptr; }
    std::vector<std::string> names() const;

    // Draws the picture at `pixelsPerUnit`. An unknown name draws the placeholder (a
    // grey picture frame) and is logged once; an empty name (a broken bitmap with no
    // sprite behind it) draws it silently.
    Bitmap draw(std::string_view name, float pixelsPerUnit) const;
    static const Entry& placeholder();

  private:
    std::map<std::string, Entry, std::less<>> entries_;
    mutable std::set<std::string, std::less<>> reportedMissing_;
};

}  // namespace ludo::platform::media
