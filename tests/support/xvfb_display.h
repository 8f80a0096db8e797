#pragma once

#include <sys/types.h>

#include <string>

namespace ludo::test {

// An Xvfb server of its own on a free display number (Xvfb tells the number through a
// pipe once it is ready), pinned to processor `cpu` when one is given; stopped by the
// destructor.
class XvfbDisplay {
  public:
    explicit XvfbDisplay(int cpu = -1);
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    bool ready() const { return !name_.empty(); }
    // ":N", for DISPLAY.
    const std::string& name() const { return name_; }

  private:
    pid_t pid_ = -1;
    std::string name_;
};

}  // namespace ludo::test
