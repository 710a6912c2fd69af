#include "Classes/interfaces/home-scene/HomeScene.hpp"

#include "Classes/interfaces/game-scene/GameScene.hpp"

namespace drel {

void HomeScene::openScene() { GameScene::openScene(false); }

} // namespace drel
