#pragma once

namespace ludo::platform {
class SceneObject;
}

namespace ludo::core {

// Builds the panel of a seat slot (0 ... 3) next to its quarter: name plate, name,
// masked mobile number, picture, lives, dice with its glow, turn timer bar and glow,
// left and score images, chat bubble, chat and gift buttons, dice control, boosters,
// win effect, and the quick-mode gate over the seat's home entrance.
platform::SceneObject& BuildSeatPanel(platform::SceneObject& parent, int seat);

// Where a seat slot's panel sits.
struct SeatPanelPlace {
    float x;
    float y;
    // 1 for panels on the left of the canvas, -1 on the right: the dice faces the middle.
    float mirror;
};
SeatPanelPlace SeatPanelPlaceOf(int seat);

}  // namespace ludo::core
