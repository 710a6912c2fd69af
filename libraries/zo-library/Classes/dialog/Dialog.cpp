/*
 * Prepares a modal window for display and passes requests to show or hide it to the dialog
 * manager's stacks. Showing first secures a container, then records the level and fits the scale,
 * and pushes last. Registered callbacks wait in priority-sorted lists until the will/did hooks run
 * them. Because the hit test is inverted, the widget's own click listener serves as the
 * outside-click handler.
 */
#include "libraries/zo-library/Classes/dialog/Dialog.hpp"

#include "libraries/zo-library/Classes/dialog/DialogManager.hpp"
#include "platform/stage/Director.hpp"
#include "platform/stage/LayerColor.hpp"
#include "platform/stage/Log.hpp"

#include <algorithm>

namespace zo::dialog {

bool Dialog::init() {
    if (!Widget::init()) {
        return false;
    }
    // The show and hide sequences get a node of their own, so isTransitioning can count its
    // actions without mistaking other actions on the dialog for a transition.
    actionRunner_ = stage::Node::create();
    addProtectedChild(actionRunner_.get());
    coverWindow();
    setTouchEnabled(true);
    addClickEventListener([this](stage::Ref*) { onClickedOutside(); });
    return true;
}

// Takes the larger axis ratio, so the scaled dialog leaves no part of the window uncovered: a
// 480x160 dialog in a 960x640 window has ratios 2 and 4 and is scaled by 4 to 1920x640. A size
// without area keeps its scale, which also avoids dividing by zero.
void Dialog::coverWindow() {
    const stage::Size& win = stage::Director::getInstance()->getWinSize();
    const stage::Size& size = getContentSize();
    if (size.width <= 0 || size.height <= 0) {
        return;
    }
    const float scale = std::max(win.width / size.width, win.height / size.height);
    setScale(scale, scale);
}

// An existing parent is taken as the container as it stands, neither resized nor recentred.
stage::Node* Dialog::ensureContainer() {
    if (getParent()) {
        return getParent();
    }
    const stage::Size& win = stage::Director::getInstance()->getWinSize();
    stage::Node* container = stage::Node::create();
    container->setContentSize(win);
    container->addChild(this);
    setPosition(win.width / 2, win.height / 2);
    return container;
}

void Dialog::show(unsigned level) {
    ensureContainer();
    dialogLevel_ = level;
    // Fitted before the push, so that showing transitions start from the fitted scale.
    applyFitToWindow();
    DialogManager::getInstance().pushDialog(this, level);
}

void Dialog::showOnScene(stage::Scene* scene, unsigned level) {
    DialogTree* tree = DialogManager::getInstance().getTree(scene);
    // Checked before anything on the dialog changes, so a failed call leaves its parent, level and
    // scale as they were.
    if (!tree) {
        STAGE_LOG_ERROR();
        return;
    }
    ensureContainer();
    dialogLevel_ = level;
    applyFitToWindow();
    tree->pushDialog(this, level);
}

void Dialog::hide() {
    DialogManager::getInstance().popDialog(this);
}

void Dialog::applyFitToWindow() {
    const stage::Size& win = stage::Director::getInstance()->getWinSize();
    const stage::Size& size = getContentSize();
    if (size.width <= 0 || size.height <= 0) {
        return;
    }
    float sx = win.width / size.width;
    float sy = win.height / size.height;
    if (fitToWindow_ && !(sx < fitRatio_ && sy < fitRatio_)) {
        // The smaller axis ratio keeps both sides inside the window: 480x320 in 960x640 gives 2
        // and 2, so the default ratio 0.68 sets a scale of 1.36.
        const float scale = fitRatio_ * std::min(sx, sy);
        setScale(scale, scale);
        sx = sy = scale;
    }
    if (secondFitRatio_ > 0 && !(sx < secondFitRatio_ && sy < secondFitRatio_)) {
        const float scale = secondFitRatio_ * std::min(sx, sy);
        setScale(scale, scale);
    }
}

void Dialog::layoutForWindow(const stage::Size& win) {
    if (stage::Node* container = getParent()) {
        container->setContentSize(win);
        for (stage::Node* sibling : container->getChildren()) {
            if (sibling != this && dynamic_cast<stage::LayerColor*>(sibling) != nullptr) {
                sibling->setContentSize(win);
            }
        }
    }
    if (!isTransitioning()) {
        setPosition(win.width / 2, win.height / 2);
        applyFitToWindow();
    }
}

bool Dialog::isTransitioning() const {
    return actionRunner_ && actionRunner_->getNumberOfRunningActions() > 0;
}

void Dialog::insert(std::vector<PrioritisedCallback>& list, Callback callback, int priority) {
    if (!callback) {
        STAGE_LOG_ERROR();
        return;
    }
    // The upper bound lands after entries of equal priority, which keeps ties in the order added:
    // a new 0 put into 0, 0, 5 goes third. The list must stay sorted for this search to work.
    const auto at = std::upper_bound(
        list.begin(), list.end(), priority,
        [](int value, const PrioritisedCallback& entry) { return value < entry.priority; });
    list.insert(at, PrioritisedCallback{std::move(callback), priority});
}

void Dialog::invoke(const std::vector<PrioritisedCallback>& list) {
    // A copy, so that a callback may add callbacks; the dialog stays alive throughout.
    const std::vector<PrioritisedCallback> callbacks = list;
    stage::RefPtr<Dialog> keepAlive(this);
    for (const PrioritisedCallback& entry : callbacks) {
        entry.callback(this);
    }
}

void Dialog::addDialogWillShowCallback(Callback callback, int priority) {
    insert(willShow_, std::move(callback), priority);
}

void Dialog::addDialogDidShowCallback(Callback callback, int priority) {
    insert(didShow_, std::move(callback), priority);
}

void Dialog::addDialogWillHideCallback(Callback callback, int priority) {
    insert(willHide_, std::move(callback), priority);
}

void Dialog::addDialogDidHideCallback(Callback callback, int priority) {
    insert(didHide_, std::move(callback), priority);
}

void Dialog::addShowingTransition(stage::FiniteTimeAction* action) {
    if (!action) {
        STAGE_LOG_ERROR();
        return;
    }
    showingTransitions_.emplace_back(action);
}

void Dialog::addHidingTransition(stage::FiniteTimeAction* action) {
    if (!action) {
        STAGE_LOG_ERROR();
        return;
    }
    hidingTransitions_.emplace_back(action);
}

// An override of this or the other three hooks has to call the base version, or the registered
// callbacks do not run.
void Dialog::onDialogWillShow() {
    invoke(willShow_);
}

void Dialog::onDialogDidShow() {
    invoke(didShow_);
}

void Dialog::onDialogWillHide() {
    invoke(willHide_);
}

void Dialog::onDialogDidHide() {
    invoke(didHide_);
}

// Clicks that arrive while the dialog is inactive are ignored.
void Dialog::onClickedOutside() {
    if (active_) {
        hide();
    }
}

bool Dialog::hitTest(const stage::Vec2& worldPoint) const {
    return !Widget::hitTest(worldPoint);
}

} // namespace zo::dialog
