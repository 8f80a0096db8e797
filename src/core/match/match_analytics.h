#pragma once

#include <string_view>

namespace ludo::core {

// The app's analytics hook as the match uses it: an event name and one parameter.
class MatchAnalytics {
  public:
    virtual ~MatchAnalytics() = default;
    virtual void LogEvent(std::string_view eventName, std::string_view parameter) = 0;
};

// Logs nothing.
class NullMatchAnalytics final : public MatchAnalytics {
  public:
    void LogEvent(std::string_view, std::string_view) override {}
};

}  // namespace ludo::core
