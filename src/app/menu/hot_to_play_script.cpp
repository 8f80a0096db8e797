#include "app/menu/hot_to_play_script.h"

#include <cmath>

#include "app/screens/main_menu_controller.h"
#include "app/screens/screen_layout.h"
#include "app/screens/ui_sounds.h"
#include "app/screens/ui_style.h"
#include "platform/log/log.h"

namespace ludo::app {

namespace {

using Kind = ScreenLayout::ButtonKind;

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

}  // namespace

HotToPlayScript& HotToPlayScript::Build(platform::SceneObject& screen) {
    HotToPlayScript& script = screen.addBehaviour<HotToPlayScript>();
    const auto wire = [&script](const char* event) {
        return [&script, event = std::string(event)] { script.OnClickOnButton(event); };
    };
    ScreenLayout::PlainScreen(screen, "How to Play", wire("back"));
    script.pages = &screen.addChild("Pages");
    const float width = UiStyle::contentWidth - 2 * UiStyle::margin;
    int number = 1;
    for (const char* text : kPages) {
        platform::SceneObject& page = ScreenLayout::Panel(
            *script.pages, "Page" + std::to_string(number), {0, 200}, {UiStyle::contentWidth, 800});
        ScreenLayout::Label(page, "Number",
                            std::to_string(number) + " / " + std::to_string(std::size(kPages)),
                            {0, 300}, {width, 80}, UiStyle::small)
            .text->color = UiStyle::secondaryText;
        ScreenLayout::Label(page, "Text", text, {0, 0}, {width, 400}, UiStyle::title);
        ++number;
    }
    const float buttonsY = -400;
    const float half = (UiStyle::contentWidth - UiStyle::gap) / 2;
    const platform::Vec2 size{half, UiStyle::tapHeight};
    ScreenLayout::Button(screen, "Pre", "Previous", {-(half + UiStyle::gap) / 2, buttonsY}, size,
                         Kind::Secondary, wire("Pre"));
    ScreenLayout::Button(screen, "Next", "Next", {(half + UiStyle::gap) / 2, buttonsY}, size,
                         Kind::Primary, wire("Next"));
    script.showPage();
    return script;
}

int HotToPlayScript::CurrentPage() const {
    return static_cast<int>(std::lround(scrollPosition / kPageStep));
}

void HotToPlayScript::OnClickOnButton(const std::string& eventName) {
    MainMenuController* menu = MainMenuController::instance;
    if (!menu || menu->ISButtonLock()) return;
    UiSounds::PlayClick();
    menu->ToggleButtonLock(true);
    if (eventName == "back") {
        menu->ShowScreen(MainMenuScreens::MainMenu);
    } else if (eventName == "Next") {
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
    for (const auto& page : pages->children()) page->setActive(index++ == current);
}

}  // namespace ludo::app
