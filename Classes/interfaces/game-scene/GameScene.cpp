#include "Classes/interfaces/game-scene/GameScene.hpp"

#include "platform/stage/Director.hpp"
#include "platform/stage/LayerColor.hpp"
#include "platform/stage/Scene.hpp"

namespace drel {

void GameScene::openScene(bool /*continueGame*/) {
    stage::Scene* scene = stage::Scene::create();
    scene->addChild(stage::LayerColor::create(stage::Color4B(20, 90, 50, 255)));
    stage::Director::getInstance()->replaceScene(scene);
}

} // namespace drel
