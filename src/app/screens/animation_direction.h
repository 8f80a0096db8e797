#pragma once

namespace ludo::app {

// Where an animated panel comes from and goes to.
enum class AnimationDirection : int {
    LEFT = 0,
    RIGHT = 1,
    TOP = 2,
    BOTTOM = 3,
    HIDE = 4,
    SCALE = 5
};

}  // namespace ludo::app
