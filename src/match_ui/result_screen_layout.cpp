/*
 * Builds what both result forms start from: a card with two wired buttons, and small boxes that
 * hold a number. Frame returns the card so that the caller can add its own content above the
 * button row. The child names given here also serve as lookup keys, as in the path "Wins/Text" of
 * the summary form.
 */
#include "match_ui/result_screen_layout.h"

#include "app/screens/layout_box.h"
#include "app/screens/screen_layout.h"
#include "app/screens/ui_style.h"

namespace ludo::match_ui {

using app::ScreenLayout;
using app::UiStyle;

platform::SceneObject& ResultScreenLayout::Frame(platform::SceneObject& screen,
                                                 ResultScreen::Context context) {
    screen.size = {UiStyle::canvasWidth, UiStyle::canvasHeight};
    ScreenLayout::Veil(screen);
    platform::SceneObject& card = ScreenLayout::Card(screen, "Card", kCardHeight);
    // The script comes before the buttons because their handlers are made by its tapOn; the
    // strings passed there must match the names OnClickOnButton compares.
    ResultScreen& script = screen.addBehaviour<ResultScreen>(context);
    // Two buttons and one gap exactly fill the card's width inside its margins.
    const platform::Vec2 size{(UiStyle::cardWidth - 2 * UiStyle::margin - UiStyle::gap) / 2,
                              UiStyle::tapHeight};
    platform::SceneObject& back =
        ScreenLayout::Button(card, "BackButton", "Back", {}, size,
                             ScreenLayout::ButtonKind::Secondary, script.tapOn("back"));
    platform::SceneObject& home =
        ScreenLayout::Button(card, "HomeButton", "Home", {}, size,
                             ScreenLayout::ButtonKind::Primary, script.tapOn("home"));
    // The buttons share the card's bottom row.
    const app::LayoutArea inside = app::LayoutArea::Inside(card).Padded(UiStyle::margin);
    // The row's centre is the bottom edge plus half a button: an inner height of 1400 around 0 and
    // a tapHeight of 100 would give -700 + 50 = -650.
    app::LayoutBox::Row({{0, inside.center.y - inside.size.y / 2 + UiStyle::tapHeight / 2},
                         {inside.size.x, UiStyle::tapHeight}},
                        UiStyle::gap, {app::LayoutSlot::Fixed(back), app::LayoutSlot::Fixed(home)});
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
