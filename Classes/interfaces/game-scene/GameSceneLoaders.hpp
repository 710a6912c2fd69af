#pragma once

namespace drel {

/// Registers every layout class the game scene's layouts name, with the shared loader library,
/// before "game-scene-drel/GameScene" is read. "GameScene" carries the continue flag.
void registerGameSceneLoaders(bool continueGame);

} // namespace drel
