#pragma once

namespace ludo::platform::media {

class ArtCatalog;

// The screens' pieces: background, panels, pop-up frame, veil, buttons, fields, switches,
// toast, chat bubble, coin and the top bar icons.
void addInterfaceArt(ArtCatalog& catalog);

}  // namespace ludo::platform::media
