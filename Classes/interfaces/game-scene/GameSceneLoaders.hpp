#pragma once

#include "Classes/common/AppContext.hpp"

namespace drel {

/// Registers every layout class the game scene's layouts name, with the shared loader library,
/// before "game-scene-drel/GameScene" is read. "GameScene" carries the context
/// and the continue flag.
void registerGameSceneLoaders(AppContextPtr context, bool continueGame);

} // namespace drel
