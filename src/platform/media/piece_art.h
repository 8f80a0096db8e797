#pragma once

#include "platform/media/shape.h"

namespace ludo::platform::media {

class ArtCatalog;

// Tokens in every colour and design, the dice faces, each colour's rolling frames and the
// loading dice.
void addPieceArt(ArtCatalog& catalog);

// The shape mark of a colour, so the board reads without colour vision: circle, square,
// triangle and diamond for BLUE, YELLOW, GREEN and RED.
Shape colorMark(int color, Vec2 centre, float radius);

}  // namespace ludo::platform::media
