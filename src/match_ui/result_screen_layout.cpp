#include "match_ui/result_screen_layout.h"

#include "app/screens/screen_layout.h"
#include "app/screens/ui_style.h"
#include "match_ui/match_result.h"

namespace ludo::match_ui {

using app::ScreenLayout;
using app::UiStyle;

platform::SceneObject& ResultScreenLayout::Frame(platform::SceneObject& screen) {
    screen.size = {UiStyle::canvasWidth, UiStyle::canvasHeight};
    ScreenLayout::Veil(screen);
    platform::SceneObject& card = ScreenLayout::Card(screen, "Card", kCardHeight);
    const float y = -kCardHeight / 2 + UiStyle::margin + UiStyle::tapHeight / 2;
    const float width = (UiStyle::cardWidth - 2 * UiStyle::margin - UiStyle::gap) / 2;
    const float x = (width + UiStyle::gap) / 2;
    ScreenLayout::Button(card, "BackButton", "Back", {-x, y}, {width, UiStyle::tapHeight},
                         ScreenLayout::ButtonKind::Secondary,
                         [] { MatchResult::OnClickOnButton("back"); });
    ScreenLayout::Button(card, "HomeButton", "Home", {x, y}, {width, UiStyle::tapHeight},
                         ScreenLayout::ButtonKind::Primary,
                         [] { MatchResult::OnClickOnButton("home"); });
    return card;
}

platform::SceneObject& ResultScreenLayout::Counter(platform::SceneObject& parent, std::string name,
                                                   std::string caption, platform::Vec2 at) {
    platform::SceneObject& box = ScreenLayout::Panel(parent, std::move(name), at, {320, 200});
    ScreenLayout::Label(box, "Caption", std::move(caption), {0, 50}, {300, 60}, UiStyle::small)
        .text->color = UiStyle::secondaryText;
    ScreenLayout::Label(box, "Text", "0", {0, -30}, {300, 90}, UiStyle::heading);
    return box;
}

}  // namespace ludo::match_ui
