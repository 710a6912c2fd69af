#include "Classes/interfaces/home-scene/LaunchScene.hpp"

#include "Classes/interfaces/home-scene/HomeScene.hpp"

namespace drel {

void LaunchScene::openScene() { HomeScene::openScene(); }

} // namespace drel
