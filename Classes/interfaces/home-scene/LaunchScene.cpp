/*
 * Shows a background and the logo for a fixed time, then hands its context to the lobby. openScene
 * puts the screen on stage, and onEnter starts the timer that leaves it.
 */
#include "Classes/interfaces/home-scene/LaunchScene.hpp"

#include "Classes/common/LogoSprite.hpp"
#include "Classes/interfaces/home-scene/HomeScene.hpp"
#include "platform/stage/Director.hpp"
#include "platform/stage/Scene.hpp"
#include "platform/stage/Sprite.hpp"

#include <algorithm>

namespace drel {

LaunchScene* LaunchScene::create(AppContextPtr context) {
    auto* launch = new LaunchScene(std::move(context));
    launch->autorelease();
    return launch->init() ? launch : nullptr;
}

void LaunchScene::openScene(AppContextPtr context) {
    stage::Scene* scene = stage::Scene::create();
    scene->addChild(create(std::move(context)));
    stage::Director* director = stage::Director::getInstance();
    // At the start of the app no scene is running, and there is nothing to replace.
    if (director->getRunningScene()) {
        director->replaceScene(scene);
    } else {
        director->runWithScene(scene);
    }
}

bool LaunchScene::init() {
    if (!Node::init()) {
        return false;
    }
    const stage::Size& win = stage::Director::getInstance()->getWinSize();
    setContentSize(win);
    if (stage::Sprite* background = stage::Sprite::create(kBackground)) {
        const stage::Size& size = background->getContentSize();
        if (size.width > 0 && size.height > 0) {
            // The larger ratio fills the window without gaps and cuts off the rest: a 1000x500
            // picture in a 1200x800 window gives 1.2 and 1.6, so it becomes 1600x800.
            background->setScale(std::max(win.width / size.width, win.height / size.height));
        }
        background->setPosition(win.width / 2, win.height / 2);
        addChild(background);
    }
    if (LogoSprite* logo = LogoSprite::openNode()) {
        logo->setPositionNormalized({0.5f, 0.6f});
        logo->setScale(1);
        addChild(logo, 1);
    }
    return true;
}

void LaunchScene::onEnter() {
    Node::onEnter();
    scheduleOnce(
        [this](float) {
            // Entering again would set the timer again; the flag lets the lobby open once.
            if (!leaving_) {
                leaving_ = true;
                HomeScene::openScene(context_);
            }
        },
        kSeconds, "launch-to-home");
}

} // namespace drel
