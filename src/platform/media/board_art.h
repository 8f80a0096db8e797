#pragma once

namespace ludo::platform::media {

class ArtCatalog;

// The board for each chosen colour ("Board/BLUE" ...).
void addBoardArt(ArtCatalog& catalog);

}  // namespace ludo::platform::media
