#pragma once

#include <functional>
#include <string>

#include "platform/device/clipboard.h"

namespace ludo::platform {

// The system's share sheet. `done` runs once the sheet has been answered, with the
// platform's answer text.
class ShareSheet {
  public:
    virtual ~ShareSheet() = default;
    virtual void share(const std::string& text, const std::string& subject, const std::string& link,
                       std::function<void(std::string)> done) = 0;
};

// The desktop has no share sheet: the text goes to the clipboard and a notice says so.
class ClipboardShareSheet final : public ShareSheet {
  public:
    ClipboardShareSheet(Clipboard& clipboard, std::function<void(const std::string&)> notify)
        : clipboard_(clipboard), notify_(std::move(notify)) {}

    void share(const std::string& text, const std::string&, const std::string&,
               std::function<void(std::string)> done) override {
        const bool copied = clipboard_.setText(text);
        if (notify_) notify_(copied ? "Copied to clipboard" : "Could not copy to clipboard");
        if (done) done(copied ? "copied" : "failed");
    }

  private:
    Clipboard& clipboard_;
    std::function<void(const std::string&)> notify_;
};

}  // namespace ludo::platform
