/*
 * Builds the ranked-list form of the result screen and fills it when the match ends. Build lays
 * out the card, the list and two hidden banners, then starts the screen, which leads to
 * ShowPlayersDetails. That method lets SpawnWinner create the rows and reveal a banner, then
 * counts, reports and uploads the result. BuildRow makes an empty row and addRow fills it through
 * child names, so those names must agree in both places.
 */
#include "match_ui/zendari/winner_screen_manager.h"

#include <algorithm>

#include "app/controller/global_game_manager.h"
#include "app/screens/screen_layout.h"
#include "app/screens/ui_style.h"
#include "match_ui/match_control.h"
#include "match_ui/match_result.h"
#include "match_ui/result_screen_layout.h"
#include "platform/media/ui_sprites.h"

namespace ludo::match_ui::zendari {

using app::ScreenLayout;
using app::UiStyle;
namespace sprites = platform::media::sprites;

namespace {
constexpr float kRowWidth = 800;
constexpr float kRowHeight = 170;
// Room for four rows with three spaces of 24: 680 + 72 = 752.
constexpr float kListHeight = 4 * kRowHeight + 3 * 24;
constexpr float kBannerY = ResultScreenLayout::kCardHeight / 2 - UiStyle::margin - 80;

platform::SceneObject& banner(platform::SceneObject& card, std::string name, std::string text,
                              platform::Color color) {
    platform::SceneObject& image =
        ScreenLayout::Panel(card, std::move(name), {0, kBannerY}, {760, 160});
    ScreenLayout::Label(image, "Text", std::move(text), {0, 0}, {720, 140}, UiStyle::heading)
        .text->color = color;
    // Both banners occupy the same spot and start hidden; SpawnWinner turns on one of them.
    image.setActive(false);
    return image;
}

// An empty picture is skipped, which leaves the default avatar from BuildRow in place.
void showPicture(platform::SceneObject& row, const platform::SpriteRef& picture) {
    if (picture.empty()) return;
    if (platform::SceneObject* photo = row.find("ProfilePanel/ImgProfilePic"))
        photo->picture->show(picture);
}
}  // namespace

// The base class receives BuildRow as the recipe for a row, which is why that method is static and
// touches nothing but the row it is given.
WinnerScreenManager::WinnerScreenManager(platform::SceneObject& list)
    : ScrollViewSpawner(list, BuildRow) {}

WinnerScreenManager& WinnerScreenManager::Build(platform::SceneObject& screen,
                                                ResultScreen::Context context) {
    platform::SceneObject& card = ResultScreenLayout::Frame(screen, context);
    platform::SceneObject& list = card.addChild("List");
    list.size = {kRowWidth, kListHeight};
    list.position = {0, kBannerY - 100 - kListHeight / 2};
    WinnerScreenManager& script = screen.addBehaviour<WinnerScreenManager>(list);
    script.win_image = &banner(card, "win_image", "You win", UiStyle::success);
    script.loss_image = &banner(card, "loss_image", "You Lose", UiStyle::danger);
    // The banners must be assigned before this call, since SpawnWinner uses both pointers without
    // a test.
    MatchResult::StartScreen([&script] { script.ShowPlayersDetails(); });
    return script;
}

void WinnerScreenManager::BuildRow(platform::SceneObject& row) {
    row.size = {kRowWidth, kRowHeight};
    row.picture.emplace();
    row.picture->sprite = sprites::kPanel;
    // Columns are measured from the row's left edge, moved in by one gap, because child positions
    // count from the row's centre.
    const float left = -kRowWidth / 2 + UiStyle::gap;
    platform::SceneObject& rank =
        ScreenLayout::Label(row, "TxtRank", "", {left + 60, 0}, {120, kRowHeight}, UiStyle::title);
    rank.text->color = UiStyle::primaryButton;
    platform::SceneObject& frame =
        ScreenLayout::Image(row, "ProfilePanel", sprites::kPanel, {left + 200, 0}, {130, 130});
    ScreenLayout::Image(frame, "ImgProfilePic", sprites::kDefaultAvatar, {0, 0}, {116, 116});
    platform::SceneObject& name =
        ScreenLayout::Label(row, "TxtName", "", {left + 420, 0}, {280, kRowHeight}, UiStyle::body);
    name.text->align = platform::TextAlign::Left;
    platform::SceneObject& amount =
        ScreenLayout::Label(row, "TxtWinAmount", "", {kRowWidth / 2 - UiStyle::gap - 90, 0},
                            {180, kRowHeight}, UiStyle::body);
    amount.text->align = platform::TextAlign::Right;
}

platform::SceneObject& WinnerScreenManager::addRow(const std::string& name, const std::string& rank,
                                                   const std::string& amount) {
    platform::SceneObject& row = SpawnElement();
    row.find("TxtName")->setLabel(name);
    row.find("TxtRank")->setLabel(rank);
    row.find("TxtWinAmount")->setLabel(amount);
    return row;
}

// Needs the current match, which knows the seats, and the global controller; if either is absent,
// neither rows nor a banner appear.
void WinnerScreenManager::SpawnWinner(const app::MatchDetails& matchData) {
    const MatchControl* match = MatchControl::current();
    if (!match || !app::GlobalGameManager::instance) return;
    const std::string& userId = app::GlobalGameManager::instance->GetPlayerPersonalDetails().userId;
    const platform::SpriteRef& userPicture = app::GlobalGameManager::userProfileSprite;
    const auto& winners = matchData.winnersList;
    for (std::size_t i = 0; i < winners.size(); ++i) {
        const auto seat = match->GetPlayerObject(winners[i]);
        // A finisher without a seat is skipped, but i still advances, so the others keep their
        // true place. If it is the first finisher, no banner is shown.
        if (!seat) continue;
        if (i == 0) {
            platform::SceneObject& row =
                addRow(seat->userName, MatchResult::RankText(0), matchData.winnigAmount);
            // Only the first finisher decides the banner: the user sees "You win" when this id is
            // their own and "You Lose" otherwise. The user's own picture comes from the global
            // profile sprite, not from the seat.
            const bool isUser = winners[i] == userId;
            (isUser ? win_image : loss_image)->setActive(true);
            showPicture(row, isUser ? userPicture : seat->picture);
        } else {
            platform::SceneObject& row =
                addRow(seat->userName, MatchResult::RankText(static_cast<int>(i)), "Loser");
            // Later finishers lose the panel picture behind the row; their avatar is a separate
            // child and stays.
            row.picture.reset();
        }
    }
    // Counts the players who are not in the finishing order, in the order of playerDetails.
    int n = 0;
    for (const app::PlayerDetails& player : matchData.playerDetails) {
        if (std::find(winners.begin(), winners.end(), player.userId) != winners.end()) continue;
        // Counted before the seat lookup, so a player without a seat still uses up a place.
        ++n;
        const auto seat = match->GetPlayerObject(player.userId);
        if (!seat) continue;
        // Places are zero-based and continue after the finishers: with one finisher, the first
        // remaining player gets 1 + 1 - 1 = 1, which RankText shows as "2nd".
        const int place = static_cast<int>(winners.size()) + n - 1;
        platform::SceneObject& row = addRow(seat->userName, MatchResult::RankText(place), "Loser");
        showPicture(row, player.userId == userId ? userPicture : seat->picture);
    }
}

void WinnerScreenManager::ShowPlayersDetails() {
    app::GlobalGameManager* controller = app::GlobalGameManager::instance;
    if (!controller) return;
    const app::MatchDetails& match = controller->GetMatchDetails();
    const bool won = MatchResult::IsWinner(match, controller->GetPlayerPersonalDetails().userId);
    // A tournament skips the list, so both banners stay hidden too; the counting and reporting
    // below still take place.
    if (match.gameMode != app::GameMode::TOURNAMENT) SpawnWinner(match);
    // Adds to the stored record on each call, so this must run once per match, and before Upload,
    // which sends that record.
    MatchResult::AddToCounters(controller->playerProgressData, match.gameMode, match.isQuickMode,
                               won);
    MatchResult::LogAnalytics(match.gameMode, won);
    MatchResult::Upload(*controller);
}

}  // namespace ludo::match_ui::zendari
