#pragma once

#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "platform/scene/components.h"

namespace ludo::platform {

// Picks one picture from the user's files.
class PicturePicker {
  public:
    using Done = std::function<void(std::optional<Bitmap>)>;
    virtual ~PicturePicker() = default;
    // Opens the desktop's file dialog; `done` runs later on the main loop with the
    // picture, or empty when the user cancelled or the file is not a picture. False
    // when the desktop has no dialog (the caller then asks for a path itself).
    virtual bool pick(Done done) = 0;
};

// Uses `zenity --file-selection` when it is installed.
class DesktopPicturePicker final : public PicturePicker {
  public:
    explicit DesktopPicturePicker(std::function<void(std::function<void()>)> postToLoop);
    ~DesktopPicturePicker() override;
    bool pick(Done done) override;

  private:
    std::function<void(std::function<void()>)> post_;
    std::thread worker_;
};

// Reads a PNG or JPEG file into RGBA pixels; empty when it is not a readable picture.
std::optional<Bitmap> loadPictureFile(const std::string& path);

// Whether an executable of this name is on PATH.
bool hasProgram(const std::string& name);

}  // namespace ludo::platform
