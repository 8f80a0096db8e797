#pragma once

#include "platform/scene/components.h"

namespace ludo::device {

// Pictures 400 or more wide are scaled by 400 ÷ width in both directions (sizes cut to
// whole pixels, nearest-pixel sampling); narrower ones come back unchanged.
platform::Bitmap scalePickedPicture(const platform::Bitmap& picture);

}  // namespace ludo::device
