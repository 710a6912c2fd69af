/*
 * Extends the engine's button with an inner container that holds its pictures, title and children,
 * so that press zooming scales them together and leaves the button's own scale alone. Changes of
 * press state pick one of three pictures and set its saturation and brightness; a missing pressed
 * or disabled picture is replaced by an adjusted normal one. Touch handlers record the current
 * touch before calling the engine button, whose events then pass it to the registered callbacks.
 * Until initRenderer has run there is no container, so the child methods fall back to the engine
 * button.
 */
#include "libraries/zo-library/Classes/ui/ButtonEx.hpp"

#include "libraries/zo-library/Classes/dialog/DialogComponent.hpp"
#include "platform/stage/IntervalActions.hpp"
#include "platform/stage/Log.hpp"
#include "platform/stage/Touch.hpp"

#include <climits>

namespace zo::detail {
namespace {

// Negative, so that the pictures are drawn behind children added at the default order.
constexpr int kRendererZOrder = -2;
constexpr int kRendererTag = -1;

} // namespace

// Makes the touch and event available to report for the length of one handler and clears them on
// every way out. Scopes on one button must not nest, as the constructor asserts.
class ButtonEx::TouchScope {
  public:
    TouchScope(ButtonEx& button, stage::Touch* touch, stage::Event* event)
        : button_(button), keepAlive_(&button) {
        STAGE_ASSERT(button.currentTouch_ == nullptr);
        button.currentTouch_ = touch;
        button.currentEvent_ = event;
    }
    // The body runs before keepAlive_ is destroyed, so the button still exists while its fields
    // are cleared.
    ~TouchScope() {
        button_.currentTouch_ = nullptr;
        button_.currentEvent_ = nullptr;
    }
    TouchScope(const TouchScope&) = delete;
    TouchScope& operator=(const TouchScope&) = delete;

  private:
    ButtonEx& button_;
    // A handler may remove the button from the scene; it lives until the handler returns.
    stage::RefPtr<ButtonEx> keepAlive_;
};

ButtonEx* ButtonEx::create() {
    auto* button = new ButtonEx();
    // Handed to the release pool before init, so a failed init needs no delete: the caller gets
    // null and the pool frees the object.
    button->autorelease();
    return button->init() ? button : nullptr;
}

ButtonEx* ButtonEx::create(const std::string& normalImage, const std::string& selectedImage,
                           const std::string& disableImage, stage::ui::TextureResType texType) {
    ButtonEx* button = create();
    if (button) {
        button->loadTextures(normalImage, selectedImage, disableImage, texType);
    }
    return button;
}

bool ButtonEx::init() {
    if (!Button::init()) {
        return false;
    }
    // Applies the look again now that the pictures exist, since state changes that came before
    // them were ignored.
    if (isBright()) {
        onPressStateChangedToNormal();
    } else {
        onPressStateChangedToDisabled();
    }
    return true;
}

void ButtonEx::initRenderer() {
    container_ = stage::ui::Widget::create();
    // The container lies over the whole button, so it must let touches through to it.
    container_->setSwallowTouches(false);
    container_->setPropagateTouchEvents(true);
    container_->setFocusEnabled(false);
    container_->setPositionPercent({0.5f, 0.5f});
    container_->setSizePercent({1.0f, 1.0f});
    container_->setContentSize(getContentSize());
    Button::addProtectedChild(container_.get(), INT_MIN);

    actionNode_ = stage::Node::create();
    // A component without callbacks makes pausing a no-op for this node. The zoom that runs on it
    // can therefore finish even when the click opens a dialog that pauses the rest of the button.
    actionNode_->addComponent(zo::dialog::DialogComponent::create());
    container_->addProtectedChild(actionNode_.get());

    normalHsv_ = Scale9SpriteWithHsv::create();
    pressedHsv_ = Scale9SpriteWithHsv::create();
    disabledHsv_ = Scale9SpriteWithHsv::create();
    // The engine button's renderer fields and the typed ones point to the same objects, so
    // pictures loaded by the base class show up here.
    normalRenderer_ = normalHsv_;
    pressedRenderer_ = pressedHsv_;
    disabledRenderer_ = disabledHsv_;
    for (Scale9SpriteWithHsv* renderer : {normalHsv_, pressedHsv_, disabledHsv_}) {
        // The simple look: the picture stretched whole unless slicing is asked for.
        renderer->setScale9Enabled(isScale9Enabled());
        container_->addProtectedChild(renderer, kRendererZOrder, kRendererTag);
    }
    pressedHsv_->setVisible(false);
    disabledHsv_->setVisible(false);
}

// Keeps the container at the size that initRenderer gave it at the start; the check covers size
// changes that come before it exists.
void ButtonEx::onContentSizeChanged() {
    if (container_) {
        container_->setContentSize(getContentSize());
    }
    Button::onContentSizeChanged();
}

// Children -----------------------------------------------------------------------------------

void ButtonEx::addChild(stage::Node* child) {
    // Children go into the container so that they zoom along. Their parent is therefore the
    // container and not the button, and the lookups and removals below have to search there too.
    container_ ? container_->addChild(child) : Button::addChild(child);
}

void ButtonEx::addChild(stage::Node* child, int localZOrder) {
    container_ ? container_->addChild(child, localZOrder) : Button::addChild(child, localZOrder);
}

void ButtonEx::addChild(stage::Node* child, int localZOrder, int tag) {
    container_ ? container_->addChild(child, localZOrder, tag)
               : Button::addChild(child, localZOrder, tag);
}

void ButtonEx::addChild(stage::Node* child, int localZOrder, const std::string& name) {
    container_ ? container_->addChild(child, localZOrder, name)
               : Button::addChild(child, localZOrder, name);
}

stage::Node* ButtonEx::getChildByTag(int tag) const {
    return container_ ? container_->getChildByTag(tag) : Button::getChildByTag(tag);
}

stage::Node* ButtonEx::getChildByName(const std::string& name) const {
    return container_ ? container_->getChildByName(name) : Button::getChildByName(name);
}

const std::vector<stage::Node*>& ButtonEx::getChildren() const {
    return container_ ? container_->getChildren() : Button::getChildren();
}

std::size_t ButtonEx::getChildrenCount() const {
    return container_ ? container_->getChildrenCount() : Button::getChildrenCount();
}

void ButtonEx::removeChild(stage::Node* child, bool cleanup) {
    // Goes by the child's real parent, since a child added before the container existed still
    // hangs on the button itself.
    if (container_ && child && child->getParent() == container_.get()) {
        container_->removeChild(child, cleanup);
    } else {
        Button::removeChild(child, cleanup);
    }
}

void ButtonEx::removeChildByTag(int tag, bool cleanup) {
    container_ ? container_->removeChildByTag(tag, cleanup)
               : Button::removeChildByTag(tag, cleanup);
}

void ButtonEx::removeChildByName(const std::string& name, bool cleanup) {
    container_ ? container_->removeChildByName(name, cleanup)
               : Button::removeChildByName(name, cleanup);
}

void ButtonEx::removeAllChildrenWithCleanup(bool cleanup) {
    container_ ? container_->removeAllChildrenWithCleanup(cleanup)
               : Button::removeAllChildrenWithCleanup(cleanup);
}

void ButtonEx::reorderChild(stage::Node* child, int localZOrder) {
    container_ ? container_->reorderChild(child, localZOrder)
               : Button::reorderChild(child, localZOrder);
}

void ButtonEx::addProtectedChild(stage::Node* child, int localZOrder, int tag) {
    // The title label arrives this way from the engine button: it belongs in the container.
    if (container_ && child != container_.get()) {
        container_->addProtectedChild(child, localZOrder, tag);
    } else {
        // Also the path for the container, which cannot become its own child.
        Button::addProtectedChild(child, localZOrder, tag);
    }
}

void ButtonEx::setCascadeColorEnabled(bool enabled) {
    container_ ? container_->setCascadeColorEnabled(enabled)
               : Button::setCascadeColorEnabled(enabled);
}

void ButtonEx::setCascadeOpacityEnabled(bool enabled) {
    container_ ? container_->setCascadeOpacityEnabled(enabled)
               : Button::setCascadeOpacityEnabled(enabled);
}

// Looks --------------------------------------------------------------------------------------

void ButtonEx::showOnlyRenderer(Scale9SpriteWithHsv* shown) {
    for (Scale9SpriteWithHsv* renderer : {normalHsv_, pressedHsv_, disabledHsv_}) {
        renderer->setVisible(renderer == shown);
    }
}

void ButtonEx::zoomContainer(float scale, bool animated) {
    // Ends a zoom still in progress, so that two do not pull at the scale at once; the new one
    // starts from whatever scale was reached.
    actionNode_->stopAllActions();
    if (animated) {
        actionNode_->runAction(stage::TargetedAction::create(
            container_.get(), stage::ScaleTo::create(zoomingDuration_, scale)));
    } else {
        container_->setScale(scale);
    }
}

void ButtonEx::onPressStateChangedToNormal() {
    if (!normalHsv_) {
        return; // still initialising
    }
    showOnlyRenderer(normalHsv_);
    // Both values are restored because the pressed and disabled looks may have changed them on
    // this same picture.
    normalHsv_->setSaturation(saturation_);
    normalHsv_->setBrightness(brightness_);
    zoomContainer(1.0f, isPressedActionEnabled());
}

void ButtonEx::onPressStateChangedToPressed() {
    if (!normalHsv_) {
        return; // still initialising
    }
    if (pressedTextureLoaded_) {
        showOnlyRenderer(pressedHsv_);
    } else {
        // Without a pressed picture the normal one stands in, with the pressed brightness if one
        // was set and the ordinary brightness otherwise.
        showOnlyRenderer(normalHsv_);
        normalHsv_->setSaturation(saturation_);
        normalHsv_->setBrightness(pressedBrightness_.value_or(brightness_));
    }
    // A zoom scale of 0.1 gives a target of 1.1, reached over the zooming duration when the
    // pressed action is enabled and at once when it is not.
    zoomContainer(1.0f + getZoomScale(), isPressedActionEnabled());
}

void ButtonEx::onPressStateChangedToDisabled() {
    if (!normalHsv_) {
        return; // still initialising
    }
    if (disabledTextureLoaded_) {
        showOnlyRenderer(disabledHsv_);
    } else {
        showOnlyRenderer(normalHsv_);
        // Zero saturation turns the normal picture grey, in place of a disabled one.
        normalHsv_->setSaturation(0.0f);
        normalHsv_->setBrightness(brightness_);
    }
    // A disabled button returns to full size at once, so any zoom in progress is stopped first or
    // it would go on changing the scale.
    actionNode_->stopAllActions();
    container_->stopAllActions();
    container_->setScale(1.0f);
}

void ButtonEx::pressedStateBrightness(float brightness) {
    pressedBrightness_ = brightness;
    pressedHsv_->setBrightness(brightness);
    // Takes effect at once only while the normal picture is standing in for the pressed one;
    // otherwise the value is kept for the next press.
    if (isHighlighted() && isBright() && !pressedTextureLoaded_) {
        normalHsv_->setBrightness(brightness);
    }
}

void ButtonEx::setSaturation(float saturation) {
    if (saturation == saturation_) {
        return;
    }
    saturation_ = saturation;
    // A disabled button may be showing the normal picture in grey, so the new value is only stored
    // and is applied when the button becomes normal again.
    if (isBright()) {
        normalHsv_->setSaturation(saturation);
    }
    pressedHsv_->setSaturation(saturation);
}

void ButtonEx::setBrightness(float brightness) {
    if (brightness == brightness_) {
        return;
    }
    brightness_ = brightness;
    normalHsv_->setBrightness(brightness);
    pressedHsv_->setBrightness(brightness);
}

void ButtonEx::copySpecialProperties(const stage::ui::Widget* model) {
    Button::copySpecialProperties(model);
    if (const auto* button = dynamic_cast<const ButtonEx*>(model)) {
        zoomingDuration_ = button->zoomingDuration_;
        setSaturation(button->saturation_);
        setBrightness(button->brightness_);
        // Comes after setBrightness, which also writes to the pressed picture and would overwrite
        // this value.
        if (button->pressedBrightness_) {
            pressedStateBrightness(*button->pressedBrightness_);
        }
    }
}

// Touches ------------------------------------------------------------------------------------

bool ButtonEx::hitTest(const stage::Vec2& worldPoint) const {
    // Asks the container, so the touchable area follows the zoom.
    return container_ ? container_->hitTest(worldPoint) : Button::hitTest(worldPoint);
}

bool ButtonEx::onTouchBegan(stage::Touch* touch, stage::Event* event) {
    TouchScope scope(*this, touch, event);
    return Button::onTouchBegan(touch, event);
}

void ButtonEx::onTouchMoved(stage::Touch* touch, stage::Event* event) {
    // A move without movement is dropped before a scope opens, so neither the engine button nor
    // the callback hears of it.
    if (touch && touch->getDelta() == stage::Vec2::ZERO) {
        return;
    }
    TouchScope scope(*this, touch, event);
    Button::onTouchMoved(touch, event);
}

void ButtonEx::onTouchEnded(stage::Touch* touch, stage::Event* event) {
    TouchScope scope(*this, touch, event);
    Button::onTouchEnded(touch, event);
}

void ButtonEx::onTouchCancelled(stage::Touch* touch, stage::Event* event) {
    TouchScope scope(*this, touch, event);
    Button::onTouchCancelled(touch, event);
}

// Relies on an open touch scope: once a scope has closed, both pointers are null again.
void ButtonEx::report(const TouchCallback& callback) {
    if (callback) {
        callback(currentTouch_, currentEvent_);
    }
}

void ButtonEx::pushDownEvent() {
    Button::pushDownEvent();
    report(touchBegan_);
}

void ButtonEx::moveEvent() {
    Button::moveEvent();
    report(touchMoved_);
}

void ButtonEx::releaseUpEvent() {
    // The click may remove the button; the touch scope keeps it alive.
    report(touchEnded_);
    Button::releaseUpEvent();
}

void ButtonEx::cancelUpEvent() {
    // A cancelled touch is reported through the same callback as a finished one, so a listener
    // hears of the end either way.
    report(touchEnded_);
    Button::cancelUpEvent();
}

} // namespace zo::detail
