/*
 * Lets the user choose a picture through a zenity dialog and decodes it into tightly packed RGBA
 * pixels. pick starts a worker thread that runs the dialog, waits for its answer and loads the
 * file, so the calling thread does not wait for this dialog. The result then travels through the
 * post function given to the constructor, which is what brings the callback back to the loop.
 */
#include "platform/device/picture_picker.h"

#include <SDL.h>
#include <SDL_image.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <sstream>

extern char** environ;

namespace ludo::platform {

bool hasProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::stringstream dirs(path);
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        // Empty PATH entries are skipped, and X_OK asks whether this user may execute the file.
        if (!dir.empty() && access((dir + "/" + name).c_str(), X_OK) == 0) return true;
    }
    return false;
}

std::optional<Bitmap> loadPictureFile(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return std::nullopt;
    // Converting first gives four bytes per pixel in R, G, B, A order whatever the file held,
    // which the copy below relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return std::nullopt;
    Bitmap bitmap;
    bitmap.width = rgba->w;
    bitmap.height = rgba->h;
    bitmap.format = Bitmap::Format::RGBA8888;
    // The cast comes first so that the product is computed in size_t and not in int.
    bitmap.pixels.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Copied row by row because SDL may pad rows: pitch is the source stride in bytes, while
        // the bitmap's stride is exactly width * 4.
        std::memcpy(bitmap.pixels.data() + static_cast<std::size_t>(y) * rgba->w * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) +
                        static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return bitmap;
}

namespace {
// Runs the dialog and returns the chosen path ("" when cancelled).
std::string runFileDialog() {
    int fds[2];
    if (pipe(fds) != 0) return "";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the pipe's write end, which is where zenity prints the
    // chosen path.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::string program = "zenity";
    std::string selection = "--file-selection";
    std::string filter = "--file-filter=Pictures | *.png *.jpg *.jpeg";
    char* argv[] = {program.data(), selection.data(), filter.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must close its write end before reading, or read would never report end of file
    // and the loop below would hang.
    close(fds[1]);
    std::string output;
    if (spawned == 0) {
        char buffer[512];
        ssize_t n = 0;
        while ((n = read(fds[0], buffer, sizeof buffer)) > 0)
            output.append(buffer, static_cast<std::size_t>(n));
        int status = 0;
        // Reaps the child. Its exit status is not consulted: a cancelled dialog shows as empty
        // output.
        waitpid(pid, &status, 0);
    }
    close(fds[0]);
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) output.pop_back();
    return output;
}
}  // namespace

DesktopPicturePicker::DesktopPicturePicker(std::function<void(std::function<void()>)> postToLoop)
    : post_(std::move(postToLoop)) {}

DesktopPicturePicker::~DesktopPicturePicker() {
    // Destroying a joinable std::thread terminates the program, so this waits for an open dialog
    // to be answered.
    if (worker_.joinable()) worker_.join();
}

bool DesktopPicturePicker::pick(Done done) {
    if (!hasProgram("zenity")) return false;
    // Assigning over a joinable thread would also terminate, so a second pick first waits for the
    // earlier worker to end.
    if (worker_.joinable()) worker_.join();
    worker_ = std::thread([post = post_, done = std::move(done)] {
        const std::string path = runFileDialog();
        std::optional<Bitmap> picture = path.empty() ? std::nullopt : loadPictureFile(path);
        post([done, picture = std::move(picture)] { done(picture); });
    });
    return true;
}

}  // namespace ludo::platform
