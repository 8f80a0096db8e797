#pragma once

#include <sys/types.h>

#include <string>

namespace ludo::bench {

// An Xvfb server of its own on a free display number (Xvfb tells the number through a
// pipe once it is ready); stopped by the destructor.
class VirtualDisplay {
public:
    explicit VirtualDisplay(int cpu);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool ready() const { return !name_.empty(); }
    // ":N", for DISPLAY.
    const std::string& name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

}  // namespace ludo::bench
