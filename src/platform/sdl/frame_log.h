#pragma once

#include <string>
#include <vector>

namespace ludo::platform::sdl {

// When the environment names a file in LUDO_FRAME_LOG, notes the moment of every frame
// shown and every wake-up of the loop, and writes them there at the end of the run, one
// "frame SECONDS" or "wake SECONDS" line each, on the system's monotonic clock. The idle
// benchmark counts them over its own measuring window. Without the variable it notes
// nothing.
//
// The first line is "renderer NAME", the SDL renderer that drew.
class FrameLog {
  public:
    FrameLog();
    ~FrameLog();
    FrameLog(const FrameLog&) = delete;
    FrameLog& operator=(const FrameLog&) = delete;

    // The SDL renderer in use, written as a "renderer NAME" line.
    void setRenderer(std::string name) { renderer_ = std::move(name); }
    void frameShown() { note(frames_); }
    void wokeUp() { note(wakeUps_); }

  private:
    void note(std::vector<double>& moments);

    std::string file_;
    std::string renderer_;
    std::vector<double> frames_;
    std::vector<double> wakeUps_;
};

}  // namespace ludo::platform::sdl
