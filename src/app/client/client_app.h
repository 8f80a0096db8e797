#pragma once

#include <memory>

#include "app/client/client_options.h"
#include "app/settings/deployment_settings.h"
#include "platform/loop/main_loop.h"
#include "platform/scene/scene.h"

namespace ludo::app::client {

// One run of the client: wires the real platform (store, HTTP, device, sound, the SDL
// window or headless renderer), the controller and the scene templates, then runs the
// main loop until the window closes or the script ends.
class ClientApp {
  public:
    explicit ClientApp(ClientOptions options);
    ~ClientApp();
    ClientApp(const ClientApp&) = delete;
    ClientApp& operator=(const ClientApp&) = delete;

    int run();

  private:
    struct Services;

    bool loadSettings();
    bool openStore();
    void startScript();

    ClientOptions options_;
    DeploymentSettings settings_;
    platform::MainLoop loop_;
    platform::Scene scene_;
    std::unique_ptr<Services> services_;
};

}  // namespace ludo::app::client
