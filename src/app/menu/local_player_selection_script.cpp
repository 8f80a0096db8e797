/*
 * Builds the local match form and turns what the players pick into match details and a list of
 * names. Build creates the forms for two, three and four players, then LoadData selects the first
 * one. OnSelectPlayer shows one form and points nameInputs at its fields, and the colour handlers
 * update that form's marks. Choices are written to matchDetails, a reference to the controller's
 * own record, while names stay in the input fields until "play". At that point SetName gathers
 * them and completes the user's colour before the game scene loads.
 */
#include "app/menu/local_player_selection_script.h"

#include <string>

#include "app/controller/global_game_manager.h"
#include "app/screens/layout_box.h"
#include "app/screens/main_menu_controller.h"
#include "app/screens/screen_layout.h"
#include "app/screens/ui_sounds.h"
#include "app/screens/ui_style.h"
#include "platform/log/log.h"
#include "platform/media/ui_sprites.h"
#include "platform/scene/template_registry.h"

namespace ludo::app {

namespace sprites = platform::media::sprites;

namespace {
constexpr float kFormY = -40;
constexpr float kInputWidth = 640;
constexpr int kNameLimit = 16;
constexpr platform::Color kUnselectedTick = platform::Color{255, 255, 255, 60};

// Brings any integer into 0 to boardColorsCount - 1. The remainder of a negative number is
// negative in C++, so the count is added before the second remainder: with four colours, -1
// becomes -1, then 3, then 3.
int wrapColor(int color) {
    return ((color % boardColorsCount) + boardColorsCount) % boardColorsCount;
}

// `player` counts from 0, so index 0 gives "Player 1".
std::string defaultName(std::size_t player) {
    return "Player " + std::to_string(player + 1);
}

// Makes an image that is both an input and a label: input->text holds the value that SetName
// reads, and the label is what the player sees.
platform::SceneObject& nameInput(platform::SceneObject& parent, std::string name,
                                 platform::Vec2 at) {
    platform::SceneObject& input = ScreenLayout::Image(
        parent, std::move(name), sprites::kInputField, at, {kInputWidth, UiStyle::tapHeight});
    input.input.emplace();
    input.input->contentKind = platform::ContentKind::Name;
    input.input->characterLimit = kNameLimit;
    input.input->placeholder = "Name";
    input.text.emplace();
    input.text->fontSize = UiStyle::body;
    // Copies each edit into the visible label. The callback refers to the same object that stores
    // it, so that reference lasts as long as the callback does.
    input.input->onValueChanged = [&input](const std::string& text) { input.setLabel(text); };
    return input;
}

// Sets the stored value and the label together, so a default name is both shown and read back by
// SetName. The first assignment must copy, because the second moves `name` away.
void showName(platform::SceneObject& input, std::string name) {
    input.input->text = name;
    input.setLabel(std::move(name));
}

platform::SceneObject& form(platform::SceneObject& screen, std::string name) {
    platform::SceneObject& panel = screen.addChild(std::move(name));
    panel.position = {0, kFormY};
    panel.size = {UiStyle::contentWidth, 1200};
    return panel;
}

platform::SceneObject& swatch(platform::SceneObject& parent, std::string name, int color,
                              platform::Vec2 at) {
    return ScreenLayout::Image(parent, std::move(name), sprites::token(color, 0), at, {100, 100});
}
}  // namespace

void LocalPlayerSelectionScript::Register() {
    platform::TemplateRegistry::instance().add(
        std::string(MainMenuScreensName(MainMenuScreens::LocalPlayerSelection)),
        ScreenTemplate<MainMenuController, LocalPlayerSelectionScript>());
}

// matchDetails is bound to the controller's record, so choices on this screen change that record
// at once, before "play" is tapped.
LocalPlayerSelectionScript::LocalPlayerSelectionScript(Context context)
    : ScreenBase(context), matchDetails(context.controller.GetMatchDetails()) {}

LocalPlayerSelectionScript& LocalPlayerSelectionScript::Build(platform::SceneObject& screen,
                                                              Context context) {
    using Kind = ScreenLayout::ButtonKind;
    // The behaviour is attached before the layout because the button handlers below capture
    // `script` by reference.
    LocalPlayerSelectionScript& script = screen.addBehaviour<LocalPlayerSelectionScript>(context);
    auto event = [&script](const char* name) { return script.tapOn(name); };
    ScreenLayout::PlainScreen(screen, "Local Game", event("back"));

    // Player count.
    const float countY = UiStyle::belowTitleBar - UiStyle::tapHeight / 2;
    // Three buttons and the two gaps between them fill contentWidth.
    const float countWidth = (UiStyle::contentWidth - 2 * UiStyle::gap) / 3;
    const char* counts[] = {"TwoPlayers", "ThreePlayers", "FourPlayers"};
    LayoutSlots countSlots;
    // Index i stands for i + 2 players, here in the caption and later in OnSelectPlayer.
    for (int i = 0; i < 3; ++i) {
        platform::SceneObject& button =
            ScreenLayout::Button(screen, counts[i], std::to_string(i + 2) + " Players", {},
                                 {countWidth, UiStyle::tapHeight}, Kind::Secondary,
                                 [&script, i] { script.OnSelectPlayer(i); });
        script.playerCheckMark[i] = &ScreenLayout::Image(button, "CheckMark", sprites::kCheck,
                                                         {countWidth / 2 - 36, 36}, {56, 56});
        countSlots.push_back(LayoutSlot::Fixed(button));
    }
    LayoutBox::Row({{0, countY}, {UiStyle::contentWidth, UiStyle::tapHeight}}, UiStyle::gap,
                   countSlots);

    // Two players: two arrangements, each with its own names.
    script.TwoPlayerObject = &form(screen, "TwoPlayerObject");
    // One entry per arrangement. `colors` lists player 1's colour first, and that colour must
    // agree with the one selectTwoPlayerOption stores: 0 with BLUE, 3 with RED.
    const struct {
        const char* name;
        const char* caption;
        const char* event;
        int colors[2];
        float y;
    } arrangements[] = {{"FirstColor", "Blue and Green", "first", {0, 2}, 270},
                        {"SecondColor", "Red and Yellow", "second", {3, 1}, -270}};
    for (const auto& arrangement : arrangements) {
        platform::SceneObject& option = script.TwoPlayerObject->addChild(arrangement.name);
        option.position = {0, arrangement.y};
        option.size = {UiStyle::contentWidth, 500};
        // The whole option acts as a button, so a tap on its panel selects the arrangement.
        option.button.emplace();
        option.button->action = arrangement.event;
        option.button->onClick = event(arrangement.event);
        ScreenLayout::Image(option, "Background", sprites::kPanel, {0, 0}, option.size);
        ScreenLayout::Image(option, "tick", sprites::kCheck, {-UiStyle::contentWidth / 2 + 70, 180},
                            {72, 72});
        ScreenLayout::Label(option, "Caption", arrangement.caption, {40, 180}, {700, 80},
                            UiStyle::title);
        for (int player = 0; player < 2; ++player) {
            // Player 1's line is at 40, and player 2's is lower by one input height, the gap and
            // 20 more.
            const float y = 40 - player * (UiStyle::tapHeight + UiStyle::gap + 20);
            swatch(option, "Swatch" + std::to_string(player + 1), arrangement.colors[player],
                   {-380, y});
            nameInput(option, "Player" + std::to_string(player + 1), {60, y});
        }
    }
    // The lookups use the names from the table above, and selectTwoPlayerOption needs both
    // pointers set.
    script.FirstColor = script.TwoPlayerObject->child("FirstColor");
    script.SecondColor = script.TwoPlayerObject->child("SecondColor");

    // Three players: one colour row per player.
    script.ThreePlayerObject = &form(screen, "ThreePlayerObject");
    // Rows are centred at 390, 0 and -390; with a height of 350 that leaves 40 between them.
    for (int player = 0; player < 3; ++player) {
        platform::SceneObject& row = ScreenLayout::Panel(
            *script.ThreePlayerObject, "set" + std::to_string(player + 1) + "Check",
            {0, 390 - player * 390.0f}, {UiStyle::contentWidth, 350});
        nameInput(row, "Player" + std::to_string(player + 1), {0, 90});
        for (int color = 0; color < boardColorsCount; ++color) {
            // The number in the name is what applyThreePlayerColors searches for, so the "Color"
            // prefix and the index must both stay.
            platform::SceneObject& option =
                swatch(row, "Color" + std::to_string(color), color, {-330 + color * 220.0f, -70});
            // Replaces the 100 by 100 size given by swatch, so the option is wider than the drawn
            // default and as high as other tap targets.
            option.size = {160, UiStyle::tapHeight};
            option.button.emplace();
            // `player` and `color` are captured by value because the loop variables are gone when
            // the tap comes.
            option.button->onClick = [&script, player, color] {
                if (player == 0) script.player1ChooseColor(color);
                if (player == 1) script.player2ChooseColor(color);
                if (player == 2) script.player3ChooseColor(color);
            };
            ScreenLayout::Image(option, "check", sprites::kCheck, {56, 40}, {48, 48});
        }
        script.colorRows[player] = &row;
    }

    // Four players: the seats' colours in order from blue.
    script.FourPlayerObject = &form(screen, "FourPlayerObject");
    // Rows are 260 apart, from 390 down to -390. The player index serves directly as the colour
    // index, so there is nothing to choose here.
    for (int player = 0; player < 4; ++player) {
        const float y = 390 - player * 260.0f;
        swatch(*script.FourPlayerObject, "Swatch" + std::to_string(player + 1), player, {-380, y});
        nameInput(*script.FourPlayerObject, "Player" + std::to_string(player + 1), {60, y});
    }

    ScreenLayout::Button(screen, "PlayButton", "Play",
                         {0, -UiStyle::canvasHeight / 2 + UiStyle::margin + UiStyle::tapHeight / 2},
                         {480, UiStyle::tapHeight}, Kind::Primary, event("play"));
    // Must come last: it uses the check marks, the three forms, both arrangements and the colour
    // rows, which are all plain pointers that start as null.
    script.LoadData();
    return script;
}

// Leaves two players selected. On a new screen isSelectPlayer is still false, so this first
// selection makes no click sound.
void LocalPlayerSelectionScript::LoadData() {
    for (platform::SceneObject* mark : playerCheckMark) mark->setActive(false);
    OnSelectPlayer(0);
}

// Switches to the form for playerCount + 2 players and fills in its starting choice. Names typed
// earlier in that form are replaced by the defaults, even when the same count is tapped again.
void LocalPlayerSelectionScript::OnSelectPlayer(int playerCount) {
    if (isSelectPlayer) UiSounds::PlayClick();
    isSelectPlayer = true;
    for (int i = 0; i < 3; ++i) playerCheckMark[i]->setActive(i == playerCount);
    matchDetails.numberOfPlayers = playerCount + 2;
    TwoPlayerObject->setActive(playerCount == 0);
    ThreePlayerObject->setActive(playerCount == 1);
    FourPlayerObject->setActive(playerCount == 2);
    // While this is set, the colour handlers called below stay silent, since the tap on the count
    // has already had its click.
    automaticChoice_ = true;
    switch (playerCount) {
        case 0:
            SelectTwoPlayerFirstColor();
            break;
        case 1:
            player1Color = 0;
            player2Color = 1;
            player3Color = 2;
            // Each handler sets the colours of all three players, and these three calls agree:
            // player 3 taking 2 gives player 1 the value 4, wrapped to 0, and player 2 the value
            // 5, wrapped to 1.
            player1ChooseColor(0);
            player2ChooseColor(1);
            player3ChooseColor(2);
            fillNames({colorRows[0]->child("Player1"), colorRows[1]->child("Player2"),
                       colorRows[2]->child("Player3")});
            break;
        default:
            fillNames({FourPlayerObject->child("Player1"), FourPlayerObject->child("Player2"),
                       FourPlayerObject->child("Player3"), FourPlayerObject->child("Player4")});
            break;
    }
    automaticChoice_ = false;
}

void LocalPlayerSelectionScript::fillNames(const std::vector<platform::SceneObject*>& inputs) {
    // Stores the fields in player order, because SetName later uses the position both as the list
    // order and as the number in a default name.
    nameInputs = inputs;
    for (std::size_t i = 0; i < nameInputs.size(); ++i) showName(*nameInputs[i], defaultName(i));
}

void LocalPlayerSelectionScript::SelectTwoPlayerFirstColor() {
    selectTwoPlayerOption(true);
}
void LocalPlayerSelectionScript::SelectTwoPlayerSecondColor() {
    selectTwoPlayerOption(false);
}

// Marks one arrangement as chosen and points nameInputs at its two fields. The other keeps its
// tick in a fainter tint but loses its background. Changing the arrangement resets the names to
// their defaults.
void LocalPlayerSelectionScript::selectTwoPlayerOption(bool first) {
    platform::SceneObject* chosen = first ? FirstColor : SecondColor;
    platform::SceneObject* other = first ? SecondColor : FirstColor;
    chosen->child("tick")->picture->tint = platform::Color{};
    other->child("tick")->picture->tint = kUnselectedTick;
    chosen->child("Background")->setActive(true);
    other->child("Background")->setActive(false);
    fillNames({chosen->child("Player1"), chosen->child("Player2")});
    // This is the first player's colour in the arrangement; SetName leaves it alone for two
    // players.
    matchDetails.userChoosenColor = first ? BoardColors::BLUE : BoardColors::RED;
    // Drops names left from an earlier choice; SetName fills the list again on "play".
    context_.controller.playersName.clear();
    isSelectTwoPlayerFirst = first;
}

// Gives the click for a tap by the player, but not for the choices OnSelectPlayer makes itself.
void LocalPlayerSelectionScript::clickUnlessAutomatic(bool& chosenBefore) {
    if (!automaticChoice_) UiSounds::PlayClick();
    chosenBefore = true;
}

// The three players always hold neighbouring colours in a circle, so one pick fixes the other two
// and no colour is used twice. Picking 3 gives 3, 0 and 1.
void LocalPlayerSelectionScript::player1ChooseColor(int color) {
    clickUnlessAutomatic(isSelectColor);
    player1Color = wrapColor(color);
    player2Color = wrapColor(color + 1);
    player3Color = wrapColor(color + 2);
    applyThreePlayerColors();
}

// Player 2 sits in the middle of the run, so picking 0 gives player 1 colour 3 and player 3 colour
// 1.
void LocalPlayerSelectionScript::player2ChooseColor(int color) {
    clickUnlessAutomatic(isSelectColor);
    player1Color = wrapColor(color - 1);
    player2Color = wrapColor(color);
    player3Color = wrapColor(color + 1);
    applyThreePlayerColors();
}

// With four colours, adding 2 and 3 is the same as going back 2 and 1. Picking 0 gives player 1
// colour 2 and player 2 colour 3.
void LocalPlayerSelectionScript::player3ChooseColor(int color) {
    clickUnlessAutomatic(isSelectColor);
    player1Color = wrapColor(color + 2);
    player2Color = wrapColor(color + 3);
    player3Color = wrapColor(color);
    applyThreePlayerColors();
}

// Shows one check per row, the one on the colour that row's player holds. All rows are redrawn
// because a single pick moves all three players.
void LocalPlayerSelectionScript::applyThreePlayerColors() {
    const int colors[] = {player1Color, player2Color, player3Color};
    for (int player = 0; player < 3; ++player) {
        const std::string number = std::to_string(colors[player]);
        for (const auto& option : colorRows[player]->children()) {
            // A row also holds the name input, which has no "check" child, so children without the
            // "Color" prefix are skipped.
            if (option->name().rfind("Color", 0) != 0) continue;
            // Looks for the number inside the name, so "2" matches "Color2". This is unambiguous
            // only while colour indexes have one digit.
            option->child("check")->setActive(option->name().find(number) != std::string::npos);
        }
    }
}

// Rebuilds the controller's name list from the shown form, in player order, and settles the user's
// colour for three and four players. With two players that colour was already stored when the
// arrangement was picked.
void LocalPlayerSelectionScript::SetName() {
    GlobalGameManager& controller = context_.controller;
    controller.playersName.clear();
    for (std::size_t i = 0; i < nameInputs.size(); ++i) {
        const std::string& typed = nameInputs[i]->input->text;
        // A cleared field would leave an empty name plate.
        controller.playersName.push_back(typed.empty() ? defaultName(i) : typed);
    }
    // With four players the first seat has swatch 0, the blue one.
    if (matchDetails.numberOfPlayers == 4) matchDetails.userChoosenColor = BoardColors::BLUE;
    if (matchDetails.numberOfPlayers == 3)
        matchDetails.userChoosenColor = static_cast<BoardColors>(player1Color);
}

void LocalPlayerSelectionScript::OnClickOnButton(const std::string& eventName) {
    MainMenuController& menu = context_.screens;
    if (eventName == "play") {
        // SetName must run before the details are handed over, because it may still change
        // userChoosenColor, and the scene loads only after both.
        SetName();
        context_.controller.SetMatchDetails(matchDetails);
        menu.LoadInGameScene();
    } else if (eventName == "back") {
        menu.ShowScreen(MainMenuScreens::LudoMenu);
    } else if (eventName == "first") {
        SelectTwoPlayerFirstColor();
    } else if (eventName == "second") {
        SelectTwoPlayerSecondColor();
    } else {
        log::info("UnHandlled Event found in MainHandller = " + eventName);
    }
}

bool LocalPlayerSelectionScript::OnBackAction() {
    context_.screens.ShowScreen(MainMenuScreens::MainMenu);
    return true;
}

}  // namespace ludo::app
