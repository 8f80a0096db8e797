#pragma once

#include <string>

#include "match_ui/result_screen.h"
#include "platform/scene/scene_object.h"

namespace ludo::match_ui {

// The frame both forms of the result screen share: the veil, the card and the "back"
// and "home" buttons along its bottom, plus the win and loss counter boxes.
class ResultScreenLayout {
  public:
    static constexpr float kCardHeight = 1500;

    ResultScreenLayout() = delete;

    // The card "Card" over a veil, with "BackButton" and "HomeButton", and the screen's
    // `ResultScreen` script.
    static platform::SceneObject& Frame(platform::SceneObject& screen,
                                        ResultScreen::Context context);
    // A box `name` with a "Caption" and the number in "Text".
    static platform::SceneObject& Counter(platform::SceneObject& parent, std::string name,
                                          std::string caption, platform::Vec2 at);
};

}  // namespace ludo::match_ui
