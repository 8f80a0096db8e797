#pragma once

#include <functional>
#include <string>

namespace ludo::platform::sdl {

// How the desktop driver runs the client.
struct DesktopOptions {
    // Draw into memory with SDL's software renderer: no window, no audio device.
    bool headless = false;
    // Window size in screen points, or the headless picture in pixels; 0 picks 540 × 960
    // for a window and the full 1080 × 1920 canvas headless.
    int width = 0;
    int height = 0;
    std::string title = "Ludo";
    // Holds fonts/; empty looks beside the program, then in the source tree.
    std::string assetsDirectory;
    // Where screenshots with a relative name are written.
    std::string screenshotDirectory;
    // Headless only: run virtual time ahead of the clock (fixed 1/60 s frames, as fast as
    // they go) whenever `networkBusy` says nothing waits on the network.
    bool fastForward = false;
    std::function<bool()> networkBusy;
};

}  // namespace ludo::platform::sdl
