#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "app/screens/screen_back_action.h"
#include "app/screens/screen_context.h"
#include "platform/log/log.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/scene_object.h"

namespace ludo::app {

// The script of a screen, menu or match: it is built with its context, its buttons run
// through `tap`, and it answers its own back key. `ScreenController` gives the button
// lock through `buttonLock()` and says when a tap clicks in `kTapClick`.
template <typename ScreenController>
class ScreenBase : public platform::Behaviour, public ScreenBackAction {
  public:
    using Context = ScreenContext<ScreenController>;

    explicit ScreenBase(Context context) : context_(context) {}

    // A button's action: while the screen controller's buttons are locked nothing
    // happens; otherwise the click plays, the buttons lock and `OnClickOnButton` runs.
    void tap(const std::string& eventName) {
        if (takeTap()) OnClickOnButton(eventName);
    }
    // The action to give a button of this screen; it lives no longer than the screen,
    // whose children the buttons are.
    std::function<void()> tapOn(std::string eventName) {
        return [this, eventName = std::move(eventName)] { tap(eventName); };
    }

    // The action of a button that is not one of the screen's events (a row of a list):
    // `action` runs under the same lock and click as a tap.
    std::function<void()> tapThen(std::function<void()> action) {
        return [this, action = std::move(action)] {
            if (takeTap()) action();
        };
    }

    virtual void OnClickOnButton(const std::string& eventName) = 0;

  protected:
    Context context_;

  private:
    bool takeTap() { return context_.screens.buttonLock().TakeTap(ScreenController::kTapClick); }
};

// The context of the screen controller that `screen` is opened in: the nearest
// ancestor carrying one; none for a screen built outside every screen controller.
template <typename ScreenController>
std::optional<ScreenContext<ScreenController>> ContextOf(const platform::SceneObject& screen) {
    for (platform::SceneObject* above = screen.parent(); above; above = above->parent()) {
        if (auto* screens = above->getBehaviour<ScreenController>())
            return screens->screenContext();
    }
    return std::nullopt;
}

// The template of a screen whose script `Script` is built with its context by
// `Script::Build(screen, context, extra...)`.
template <typename ScreenController, typename Script, typename... Extra>
std::function<void(platform::SceneObject&)> ScreenTemplate(Extra... extra) {
    return [extra...](platform::SceneObject& screen) {
        if (auto context = ContextOf<ScreenController>(screen)) {
            Script::Build(screen, *context, extra...);
        } else {
            log::error("Screen built outside its screen controller = " + screen.name());
        }
    };
}

}  // namespace ludo::app
