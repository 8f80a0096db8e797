#pragma once

#include "app/screens/panel_state.h"
#include "platform/loop/main_loop.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/scene_object.h"

namespace ludo::app {

// The collapsible panel at the bottom of the match that lists the user's remaining dice
// values (Moves36). Collapsed, only its first row of entries shows; expanded, all of it.
// The panel's height is the height of its bottom edge above `context`.
class DVBottomPanel : public platform::Behaviour {
  public:
    static DVBottomPanel* instance;
    static constexpr double animationTime = 0.25;
    static constexpr int kColumns = 6;
    static constexpr float kCellSize = 120;
    static constexpr float kSpacing = 16;
    static constexpr float kPadding = 25;

    // Builds "DVPanel" with its "Grid", "ExpandButton" and "CollapseButton" in `context`,
    // which sits at the bottom edge of the screen.
    explicit DVBottomPanel(platform::SceneObject& context);
    ~DVBottomPanel() override;
    DVBottomPanel(const DVBottomPanel&) = delete;
    DVBottomPanel& operator=(const DVBottomPanel&) = delete;

    platform::SceneObject* context = nullptr;
    platform::SceneObject* dvPanel = nullptr;
    platform::SceneObject* grid = nullptr;
    platform::SceneObject* expandButton = nullptr;
    platform::SceneObject* collapseButton = nullptr;
    float fullY = 0;
    float collapsedY = 0;
    PanelState currentState = PanelState::Collapsed;

    // Lays the panel out and puts it collapsed; run once after it is created.
    void Start();
    void Expand();
    void Collapse();
    // Run after the entries of the grid change: re-lays the panel over the next two frames.
    void UpdatePanelDelayed();
    void CalculatePositions();
    void ApplyCurrentStateInstant();

    float height() const;

  private:
    void layout();
    void setHeight(float y);
    void slideTo(float target);
    void stopSlide();
    platform::Routine updateDelayed();

    platform::RoutineId slide_ = 0;
    platform::RoutineId update_ = 0;
};

}  // namespace ludo::app
