#pragma once

#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <sstream>
#include <string>

namespace ludo::testing {

// Sends every log line to a text that the test can read, for the life of the object.
class LogCapture {
  public:
    LogCapture() : previous_(spdlog::default_logger()), previousLevel_(spdlog::get_level()) {
        auto sink = std::make_shared<spdlog::sinks::ostream_sink_st>(lines_);
        sink->set_pattern("%l %v");
        spdlog::set_default_logger(std::make_shared<spdlog::logger>("capture", std::move(sink)));
        spdlog::set_level(spdlog::level::info);
    }
    ~LogCapture() {
        spdlog::set_default_logger(previous_);
        spdlog::set_level(previousLevel_);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::string text() const { return lines_.str(); }

  private:
    std::ostringstream lines_;
    std::shared_ptr<spdlog::logger> previous_;
    spdlog::level::level_enum previousLevel_;
};

}  // namespace ludo::testing
