/*
 * Creates the objects of the match board and connects them to the match logic. The helpers add
 * pictures, markers, seats and boxes under one board object and note pointers to them in
 * BoardParts, which the scene objects' parents own. BuildMatchBoard passes the filled parts to
 * InGameManager, which copies them and looks up the seat scripts in its constructor; everything it
 * needs must therefore exist before it is added. The managers are started last.
 */
#include "core/match/match_board_template.h"

#include <string>

#include "core/match/ai_manager.h"
#include "core/match/board_layout.h"
#include "core/match/click_detector.h"
#include "core/match/dice_script.h"
#include "core/match/in_game_manager.h"
#include "core/match/player_script.h"
#include "core/match/seat_panel_template.h"
#include "core/match/token_script.h"
#include "core/sprite_names.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"

namespace ludo::core {

namespace {

using platform::SceneObject;
using platform::Vec2;

constexpr int kBackgroundOrder = -10;
constexpr int kMarkerOrder = 1;
constexpr int kEffectOrder = 150;
constexpr float kMarkerSize = BoardLayout::kCell * 0.45f;

// The new object belongs to the parent, so the returned reference is valid only while that object
// exists.
SceneObject& AddPicture(SceneObject& parent, std::string name, std::string_view sprite,
                        Vec2 position, Vec2 size, int order) {
    SceneObject& object = parent.addChild(std::move(name));
    object.position = position;
    object.size = size;
    object.picture.emplace();
    object.picture->sprite = std::string(sprite);
    object.setOrder(order);
    return object;
}

SceneObject& AddMarker(SceneObject& parent, std::string name, Vec2 position) {
    SceneObject& marker = AddPicture(parent, std::move(name), sprites::kStepMarker, position,
                                     {kMarkerSize, kMarkerSize}, kMarkerOrder);
    // Markers start hidden; the seat paths carry pointers to them for later use.
    marker.setActive(false);
    return marker;
}

void BuildMarkers(SceneObject& board, InGameManager::BoardParts& parts) {
    SceneObject& markers = board.addChild("StepMarkers");
    SceneObject& track = markers.addChild("Track");
    const auto& cells = BoardLayout::MainTrack();
    for (std::size_t g = 0; g < cells.size(); ++g) {
        // The array index starts at 0 and the name at 1: cell 1 is stored at index 0. GetWayPoint
        // reads the array with the track index, so the order must follow MainTrack.
        parts.trackMarkers[g] = &AddMarker(track, std::to_string(g + 1), cells[g].pos);
    }
    for (int k = 0; k < rules::kSeatCount; ++k) {
        SceneObject& column = markers.addChild("Home" + std::to_string(k));
        const auto& points = BoardLayout::HomeColumn(k);
        for (std::size_t h = 0; h < points.size(); ++h) {
            // Indexed by board quarter, not by seat. GetWayPoint converts the seat with
            // QuarterOfSeat before it reads this table.
            parts.homeMarkers[static_cast<std::size_t>(k)][h] =
                &AddMarker(column, std::to_string(h), points[h].pos);
        }
    }
}

void BuildSeat(SceneObject& seats, int seat, InGameManager::BoardParts& parts) {
    SceneObject& seatObject = seats.addChild(std::to_string(seat));
    seatObject.addBehaviour<PlayerScript>();
    for (int t = 0; t < rules::kTotalTokens; ++t) {
        SceneObject& token = seatObject.addChild(std::to_string(t));
        // The yard also goes by quarter, hence the conversion. Passing the seat number directly
        // would place tokens in another yard wherever the two differ.
        token.position = BoardLayout::YardPlace(rules::QuarterOfSeat(seat), t);
        token.size = {BoardLayout::kCell, BoardLayout::kCell};
        token.addBehaviour<TokenScript>();
        SceneObject& highlight = token.addChild("ActiveTokenEffect");
        highlight.size = {BoardLayout::kCell * 1.1f, BoardLayout::kCell * 1.1f};
        highlight.picture.emplace();
        highlight.picture->sprite = std::string(sprites::kTokenHighlight);
        SceneObject& inner = highlight.addChild("Inner");
        inner.size = highlight.size * 0.6f;
        inner.picture.emplace();
        inner.picture->sprite = std::string(sprites::kTokenHighlightInner);
        // The picture is left without a sprite, because the token's look depends on the colour and
        // design that InitializeBoard passes to the seat.
        SceneObject& image = token.addChild("Token");
        image.size = {BoardLayout::kCell * 0.8f, BoardLayout::kCell * 0.9f};
        image.picture.emplace();
        SceneObject& jump = token.addChild("JumpEffect");
        jump.size = token.size;
        jump.picture.emplace();
        jump.picture->sprite = std::string(sprites::kTokenJumpEffect);
        jump.setActive(false);
    }
    parts.seatObjects[static_cast<std::size_t>(seat)] = &seatObject;
}

void BuildScoreText(SceneObject& scores, int seat, InGameManager::BoardParts& parts) {
    const SeatPanelPlace place = SeatPanelPlaceOf(seat);
    SceneObject& score = scores.addChild(std::to_string(seat));
    // The sign of place.mirror picks the side: 1 puts the text 110 to the right of the panel's
    // place, -1 puts it 110 to the left.
    score.position = {place.x + 110 * place.mirror, place.y - 46};
    score.size = {120, 40};
    score.text.emplace();
    score.text->fontSize = 32;
    score.text->bold = true;
    score.setOrder(61);
    parts.scoreTexts[static_cast<std::size_t>(seat)] = &score;
}

// The boxes share one row. Measured from their centres, the dice list spans x from -360 to 240 and
// the move count from 270 to 390, so they fit side by side. The clock, from -150 to 150, would
// cover the dice list, but ShowVariantBoxes doesn't show these two together.
void BuildVariantBoxes(SceneObject& board, InGameManager::BoardParts& parts) {
    parts.diceListPanel =
        &AddPicture(board, "DiceListPanel", sprites::kBoxBackground, {-60, -660}, {600, 90}, 60);
    parts.diceListPanel->addChild("DVBottomPanel");
    parts.moveCountBox =
        &AddPicture(board, "MoveCount", sprites::kBoxBackground, {330, -660}, {120, 90}, 60);
    parts.moveCountBox->text.emplace();
    parts.matchClockBox =
        &AddPicture(board, "MatchClock", sprites::kBoxBackground, {0, -660}, {300, 90}, 60);
    parts.matchClockBox->text.emplace();
    parts.tokenHomeEffect = &AddPicture(board, "TokenHomeEffect", sprites::kTokenHomeEffect,
                                        BoardLayout::kCentre, {300, 300}, kEffectOrder);
    parts.homeParticle = &AddPicture(board, "HomeParticle", sprites::kHomeParticle,
                                     BoardLayout::kCentre, {400, 400}, kEffectOrder + 1);
    SceneObject& plus = board.addChild("PlusFiftySix");
    // The manager's constructor stores this place as the end of the text's rise, so it must be set
    // before the manager is added.
    plus.position = BoardLayout::kCentre + Vec2{0, 90};
    plus.size = {200, 80};
    plus.text.emplace();
    plus.text->text = "+56";
    plus.text->fontSize = 64;
    plus.text->bold = true;
    plus.setOrder(kEffectOrder + 2);
    parts.plusFiftySix = &plus;
}

}  // namespace

InGameManager& BuildMatchBoard(SceneObject& parent, platform::Scene& scene,
                               app::GlobalGameManager& gameManager, MatchServices services) {
    SceneObject& board = parent.addChild("Board");
    InGameManager::BoardParts parts;
    parts.background =
        &AddPicture(board, "Background", sprites::kBackground, {0, 0},
                    {platform::kCanvasWidth, platform::kCanvasHeight}, kBackgroundOrder);
    parts.boardImage =
        &AddPicture(board, "BoardImage", sprites::Board(app::BoardColors::BLUE),
                    BoardLayout::kCentre, {BoardLayout::kSize, BoardLayout::kSize}, 0);
    BuildMarkers(board, parts);
    SceneObject& seats = board.addChild("Seats");
    SceneObject& panels = board.addChild("Panels");
    SceneObject& scores = board.addChild("ScoreTexts");
    for (int seat = 0; seat < rules::kSeatCount; ++seat) {
        BuildSeat(seats, seat, parts);
        SceneObject& panel = BuildSeatPanel(panels, seat);
        // Relies on BuildSeatPanel having made a child named "dice"; the result is used without a
        // check. The script must be in place before manager.Start, which can already set up the
        // seats with their panels.
        panel.child("dice")->addBehaviour<DiceScript>();
        parts.seatPanels[static_cast<std::size_t>(seat)] = &panel;
        BuildScoreText(scores, seat, parts);
    }
    BuildVariantBoxes(board, parts);

    SceneObject& computer = board.addChild("AIManager");
    AIManager& ai = computer.addBehaviour<AIManager>();
    board.addBehaviour<ClickDetector>().Install(scene);
    // The parts are copied here, so a pointer filled in afterwards would not reach the manager.
    InGameManager& manager =
        board.addBehaviour<InGameManager>(gameManager, std::move(services), parts);
    // Comes before manager.Start, which in offline and local games seats the players and schedules
    // the first turn for the next frame.
    ai.Start();
    manager.Start();
    return manager;
}

}  // namespace ludo::core
