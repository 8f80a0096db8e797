/*
 * Names the two scenes; the values index GlobalGameManager::gameScensPrefabs, so both orders must
 * match.
 */
#pragma once

namespace ludo::app {

enum class GameScenes : int { MainMenu = 0, InGame = 1 };

}  // namespace ludo::app
