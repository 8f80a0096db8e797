#pragma once

#include "platform/scene/geometry.h"

namespace ludo::platform {
class SceneObject;
}

namespace ludo::core {

// One point of a seat's path.
struct WayPoint {
    platform::Vec2 pos;
    // Drawing order of a token standing on the point.
    int layer = 0;
    // The point's step marker, switched on when a token steps on it; may be none.
    platform::SceneObject* splash_dot = nullptr;
    // The quarter the path was built for.
    int colorindex = 0;
};

}  // namespace ludo::core
