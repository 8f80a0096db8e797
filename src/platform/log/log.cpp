/*
 * Forwards log lines and the level setting to spdlog. Text is passed as an argument to a fixed
 * "{}" format, so braces inside it are printed and not parsed.
 */
#include "platform/log/log.h"

#include <spdlog/spdlog.h>

namespace ludo::log {

void info(std::string_view text) {
    spdlog::info("{}", text);
}

void error(std::string_view text) {
    spdlog::error("{}", text);
}

void setLevel(Level level) {
    switch (level) {
        case Level::Info:
            spdlog::set_level(spdlog::level::info);
            break;
        case Level::Error:
            spdlog::set_level(spdlog::level::err);
            break;
        case Level::Off:
            spdlog::set_level(spdlog::level::off);
            break;
    }
}

}  // namespace ludo::log
