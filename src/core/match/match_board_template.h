#pragma once

#include "core/match/match_services.h"

namespace ludo::app {
class GlobalGameManager;
}

namespace ludo::platform {
class Scene;
class SceneObject;
}  // namespace ludo::platform

namespace ludo::core {

class InGameManager;

// Builds the match board under `parent` (the match scene's root): background, board
// picture, step markers, the four seats with their tokens in the yards, the seat
// panels, score texts, the variant boxes and effects, the computer opponent and the
// token taps; then starts the match controller, which sets up the match from the
// controller's match record (offline and local games start at once).
InGameManager& BuildMatchBoard(platform::SceneObject& parent, platform::Scene& scene,
                               app::GlobalGameManager& gameManager, MatchServices services);

}  // namespace ludo::core
