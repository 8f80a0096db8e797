#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/scene/scene_object.h"

namespace ludo::app {

// The few building blocks every screen is laid out from, so that screens made by
// different hands look like one app: full screens, veils, cards, labels, buttons,
// switch rows and the turning dice of the waiting screens.
class ScreenLayout {
  public:
    using SceneObject = platform::SceneObject;
    using Vec2 = platform::Vec2;
    using Action = std::function<void()>;

    enum class ButtonKind { Primary, Secondary };

    ScreenLayout() = delete;

    // The whole canvas with the background gradient.
    static void FullScreen(SceneObject& screen);
    // 60 % black over the whole canvas; it takes the taps meant for what lies below.
    static SceneObject& Veil(SceneObject& parent);
    static SceneObject& Panel(SceneObject& parent, std::string name, Vec2 at, Vec2 size);
    // A centred card of the pop-up width.
    static SceneObject& Card(SceneObject& parent, std::string name, float height, float y = 0);
    static SceneObject& Label(SceneObject& parent, std::string name, std::string text, Vec2 at,
                              Vec2 size, float fontSize);
    static SceneObject& Image(SceneObject& parent, std::string name, std::string_view sprite,
                              Vec2 at, Vec2 size);
    // A button with its caption in a child "Text".
    static SceneObject& Button(SceneObject& parent, std::string name, std::string caption, Vec2 at,
                               Vec2 size, ButtonKind kind, Action onClick);
    // A square button showing a picture.
    static SceneObject& IconButton(SceneObject& parent, std::string name, std::string_view sprite,
                                   Vec2 at, Action onClick);
    // "TitleBar" at the top: the back button "TitleBar/BackButton" and "TitleBar/Title".
    static SceneObject& TitleBar(SceneObject& screen, std::string title, Action onBack);
    // A full-width row that is one button: "Caption" on the left, the switch picture
    // "Switch" on the right.
    static SceneObject& SwitchRow(SceneObject& parent, std::string name, std::string caption,
                                  float y, Action onClick);
    static void ShowSwitch(SceneObject& switchPicture, bool isOn);
    // A dice picture turning for as long as it lives.
    static SceneObject& TurningDice(SceneObject& parent, Vec2 at);
    // The veil with the turning dice in the middle (loading and fetching screens).
    static void WaitingScreen(SceneObject& screen);
    // A full screen with a title bar and nothing else yet; answers the back button.
    static SceneObject& PlainScreen(SceneObject& screen, std::string title, Action onBack);
};

}  // namespace ludo::app
