/*
 * Builds screens from scene objects by filling in their optional parts: a picture to draw, a
 * button to take taps, a text to show. Larger blocks are made of smaller ones, so a card is a
 * panel with a button, a button is an image with a label, and a title bar holds an icon button and
 * a label. Positions are offsets from the parent's centre, with y growing upwards. The returned
 * references point into the parent's tree and must not outlive the object they name.
 */
#include "app/screens/screen_layout.h"

#include <cmath>

#include "app/screens/ui_style.h"
#include "platform/loop/main_loop.h"
#include "platform/media/ui_sprites.h"

namespace ludo::app {

namespace {
constexpr float kTurningDiceDegreesPerSecond = 180;
constexpr float kTurningDiceSize = 160;
}  // namespace

void ScreenLayout::FullScreen(SceneObject& screen) {
    screen.size = {UiStyle::canvasWidth, UiStyle::canvasHeight};
    screen.picture.emplace();
    screen.picture->sprite = platform::media::sprites::kBackground;
    // A screen takes every tap that reaches it, so nothing below it reacts.
    screen.button.emplace();
}

ScreenLayout::SceneObject& ScreenLayout::Veil(SceneObject& parent) {
    SceneObject& veil = parent.addChild("Veil");
    veil.size = {UiStyle::canvasWidth, UiStyle::canvasHeight};
    veil.picture.emplace();
    veil.picture->sprite = platform::media::sprites::kVeil;
    veil.button.emplace();
    return veil;
}

ScreenLayout::SceneObject& ScreenLayout::Panel(SceneObject& parent, std::string name, Vec2 at,
                                               Vec2 size) {
    SceneObject& panel = parent.addChild(std::move(name));
    panel.position = at;
    panel.size = size;
    panel.picture.emplace();
    panel.picture->sprite = platform::media::sprites::kPanel;
    return panel;
}

ScreenLayout::SceneObject& ScreenLayout::Card(SceneObject& parent, std::string name, float height,
                                              float y) {
    SceneObject& card = Panel(parent, std::move(name), {0, y}, {UiStyle::cardWidth, height});
    // Replaces the sprite that Panel has just set; the rest of the panel stays as it is.
    card.picture->sprite = platform::media::sprites::kPopup;
    card.button.emplace();  // taps on the card stay on the card
    return card;
}

ScreenLayout::SceneObject& ScreenLayout::Label(SceneObject& parent, std::string name,
                                               std::string text, Vec2 at, Vec2 size,
                                               float fontSize) {
    SceneObject& label = parent.addChild(std::move(name));
    label.position = at;
    label.size = size;
    label.text.emplace();
    label.text->text = std::move(text);
    label.text->fontSize = fontSize;
    label.text->color = UiStyle::text;
    // Text of title size or larger is bold by default; callers such as Button override this
    // afterwards.
    label.text->bold = fontSize >= UiStyle::title;
    // Wraps only when the box is taller than two font sizes: at size 40 a box 80 high keeps one
    // line, while one 81 high wraps.
    label.text->wrap = size.y > fontSize * 2;
    return label;
}

ScreenLayout::SceneObject& ScreenLayout::Image(SceneObject& parent, std::string name,
                                               std::string_view sprite, Vec2 at, Vec2 size) {
    SceneObject& image = parent.addChild(std::move(name));
    image.position = at;
    image.size = size;
    image.picture.emplace();
    image.picture->sprite = sprite;
    return image;
}

ScreenLayout::SceneObject& ScreenLayout::Button(SceneObject& parent, std::string name,
                                                std::string caption, Vec2 at, Vec2 size,
                                                ButtonKind kind, Action onClick) {
    const bool primary = kind == ButtonKind::Primary;
    // `name` is copied here, not moved, because it is still needed below as the button's action
    // name.
    SceneObject& button = Image(parent, name,
                                primary ? platform::media::sprites::kButtonPrimary
                                        : platform::media::sprites::kButtonSecondary,
                                at, size);
    button.button.emplace();
    button.button->action = std::move(name);
    button.button->onClick = std::move(onClick);
    // The caption fills the whole button and is centred on it, so a long caption has no side
    // padding.
    SceneObject& text = Label(button, "Text", std::move(caption), {0, 0}, size, UiStyle::body);
    text.text->color = primary ? UiStyle::primaryButtonText : UiStyle::text;
    text.text->bold = true;
    return button;
}

ScreenLayout::SceneObject& ScreenLayout::IconButton(SceneObject& parent, std::string name,
                                                    std::string_view sprite, Vec2 at,
                                                    Action onClick) {
    SceneObject& button = Image(parent, name, sprite, at, {UiStyle::tapHeight, UiStyle::tapHeight});
    button.button.emplace();
    button.button->action = std::move(name);
    button.button->onClick = std::move(onClick);
    return button;
}

ScreenLayout::SceneObject& ScreenLayout::TitleBar(SceneObject& screen, std::string title,
                                                  Action onBack) {
    // Puts the bar's centre half its height below the top margin. With a canvas 1920 high, a
    // margin of 40 and a tap height of 100, y is 960 - 40 - 50 = 870.
    const float y = UiStyle::canvasHeight / 2 - UiStyle::margin - UiStyle::tapHeight / 2;
    SceneObject& bar = screen.addChild("TitleBar");
    bar.position = {0, y};
    bar.size = {UiStyle::canvasWidth, UiStyle::tapHeight};
    const float backX = -UiStyle::canvasWidth / 2 + UiStyle::margin + UiStyle::tapHeight / 2;
    IconButton(bar, "BackButton", platform::media::sprites::kIconBack, {backX, 0},
               std::move(onBack));
    // Room for the back button and a gap is taken off both sides, though the button is only on the
    // left, so the title stays centred without running under it. A content width of 1000, a tap
    // height of 100 and a gap of 20 leave 760.
    const float titleWidth = UiStyle::contentWidth - 2 * (UiStyle::tapHeight + UiStyle::gap);
    Label(bar, "Title", std::move(title), {0, 0}, {titleWidth, UiStyle::tapHeight}, UiStyle::title);
    return bar;
}

ScreenLayout::SceneObject& ScreenLayout::SwitchRow(SceneObject& parent, std::string name,
                                                   std::string caption, float y, Action onClick) {
    // A parent without a width of its own gets a row of the normal content width. Set the parent's
    // size before adding rows, as it is read only here.
    const float width =
        parent.size.x > 0 ? parent.size.x - 2 * UiStyle::margin : UiStyle::contentWidth;
    SceneObject& row = parent.addChild(name);
    row.position = {0, y};
    row.size = {width, UiStyle::tapHeight};
    row.button.emplace();
    row.button->action = std::move(name);
    row.button->onClick = std::move(onClick);
    const float switchWidth = 160;
    // Caption and switch share the row with one gap between them. In a row 820 wide with a gap of
    // 20, the caption is 640 wide around -90, from -410 to 230, and the switch covers 250 to 410.
    SceneObject& label =
        Label(row, "Caption", std::move(caption), {-switchWidth / 2 - UiStyle::gap / 2, 0},
              {width - switchWidth - UiStyle::gap, UiStyle::tapHeight}, UiStyle::body);
    label.text->align = platform::TextAlign::Left;
    // The row starts switched off; a setting that is on needs ShowSwitch on this child.
    Image(row, "Switch", platform::media::sprites::kToggleOff, {width / 2 - switchWidth / 2, 0},
          {switchWidth, 80});
    return row;
}

void ScreenLayout::ShowSwitch(SceneObject& switchPicture, bool isOn) {
    // Emplacing over an existing picture would reset its other settings, so it is done only when
    // there is none.
    if (!switchPicture.picture) switchPicture.picture.emplace();
    switchPicture.picture->sprite =
        isOn ? platform::media::sprites::kToggleOn : platform::media::sprites::kToggleOff;
}

ScreenLayout::SceneObject& ScreenLayout::TurningDice(SceneObject& parent, Vec2 at) {
    SceneObject& dice = Image(parent, "Dice", platform::media::sprites::kLoadingDice, at,
                              {kTurningDiceSize, kTurningDiceSize});
    // The callbacks hold the dice by reference, so its life watch goes with them; without it they
    // could run on a destroyed object.
    platform::MainLoop::current().onFrame(
        [&dice](double dt) {
            // Scaling by the frame time keeps the speed the same at any frame rate: a frame of
            // 1/60 s turns the dice 3 degrees, and a full turn takes 2 s.
            const float turned =
                dice.rotation - static_cast<float>(kTurningDiceDegreesPerSecond * dt);
            // Keeps the angle small so that float precision does not fade over a long wait. The
            // sign is kept: -361 becomes -1.
            dice.rotation = std::fmod(turned, 360.0f);
        },
        dice.life(), [&dice] { return dice.activeInHierarchy(); });
    return dice;
}

void ScreenLayout::WaitingScreen(SceneObject& screen) {
    // No background picture is set, unlike in FullScreen, so the screen below shows through the
    // veil.
    screen.size = {UiStyle::canvasWidth, UiStyle::canvasHeight};
    Veil(screen);
    TurningDice(screen, {0, 0});
}

ScreenLayout::SceneObject& ScreenLayout::PlainScreen(SceneObject& screen, std::string title,
                                                     Action onBack) {
    FullScreen(screen);
    // Returns the back button, not the bar. The lookup relies on the child name given in TitleBar,
    // so the two must change together.
    return *TitleBar(screen, std::move(title), std::move(onBack)).child("BackButton");
}

}  // namespace ludo::app
