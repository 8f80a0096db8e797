#pragma once

#include <string>
#include <vector>

namespace ludo::app {

// The app's analytics hook: an event name, one parameter and up to ten further texts.
// The analytics service installs an implementation; without one nothing is recorded.
class AnalyticsHook {
  public:
    virtual ~AnalyticsHook() = default;
    virtual void LogEvent(const std::string& event, const std::string& parameter,
                          const std::vector<std::string>& params) = 0;

    static void Install(AnalyticsHook* hook) { current_ = hook; }
    static void Log(const std::string& event, const std::string& parameter,
                    const std::vector<std::string>& params = {}) {
        if (current_) current_->LogEvent(event, parameter, params);
    }

  private:
    static inline AnalyticsHook* current_ = nullptr;
};

}  // namespace ludo::app
