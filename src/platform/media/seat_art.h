#pragma once

namespace ludo::platform::media {

class ArtCatalog;

// Seat panels, name plates per theme, lives, the turn timer and glows, and the left,
// score and photo-frame pictures per colour.
void addSeatArt(ArtCatalog& catalog);

}  // namespace ludo::platform::media
