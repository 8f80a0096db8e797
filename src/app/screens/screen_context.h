#pragma once

namespace ludo::api {
class WebServices;
}

namespace ludo::platform {
class MainLoop;
}

namespace ludo::app {

class GlobalGameManager;

// What a screen works with, handed to it when it is built: the controller with the
// shared records, the request service (none in runs without the account service), the
// screen controller that opened it, and the loop its timers and routines run on.
template <typename ScreenController>
struct ScreenContext {
    GlobalGameManager& controller;
    api::WebServices* requests;
    ScreenController& screens;
    platform::MainLoop& loop;
};

}  // namespace ludo::app
