/*
 * Checks how the panel sizes itself from its grid entries and slides between its collapsed and
 * full heights. Entries go into the grid before `Start`, which lays them out, and time passes
 * through the manual loop. Later changes reach the layout through `UpdatePanelDelayed`.
 */
#include "app/screens/dv_bottom_panel.h"

#include <gtest/gtest.h>

#include "platform/loop/main_loop.h"
#include "platform/scene/scene.h"

namespace ludo::app {
namespace {

class BottomPanel : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::SceneObject& context = scene.root().addChild("Context");
        panel = &context.addBehaviour<DVBottomPanel>(context);
    }
    // Names restart at Face0 on a second call, so two batches in one test share names.
    void addEntries(int count) {
        for (int i = 0; i < count; ++i) panel->grid->addChild("Face" + std::to_string(i));
    }

    platform::MainLoop loop;
    platform::Scene scene;
    DVBottomPanel* panel = nullptr;
};

TEST_F(BottomPanel, StartsCollapsedShowingOnlyItsFirstRow) {
    addEntries(14);  // three rows of six
    panel->Start();
    const float height =
        3 * DVBottomPanel::kCellSize + 2 * DVBottomPanel::kSpacing + 2 * DVBottomPanel::kPadding;
    EXPECT_FLOAT_EQ(panel->dvPanel->size.y, height);
    // The panel shifts by its height less one cell, one spacing and one padding; with three rows
    // that is two cells, one spacing and one padding.
    EXPECT_FLOAT_EQ(
        panel->collapsedY,
        -(height - (DVBottomPanel::kCellSize + DVBottomPanel::kSpacing + DVBottomPanel::kPadding)));
    EXPECT_FLOAT_EQ(panel->height(), panel->collapsedY);
    EXPECT_EQ(panel->currentState, PanelState::Collapsed);
    EXPECT_TRUE(panel->expandButton->active());
    EXPECT_FALSE(panel->collapseButton->active());
}

TEST_F(BottomPanel, ExpandSlidesLinearlyAndEndsExactlyOnTheFullHeight) {
    addEntries(8);
    panel->Start();
    const float from = panel->height();
    scene.press(*panel->expandButton);
    EXPECT_FALSE(panel->expandButton->active());
    EXPECT_TRUE(panel->collapseButton->active());
    loop.runFor(0.125);
    // Halfway through the quarter-second slide. Half of `from` is the midpoint because the full
    // height lies at about zero.
    EXPECT_NEAR(panel->height(), from / 2, 1.0f);
    loop.runFor(0.125);
    EXPECT_EQ(panel->height(), panel->fullY);
    EXPECT_EQ(panel->currentState, PanelState::Expanded);

    panel->Collapse();
    loop.runFor(0.25);
    EXPECT_EQ(panel->height(), panel->collapsedY);
}

TEST_F(BottomPanel, UpdateDelayedRelaysTheNewEntriesOneFrameLater) {
    addEntries(2);
    panel->Start();
    panel->Expand();
    loop.runFor(0.3);
    addEntries(10);
    panel->UpdatePanelDelayed();
    const float oneRow = panel->dvPanel->size.y;
    EXPECT_FLOAT_EQ(oneRow, DVBottomPanel::kCellSize + 2 * DVBottomPanel::kPadding);
    loop.step(1.0 / 60);
    EXPECT_GT(panel->dvPanel->size.y, oneRow);
    EXPECT_EQ(panel->height(), panel->fullY);
    // Twelve entries now make two rows. Face6 is the ninth entry, so it sits in row two; both
    // entries called Face0 lie in row one, so it does not matter which one is found.
    EXPECT_EQ(panel->grid->find("Face6")->position.y, panel->grid->find("Face0")->position.y -
                                                          DVBottomPanel::kCellSize -
                                                          DVBottomPanel::kSpacing);
}

}  // namespace
}  // namespace ludo::app
