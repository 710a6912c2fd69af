/*
 * Provides a spinning wait sign and the dialog that holds it. The dialog creates the sprite in
 * init(); the sprite starts turning when it enters the scene, and the dark backdrop is added when
 * the dialog is about to show.
 */
#include "Classes/interfaces/home-scene/WaitingDialog.hpp"

#include "Classes/common/LayoutDialog.hpp"
#include "libraries/zo-library/Classes/dialog/BackButtonComponent.hpp"
#include "platform/stage/Director.hpp"
#include "platform/stage/IntervalActions.hpp"
#include "platform/stage/LayerColor.hpp"
#include "platform/stage/layout/LayoutReader.hpp"
#include "platform/stage/layout/NodeLoaderLibrary.hpp"

namespace drel {

WaitingSprite* WaitingSprite::openNode() {
    stage::NodeLoaderLibrary& library = stage::NodeLoaderLibrary::getInstance();
    library.registerNodeLoader(kClassName,
                               std::make_shared<stage::CustomNodeLoader<WaitingSprite>>());
    stage::LayoutReader reader(library);
    if (auto* sprite = dynamic_cast<WaitingSprite*>(reader.readNodeGraphFromFile(kLayout))) {
        return sprite;
    }
    // Without a usable layout the caller still gets a sprite, only with no waitingRun_ and so
    // nothing that turns.
    return create();
}

bool WaitingSprite::onAssignMember(const std::string& memberName, stage::Node* node) {
    if (memberName == "waitingRun") {
        waitingRun_ = node;
        return true;
    }
    return false;
}

void WaitingSprite::onEnter() {
    Node::onEnter();
    if (waitingRun_) {
        // Entering again would otherwise add a second endless rotation on top of the first and
        // double the speed.
        waitingRun_->stopAllActions();
        waitingRun_->runAction(
            stage::RepeatForever::create(stage::RotateBy::create(kTurnSeconds, 360)));
    }
}

bool WaitingDialog::init() {
    if (!Dialog::init()) {
        return false;
    }
    setFitToWindowEnabled(false);
    sprite_ = WaitingSprite::openNode();
    addChild(sprite_);
    addComponent(zo::BackButtonComponent::create([this] { hide(); }));
    addDialogWillShowCallback([](zo::dialog::Dialog* dialog) {
        stage::Node* container = dialog->getContainer();
        // The backdrop is found by name, so showing the same container again does not stack a
        // second layer and darken the screen further.
        if (!container || container->getChildByName(LayoutDialog::kBackdropName)) {
            return;
        }
        const stage::Size& win = stage::Director::getInstance()->getWinSize();
        // The order of -1 puts the layer behind the dialog's own content in the container.
        container->addChild(stage::LayerColor::create({0, 0, 0, LayoutDialog::kBackdropOpacity},
                                                      win.width, win.height),
                            -1, LayoutDialog::kBackdropName);
        dialog->setPosition(win.width / 2, win.height / 2);
    });
    return true;
}

} // namespace drel
