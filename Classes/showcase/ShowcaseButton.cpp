/*
 * A push button made of a picture and a title that grows while pressed and runs onClick_ when the
 * touch ends inside it. The touch handlers keep pressed_ in step with whether the finger is over
 * the button, and zoomTo animates each change. Picture and title sit in content_, which alone is
 * scaled, so the button's own size and hit area stay constant during the zoom.
 */
#include "Classes/showcase/ShowcaseButton.hpp"

#include "Classes/showcase/ShowcaseArt.hpp"
#include "libraries/zo-library/Classes/ui/ColorMatrix.hpp"
#include "platform/stage/AudioEngine.hpp"
#include "platform/stage/EventDispatcher.hpp"
#include "platform/stage/EventListenerTouchOneByOne.hpp"
#include "platform/stage/GLProgramState.hpp"
#include "platform/stage/IntervalActions.hpp"
#include "platform/stage/Label.hpp"
#include "platform/stage/Sprite.hpp"
#include "platform/stage/Touch.hpp"

namespace drel {
namespace {

constexpr float kPressedScale = 1.1f;
constexpr float kZoomSeconds = 0.05f;
// Marks the zoom action so that it can be stopped without touching other actions on the node.
constexpr int kZoomTag = 7301;

} // namespace

stage::GLProgramState* ShowcaseButton::createSaturationState(float saturation) {
    stage::GLProgramState* state = zo::createHsvProgramState();
    state->setUniformMat4(zo::kHsvUniformName, zo::createSaturationMatrix(saturation));
    return state;
}

ShowcaseButton* ShowcaseButton::create(const std::string& frameName, const std::string& title) {
    auto* button = new ShowcaseButton();
    // Done before initWith, so a button whose setup fails is still released by the pool when null
    // is returned.
    button->autorelease();
    return button->initWith(frameName, title) ? button : nullptr;
}

bool ShowcaseButton::initWith(const std::string& frameName, const std::string& title) {
    if (!Node::init()) {
        return false;
    }
    content_ = stage::Node::create();
    addChild(content_);
    // The 80 by 32 size is used only for a placeholder; otherwise the button takes the size of its
    // picture.
    picture_ = ShowcaseArt::sprite(frameName, {80, 32});
    const stage::Size size = picture_->getContentSize();
    setContentSize(size);
    setAnchorPoint({0.5f, 0.5f});
    content_->setContentSize(size);
    content_->setAnchorPoint({0.5f, 0.5f});
    // Centred with a middle anchor, so scaling grows the content evenly on all sides.
    content_->setPosition(size.width / 2, size.height / 2);
    picture_->setPosition(size.width / 2, size.height / 2);
    content_->addChild(picture_);
    title_ = ShowcaseArt::label(title, 13, true);
    title_->enableShadow(stage::Color4B(0, 0, 0, 110), stage::Size(0.6f, -0.6f));
    title_->setPosition(size.width / 2, size.height / 2 + 1);
    content_->addChild(title_);

    auto* listener = stage::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](stage::Touch* touch, stage::Event*) {
        if (!enabled_ || !isVisible() || !contains(touch->getLocation())) {
            // Returning false leaves the touch to other listeners; returning true claims it, and
            // the later move and end events come here.
            return false;
        }
        pressed_ = true;
        zoomTo(kPressedScale);
        return true;
    };
    listener->onTouchMoved = [this](stage::Touch* touch, stage::Event*) {
        const bool inside = contains(touch->getLocation());
        // Acts only when the finger crosses the edge; otherwise every move would restart the zoom.
        if (inside != pressed_) {
            pressed_ = inside;
            zoomTo(inside ? kPressedScale : 1.0f);
        }
    };
    listener->onTouchEnded = [this](stage::Touch*, stage::Event*) {
        // Saved before the reset, because the press state decides below whether this was a click.
        const bool clicked = pressed_;
        pressed_ = false;
        zoomTo(1.0f);
        if (clicked) {
            stage::AudioEngine::getInstance().playEffect("button_click.mp3");
        }
        if (clicked && onClick_) {
            // Runs last, so whatever the handler changes, such as disabling the button, is not
            // overwritten by the release code.
            onClick_();
        }
    };
    listener->onTouchCancelled = [this](stage::Touch*, stage::Event*) {
        pressed_ = false;
        zoomTo(1.0f);
    };
    getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

bool ShowcaseButton::contains(const stage::Vec2& world) const {
    const stage::Vec2 local = convertToNodeSpace(world);
    const stage::Size size = getContentSize();
    // The edges count as inside: on an 80 by 32 button (80, 32) hits and (81, 10) misses.
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

void ShowcaseButton::zoomTo(float scale) {
    // A zoom still running would compete for the same scale; the new one starts from the scale
    // reached so far.
    content_->stopActionByTag(kZoomTag);
    stage::Action* zoom = stage::ScaleTo::create(kZoomSeconds, scale);
    zoom->setTag(kZoomTag);
    content_->runAction(zoom);
}

void ShowcaseButton::setTitleColor(const stage::Color4B& color) {
    title_->setTextColor(color);
}

void ShowcaseButton::setEnabled(bool enabled) {
    enabled_ = enabled;
    pressed_ = false;
    // The running zoom is stopped before the scale is set, or its next step would overwrite the
    // 1.0.
    content_->stopActionByTag(kZoomTag);
    content_->setScale(1.0f);
    // Saturation 0 takes the colour out of the picture while disabled; null removes that shader
    // state again.
    picture_->setGLProgramState(enabled ? nullptr : createSaturationState(0.0f));
    title_->setOpacity(enabled ? 255 : 170);
}

} // namespace drel
