#pragma once

#include <string>
#include <string_view>

namespace ludo::platform {

class Clipboard {
  public:
    virtual ~Clipboard() = default;
    virtual bool setText(std::string_view text) = 0;
    virtual std::string text() const = 0;
};

// The desktop clipboard through SDL (needs SDL's video subsystem).
class SdlClipboard final : public Clipboard {
  public:
    bool setText(std::string_view text) override;
    std::string text() const override;
};

// A clipboard of our own for headless runs and tests.
class MemoryClipboard final : public Clipboard {
  public:
    bool setText(std::string_view text) override {
        text_ = text;
        return true;
    }
    std::string text() const override { return text_; }

  private:
    std::string text_;
};

}  // namespace ludo::platform
