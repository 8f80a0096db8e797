/*
 * Builds a paged rules screen and keeps exactly one page active at a time. Build creates the parts
 * first, then the behaviour that holds references to them, and last connects the buttons by event
 * name. Taps arrive in OnClickOnButton, which moves scrollPosition by one step, and showPage turns
 * that position into the page to activate. The position is the single piece of state, so the shown
 * page always follows from it.
 */
#include "app/menu/hot_to_play_script.h"

#include <algorithm>
#include <cmath>

#include "app/screens/layout_box.h"
#include "app/screens/screen_layout.h"
#include "app/screens/ui_style.h"
#include "platform/log/log.h"

namespace ludo::app {

namespace {

using Kind = ScreenLayout::ButtonKind;
using Slot = LayoutSlot;

// The page count comes from this array, but kPageStep must stay 1 / (pages - 1) to match: nine
// pages give eight steps of 0.125.
constexpr const char* kPages[] = {
    "Tap the dice when it is your turn to throw it.",
    "A six brings a token out of its yard onto the start cell of your colour.",
    "Tap a token to move it forward by the number thrown.",
    "A six gives you one more throw.",
    "Landing on an opponent's token sends it back to its yard, and you throw again.",
    "Cells marked with a star are safe: no token is captured there.",
    "A token walks once round the board and then up the home column of its colour.",
    "A token needs the exact number to reach home.",
    "The first player to bring every token home wins the match.",
};

constexpr float kPageTopSpace = 60;
constexpr float kButtonsY = -400;

// `number` counts from 1, as shown to the player, so the text is at kPages[number - 1]; page 3
// reads kPages[2] and shows "3 / 9".
void buildPage(platform::SceneObject& pages, int number) {
    const float width = UiStyle::contentWidth - 2 * UiStyle::margin;
    platform::SceneObject& page = ScreenLayout::Panel(pages, "Page" + std::to_string(number),
                                                      {0, 200}, {UiStyle::contentWidth, 800});
    platform::SceneObject& count = ScreenLayout::Label(
        page, "Number", std::to_string(number) + " / " + std::to_string(std::size(kPages)), {},
        {width, 80}, UiStyle::small);
    count.text->color = UiStyle::secondaryText;
    platform::SceneObject& text =
        ScreenLayout::Label(page, "Text", kPages[number - 1], {}, {width, 400}, UiStyle::title);
    LayoutBox::Column(LayoutArea::Inside(page).Padded(0, kPageTopSpace, 0, 0), kPageTopSpace,
                      {Slot::Fixed(count), Slot::Fixed(text)});
}

}  // namespace

HotToPlayScript::Parts HotToPlayScript::buildParts(platform::SceneObject& screen) {
    platform::SceneObject& back = ScreenLayout::PlainScreen(screen, "How to Play", {});
    platform::SceneObject& pages = screen.addChild("Pages");
    // showPage matches pages by child position, so they must be added in order and nothing else
    // may go under "Pages".
    for (int number = 1; number <= static_cast<int>(std::size(kPages)); ++number)
        buildPage(pages, number);
    // Two buttons of this width and the gap between them fill contentWidth exactly.
    const platform::Vec2 half{(UiStyle::contentWidth - UiStyle::gap) / 2, UiStyle::tapHeight};
    platform::SceneObject& previous =
        ScreenLayout::Button(screen, "Pre", "Previous", {}, half, Kind::Secondary, {});
    platform::SceneObject& next =
        ScreenLayout::Button(screen, "Next", "Next", {}, half, Kind::Primary, {});
    LayoutBox::Row({{0, kButtonsY}, {UiStyle::contentWidth, UiStyle::tapHeight}}, UiStyle::gap,
                   {Slot::Fixed(previous), Slot::Fixed(next)});
    return {back, pages, previous, next};
}

HotToPlayScript& HotToPlayScript::Build(platform::SceneObject& screen, Context context) {
    const Parts parts = buildParts(screen);
    HotToPlayScript& script = screen.addBehaviour<HotToPlayScript>(context, parts);
    // The handlers are set only now because they need the script, which itself needs the finished
    // buttons.
    parts.back.button->onClick = script.tapOn("back");
    parts.previous.button->onClick = script.tapOn("Pre");
    parts.next.button->onClick = script.tapOn("Next");
    script.showPage();
    return script;
}

int HotToPlayScript::CurrentPage() const {
    // Rounds to the nearest step: 0.25 / 0.125 gives page index 2, and 1.0 gives 8, the last page.
    return static_cast<int>(std::lround(scrollPosition / kPageStep));
}

void HotToPlayScript::OnClickOnButton(const std::string& eventName) {
    if (eventName == "back") {
        context_.screens.ShowScreen(MainMenuScreens::MainMenu);
    } else if (eventName == "Next") {
        // Clamped at the last page, so further taps leave the position at 1.
        if (scrollPosition < 1) scrollPosition = std::min(1.0f, scrollPosition + kPageStep);
        showPage();
    } else if (eventName == "Pre") {
        if (scrollPosition > 0) scrollPosition = std::max(0.0f, scrollPosition - kPageStep);
        showPage();
    } else {
        log::info("UnHandlled Event found in HowtoPlay = " + eventName);
    }
}

void HotToPlayScript::showPage() {
    const int current = CurrentPage();
    int index = 0;
    for (const auto& page : parts_.pages.children()) page->setActive(index++ == current);
}

}  // namespace ludo::app
