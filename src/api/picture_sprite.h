#pragma once

#include "platform/net/http/picture.h"
#include "platform/scene/components.h"

namespace ludo::api {

// A downloaded picture as something the scene can show: its 5-6-5 pixels as a bitmap,
// under the picture's name.
platform::SpriteRef pictureSprite(const platform::Picture& picture);

}  // namespace ludo::api
