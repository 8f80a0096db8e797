#pragma once

namespace ludo::platform::media {

class ArtCatalog;

// The gift pictures ("Gift/...") and the built-in avatars ("user_icon/...").
void addKeepsakeArt(ArtCatalog& catalog);

}  // namespace ludo::platform::media
