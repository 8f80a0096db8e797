/*
 * Creates the object tree of one seat panel and places it beside its quarter of the board. One
 * layout serves both sides: horizontal offsets are multiplied by a mirror factor of 1 or -1.
 * PlayerScript::FindPanelParts later finds the children by name, so the names and nesting here are
 * a contract with it. Effects, bubble, dice control and gate start inactive and are switched on
 * during the match.
 */
#include "core/match/seat_panel_template.h"

#include <string>

#include "core/match/board_layout.h"
#include "core/rules/board_geometry.h"
#include "core/sprite_names.h"
#include "platform/scene/scene_object.h"

namespace ludo::core {

namespace {

using platform::SceneObject;
using platform::Vec2;

// Base for the panel's layers: the dice glow gets 61, the dice 62, the left image 65 and the chat
// bubble 66.
constexpr int kPanelOrder = 60;
// Width of the name and number lines, between the photo and the chat and gift buttons.
constexpr float kTextColumn = 190;
// PlayerScript counts these images instead of using this constant, so a change here reaches it
// without further edits.
constexpr int kLives = 3;

SceneObject& AddPicture(SceneObject& parent, std::string name, std::string_view sprite,
                        Vec2 position, Vec2 size) {
    SceneObject& object = parent.addChild(std::move(name));
    object.position = position;
    object.size = size;
    object.picture.emplace();
    object.picture->sprite = std::string(sprite);
    return object;
}

SceneObject& AddText(SceneObject& parent, std::string name, Vec2 position, float fontSize,
                     bool bold) {
    SceneObject& object = parent.addChild(std::move(name));
    object.position = position;
    // The height follows the font: size 36 gives 46.8. Callers that need a narrower line overwrite
    // the width.
    object.size = {260, fontSize * 1.3f};
    object.text.emplace();
    object.text->fontSize = fontSize;
    object.text->bold = bold;
    return object;
}

SceneObject& AddButton(SceneObject& parent, std::string name, std::string_view sprite,
                       Vec2 position, float side) {
    // The name is copied here because it is needed again as the button's action. Moving it at this
    // point would leave the action without its text.
    SceneObject& object = AddPicture(parent, name, sprite, position, {side, side});
    object.button.emplace();
    object.button->action = std::move(name);
    return object;
}

}  // namespace

// Gives x, y and the mirror factor. Quarters with negative x get 1 and those with positive x get
// -1.
SeatPanelPlace SeatPanelPlaceOf(int seat) {
    switch (rules::QuarterOfSeat(seat)) {
        case 1:
            return {-270, 700, 1};
        case 2:
            return {270, 700, -1};
        case 3:
            return {270, -480, -1};
        default:
            return {-270, -480, 1};
    }
}

SceneObject& BuildSeatPanel(SceneObject& parent, int seat) {
    const SeatPanelPlace place = SeatPanelPlaceOf(seat);
    const float m = place.mirror;
    // Extras (dice control, chat bubble) open away from the board.
    const float away = place.y > BoardLayout::kCentre.y ? 1.0f : -1.0f;

    // The plate of theme 0 and the blue sprites below are starting values; PlayerScript::Init sets
    // the theme and seat colour.
    SceneObject& panel = AddPicture(parent, std::to_string(seat), sprites::NamePlate(0),
                                    {place.x, place.y}, {500, 160});
    panel.setOrder(kPanelOrder);

    AddPicture(panel, "TurnGlowEffect", sprites::kTurnGlow, {0, 0}, {530, 190}).setActive(false);
    // With m = 1 the photo stands at -180 and the dice at 180; with m = -1 they change sides.
    SceneObject& photoFrame = AddPicture(
        panel, "PhotoBG", sprites::ProfileFrame(app::BoardColors::BLUE), {-180 * m, 0}, {130, 130});
    AddPicture(photoFrame, "Photo", sprites::kDefaultProfile, {0, 0}, {110, 110});
    // Name, number and lives keep clear of the chat and gift buttons beside them.
    AddText(panel, "UserName", {-30 * m, 38}, 36, true).size.x = kTextColumn;
    AddText(panel, "mobile", {-30 * m, -2}, 28, false).size.x = kTextColumn;
    SceneObject& lives = panel.addChild("Life_Container");
    lives.position = {-30 * m, -46};
    for (int i = 0; i < kLives; ++i) {
        // Three images centred on the container: x is -44, 0 and 44.
        AddPicture(lives, std::to_string(i), sprites::kFilledLife,
                   {(static_cast<float>(i) - 1) * 44, 0}, {36, 36});
    }

    SceneObject& dice = AddPicture(panel, "dice", sprites::DiceFace(1), {180 * m, 0}, {120, 120});
    dice.setOrder(kPanelOrder + 2);
    SceneObject& glow = AddPicture(dice, "DiceGlowEffect", sprites::kDiceGlow, {0, 0}, {150, 150});
    // The glow is a child of the dice, so it needs an order of its own to lie one layer below
    // them.
    glow.setOrder(kPanelOrder + 1);
    glow.setActive(false);

    SceneObject& timer = panel.addChild("Timer");
    timer.position = {0, -72};
    // Starts empty; ShowRemainingTime sets the fill as the turn runs.
    AddPicture(timer, "Bar", sprites::kTimerBar, {0, 0}, {480, 10}).picture->fill = 0;

    SceneObject& left = AddPicture(panel, "Left_Image", sprites::LeftImage(app::BoardColors::BLUE),
                                   {0, 0}, {220, 90});
    left.setOrder(kPanelOrder + 5);
    left.setActive(false);
    AddPicture(panel, "scoreimg", sprites::ScoreImage(app::BoardColors::BLUE), {60 * m, -46},
               {40, 40});
    SceneObject& bubble =
        AddPicture(panel, "Message", sprites::kChatBubble, {0, 120 * away}, {300, 90});
    bubble.setOrder(kPanelOrder + 6);
    bubble.setActive(false);

    AddButton(panel, "Chat", sprites::kChatButton, {100 * m, 36}, 64);
    AddButton(panel, "Gift", sprites::kGiftButton, {100 * m, -36}, 64);

    SceneObject& diceControl = panel.addChild("DiceControl");
    diceControl.position = {0, 120 * away};
    // Each button is named after its face, and FindPanelParts turns that name back into the value
    // to throw. The row is centred: face 1 stands at -175 and face 6 at 175.
    for (int face = 1; face <= 6; ++face) {
        AddButton(diceControl, std::to_string(face), sprites::DiceFace(face),
                  {(static_cast<float>(face) - 3.5f) * 70, 0}, 60);
    }
    diceControl.setActive(false);
    AddPicture(panel, "Boosters", sprites::kBoosters, {0, 0}, {100, 40}).setActive(false);
    AddPicture(panel, "WinEffect", sprites::kWinEffect, {0, 0}, {520, 180}).setActive(false);

    // The gate closes the seat's home entrance on the board while quick mode keeps
    // its tokens on the loop.
    SceneObject& gate =
        AddPicture(panel, "Gate", sprites::kGate, {0, 0}, {BoardLayout::kCell, BoardLayout::kCell});
    // The gate is a child of the panel but stands on the board, at the first point of the seat's
    // home column. The world position replaces the local {0, 0} given above, and it must be set
    // after the panel has its place.
    gate.setWorldPosition(BoardLayout::HomeColumn(rules::QuarterOfSeat(seat)).front().pos);
    // Far below the panel's 60, because the gate belongs to the board's layers.
    gate.setOrder(5);
    gate.setActive(false);
    return panel;
}

}  // namespace ludo::core
