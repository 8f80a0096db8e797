/*
 * Keeps the moments in memory during the run and writes them in the destructor; an empty file_
 * turns both recording and writing off.
 */
#include "platform/sdl/frame_log.h"

#include <chrono>
#include <cstdlib>
#include <fstream>

namespace ludo::platform::sdl {

FrameLog::FrameLog() {
    if (const char* file = std::getenv("LUDO_FRAME_LOG"); file && *file) file_ = file;
}

FrameLog::~FrameLog() {
    if (file_.empty()) return;
    std::ofstream out(file_);
    // Fifteen significant digits keep fractions of a second; the default six would write
    // 123456.789 as 123457.
    out.precision(15);
    out << "renderer " << renderer_ << "\n";
    for (const double moment : frames_) out << "frame " << moment << "\n";
    for (const double moment : wakeUps_) out << "wake " << moment << "\n";
}

void FrameLog::note(std::vector<double>& moments) {
    if (file_.empty()) return;
    // steady_clock is CLOCK_MONOTONIC on Linux, which other processes read too.
    moments.push_back(
        std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count());
}

}  // namespace ludo::platform::sdl
