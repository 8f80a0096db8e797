#pragma once

#include "api/web_services.h"
#include "app/controller/global_game_manager.h"
#include "app/screens/screen_context.h"
#include "platform/loop/main_loop.h"

namespace ludo::app {

// The context of the screens `screens` opens: the run's controller, which lives for the
// whole run, and its request service when the run has the account service. The one
// place where the screen kit reaches the run's class-wide instances.
template <typename ScreenController>
ScreenContext<ScreenController> RunScreenContext(ScreenController& screens) {
    return {*GlobalGameManager::instance, api::WebServices::instance, screens,
            platform::MainLoop::current()};
}

}  // namespace ludo::app
