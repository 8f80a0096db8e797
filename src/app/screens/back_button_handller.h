#pragma once

#include <functional>

#include "platform/scene/scene.h"

namespace ludo::app {

class MainMenuController;

// The device's back key. In the menu it follows the menu's table (below the lock, the
// top screen decides); in the match it goes to the match screen manager, which
// installs its own table while it lives.
class BackButtonHandller {
  public:
    // Takes over the scene's back key for as long as it lives.
    explicit BackButtonHandller(platform::Scene& scene);
    ~BackButtonHandller();
    BackButtonHandller(const BackButtonHandller&) = delete;
    BackButtonHandller& operator=(const BackButtonHandller&) = delete;

    // The match's table; set by the match screen manager while the match scene lives.
    static inline std::function<void()> inGameBackKey;

    void OnBackKey();

  private:
    static void onMenuBackKey(MainMenuController& menu);

    platform::Scene& scene_;
};

}  // namespace ludo::app
