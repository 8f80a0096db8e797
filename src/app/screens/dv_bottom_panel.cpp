/*
 * Builds the match's bottom dice panel and moves it between two heights: fully shown, or lowered
 * until one row of entries remains. The layout sizes the panel from the live entries in the grid,
 * CalculatePositions derives the two heights from that size, and ApplyCurrentStateInstant or a
 * slide moves the panel there, so these steps must run in that order. When the entries change,
 * UpdatePanelDelayed repeats them from a routine.
 */
#include "app/screens/dv_bottom_panel.h"

#include <algorithm>

#include "app/screens/screen_layout.h"
#include "app/screens/ui_style.h"
#include "platform/loop/tween.h"
#include "platform/media/ui_sprites.h"

namespace ludo::app {

DVBottomPanel* DVBottomPanel::instance = nullptr;

DVBottomPanel::DVBottomPanel(platform::SceneObject& panelContext) : context(&panelContext) {
    instance = this;
    dvPanel = &ScreenLayout::Panel(panelContext, "DVPanel", {0, 0},
                                   {UiStyle::contentWidth, kCellSize + 2 * kPadding});
    grid = &dvPanel->addChild("Grid");
    const float buttonX = UiStyle::contentWidth / 2 - kPadding - UiStyle::tapHeight / 2;
    expandButton =
        &ScreenLayout::IconButton(*dvPanel, "ExpandButton", platform::media::sprites::kIconInfo,
                                  {buttonX, 0}, [this] { Expand(); });
    collapseButton =
        &ScreenLayout::IconButton(*dvPanel, "CollapseButton", platform::media::sprites::kIconClose,
                                  {buttonX, 0}, [this] { Collapse(); });
}

DVBottomPanel::~DVBottomPanel() {
    // A newer panel may have taken `instance` already; only the panel still named there clears it.
    if (instance == this) instance = nullptr;
}

float DVBottomPanel::height() const {
    return dvPanel->position.y - dvPanel->size.y / 2;
}

void DVBottomPanel::setHeight(float y) {
    dvPanel->position.y = y + dvPanel->size.y / 2;
}

void DVBottomPanel::layout() {
    const auto& entries = grid->children();
    const int count = static_cast<int>(std::count_if(
        entries.begin(), entries.end(), [](const auto& e) { return !e->destroyed(); }));
    // Rounds up, and an empty grid keeps one row: 6 entries give (6 + 5) / 6 = 1 row, 7 give 2,
    // and the panel is then 2 * 120 + 16 + 2 * 25 = 306 high.
    const int rows = std::max(1, (count + kColumns - 1) / kColumns);
    // A new size spreads from the centre, so the bottom edge is read before the change and put
    // back after it.
    const float y = height();
    dvPanel->size.y = rows * kCellSize + (rows - 1) * kSpacing + 2 * kPadding;
    setHeight(y);
    const float top = dvPanel->size.y / 2 - kPadding;
    const float left = -dvPanel->size.x / 2 + kPadding;
    int index = 0;
    for (const auto& entry : entries) {
        if (entry->destroyed()) continue;
        const int row = index / kColumns;
        const int column = index % kColumns;
        entry->size = {kCellSize, kCellSize};
        entry->position = {left + column * (kCellSize + kSpacing) + kCellSize / 2,
                           top - row * (kCellSize + kSpacing) - kCellSize / 2};
        ++index;
    }
    // The buttons stay in the part that shows while collapsed.
    expandButton->position.y = collapseButton->position.y = top - kCellSize / 2;
}

void DVBottomPanel::CalculatePositions() {
    fullY = 0;
    // Leaves the top padding, one row and one spacing above the origin of `context`: a panel 306
    // high drops by 306 - 161 = 145.
    collapsedY = -(dvPanel->size.y - (kCellSize + kSpacing + kPadding));
}

void DVBottomPanel::ApplyCurrentStateInstant() {
    // A slide still running would overwrite the height set here on its next step.
    stopSlide();
    setHeight(currentState == PanelState::Expanded ? fullY : collapsedY);
    expandButton->setActive(currentState == PanelState::Collapsed);
    collapseButton->setActive(currentState == PanelState::Expanded);
}

void DVBottomPanel::Start() {
    layout();
    CalculatePositions();
    currentState = PanelState::Collapsed;
    ApplyCurrentStateInstant();
}

void DVBottomPanel::Expand() {
    currentState = PanelState::Expanded;
    slideTo(fullY);
    expandButton->setActive(false);
    collapseButton->setActive(true);
}

void DVBottomPanel::Collapse() {
    currentState = PanelState::Collapsed;
    slideTo(collapsedY);
    expandButton->setActive(true);
    collapseButton->setActive(false);
}

void DVBottomPanel::slideTo(float target) {
    stopSlide();
    // Starts from the present height, so a tap during a slide turns the panel round without a
    // jump; from -145 to 0, t = 0.5 gives -72.5.
    const float from = height();
    slide_ = dvPanel->startRoutine(
        platform::tween(animationTime, platform::Ease::Linear,
                        [this, from, target](float t) { setHeight(from + (target - from) * t); }));
}

void DVBottomPanel::stopSlide() {
    if (slide_ != 0) platform::MainLoop::current().stop(slide_);
    slide_ = 0;
}

void DVBottomPanel::UpdatePanelDelayed() {
    // Several changes in a row leave one routine: a pending update is stopped and the wait starts
    // again.
    if (update_ != 0) platform::MainLoop::current().stop(update_);
    update_ = dvPanel->startRoutine(updateDelayed());
}

platform::Routine DVBottomPanel::updateDelayed() {
    co_await platform::nextFrame();
    layout();
    CalculatePositions();
    ApplyCurrentStateInstant();
    co_await platform::nextFrame();
    CalculatePositions();
    ApplyCurrentStateInstant();
}

}  // namespace ludo::app
