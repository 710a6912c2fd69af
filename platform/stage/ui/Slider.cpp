/*
 * Shows a percent as a stretched progress part and a ball along a bar, and lets touches change it.
 * Loading the bar or progress picture, changing the percent and resizing all lead to
 * layoutRenderers, which places the parts from the current size and percent. Touches go through
 * percentAt and moveTo, which reports just real changes, while setPercent alone is silent. The
 * press state hooks choose which of three ball pictures is visible.
 */
#include "platform/stage/ui/Slider.hpp"

#include "platform/stage/Touch.hpp"
#include "platform/stage/ui/PictureLoading.hpp"

#include <algorithm>
#include <cmath>

namespace stage::ui {

namespace {

// Indices into names_ and types_, whose length must cover every entry here.
enum Picture { BAR, PROGRESS, BALL_NORMAL, BALL_PRESSED, BALL_DISABLED };

} // namespace

Slider* Slider::create(const std::string& barTexture, const std::string& normalBallTexture,
                       TextureResType resType) {
    Slider* slider = create();
    if (slider) {
        slider->loadBarTexture(barTexture, resType);
        slider->loadSlidBallTextureNormal(normalBallTexture, resType);
    }
    return slider;
}

bool Slider::init() {
    if (!Widget::init()) {
        return false;
    }
    bar_ = Scale9Sprite::create();
    progress_ = Scale9Sprite::create();
    // Anchored at its left edge, so a wider progress part grows to the right.
    progress_->setAnchorPoint(Vec2(0, 0.5f));
    ball_ = Node::create();
    ballNormal_ = Sprite::create();
    ballPressed_ = Sprite::create();
    ballDisabled_ = Sprite::create();
    for (Sprite* picture : {ballNormal_.get(), ballPressed_.get(), ballDisabled_.get()}) {
        // All three pictures hang from one node, so placing that node moves whichever is visible.
        ball_->addChild(picture);
    }
    ballPressed_->setVisible(false);
    ballDisabled_->setVisible(false);
    // The order from back to front is bar, progress, ball, and negative values keep them behind
    // children added at zero or above.
    addProtectedChild(bar_.get(), -3);
    addProtectedChild(progress_.get(), -2);
    addProtectedChild(ball_.get(), -1);
    setTouchEnabled(true);
    return true;
}

void Slider::loadBarTexture(const std::string& name, TextureResType resType) {
    // Recorded before loading, even if the load fails, because a clone loads its pictures from
    // these names. On failure the former picture stays.
    names_[BAR] = name;
    types_[BAR] = resType;
    if (SpriteFrame* frame = loadWidgetPicture(name, resType)) {
        bar_->setSpriteFrame(frame);
        // With the flag clear the widget takes the picture's original size; otherwise the picture
        // is stretched to the widget.
        if (!isIgnoreContentAdaptWithSize()) {
            setContentSize(bar_->getOriginalSize());
        }
    }
    layoutRenderers();
}

void Slider::loadProgressBarTexture(const std::string& name, TextureResType resType) {
    names_[PROGRESS] = name;
    types_[PROGRESS] = resType;
    if (SpriteFrame* frame = loadWidgetPicture(name, resType)) {
        progress_->setSpriteFrame(frame);
    }
    layoutRenderers();
}

void Slider::loadSlidBallTextures(const std::string& normal, const std::string& pressed,
                                  const std::string& disabled, TextureResType resType) {
    loadSlidBallTextureNormal(normal, resType);
    loadSlidBallTexturePressed(pressed, resType);
    loadSlidBallTextureDisabled(disabled, resType);
}

void Slider::loadSlidBallTextureNormal(const std::string& name, TextureResType resType) {
    names_[BALL_NORMAL] = name;
    types_[BALL_NORMAL] = resType;
    if (SpriteFrame* frame = loadWidgetPicture(name, resType)) {
        ballNormal_->setSpriteFrame(frame);
    }
}

void Slider::loadSlidBallTexturePressed(const std::string& name, TextureResType resType) {
    names_[BALL_PRESSED] = name;
    types_[BALL_PRESSED] = resType;
    SpriteFrame* frame = loadWidgetPicture(name, resType);
    // Updated on failure too, so an empty or missing picture makes the pressed state fall back to
    // the normal ball.
    ballPressedLoaded_ = frame != nullptr;
    if (frame) {
        ballPressed_->setSpriteFrame(frame);
    }
}

void Slider::loadSlidBallTextureDisabled(const std::string& name, TextureResType resType) {
    names_[BALL_DISABLED] = name;
    types_[BALL_DISABLED] = resType;
    SpriteFrame* frame = loadWidgetPicture(name, resType);
    ballDisabledLoaded_ = frame != nullptr;
    if (frame) {
        ballDisabled_->setSpriteFrame(frame);
    }
}

void Slider::setMaxPercent(int maxPercent) {
    // The maximum is a divisor in layoutRenderers, so it is at least 1. Setting the percent again
    // pulls it into the new range: 80 with a new maximum of 50 becomes 50.
    maxPercent_ = std::max(1, maxPercent);
    setPercent(percent_);
}

void Slider::setPercent(int percent) {
    percent_ = std::clamp(percent, 0, maxPercent_);
    layoutRenderers();
}

// With a width of 200 and a percent of 25 out of 100, the progress part is 50 wide and the ball's
// node sits at x 50.
void Slider::layoutRenderers() {
    // A size change may come before init has created the parts.
    if (!bar_) {
        return;
    }
    const Size& size = getContentSize();
    bar_->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    bar_->setPosition(Vec2(size.width / 2, size.height / 2));
    bar_->setContentSize(size);
    const float fraction = static_cast<float>(percent_) / static_cast<float>(maxPercent_);
    progress_->setPosition(Vec2(0, size.height / 2));
    progress_->setContentSize(Size(size.width * fraction, size.height));
    progress_->setVisible(percent_ > 0);
    ball_->setPosition(Vec2(size.width * fraction, size.height / 2));
}

void Slider::onContentSizeChanged() {
    Widget::onContentSizeChanged();
    layoutRenderers();
}

bool Slider::hitTest(const Vec2& worldPoint) const {
    if (Widget::hitTest(worldPoint)) {
        return true;
    }
    // The ball may stand out of the bar.
    const Vec2 local = ballNormal_->convertToNodeSpace(worldPoint);
    // The normal picture defines the ball's touch area, whichever picture is showing.
    const Size& ball = ballNormal_->getContentSize();
    return Rect(0, 0, ball.width, ball.height).containsPoint(local);
}

// The position is clamped to the bar and rounded to the nearest step. With a width of 200 and a
// maximum of 10, x 33 gives 1.65 and so 2, and x 250 gives 10. A bar without width gives 0 instead
// of dividing by zero.
int Slider::percentAt(const Vec2& worldPoint) const {
    const float width = getContentSize().width;
    if (width <= 0) {
        return 0;
    }
    const float x = convertToNodeSpace(worldPoint).x;
    return static_cast<int>(std::lround(std::clamp(x / width, 0.0f, 1.0f) * maxPercent_));
}

void Slider::report(EventType type) {
    // Either callback may drop the last reference to the slider, so it is held until both have
    // run.
    RefPtr<Slider> keepAlive(this);
    if (sliderCallback_) {
        sliderCallback_(this, type);
    }
    fireEvent(static_cast<int>(type));
}

void Slider::moveTo(const Vec2& worldPoint) {
    const int percent = percentAt(worldPoint);
    // Moves within one step stay quiet, so listeners are called once per changed percent.
    if (percent == percent_) {
        return;
    }
    setPercent(percent);
    report(EventType::ON_PERCENTAGE_CHANGED);
}

bool Slider::onTouchBegan(Touch* touch, Event* event) {
    if (!Widget::onTouchBegan(touch, event)) {
        return false;
    }
    // The ball jumps to the finger first, so a percentage change is reported before the ball-down
    // event.
    moveTo(touch->getLocation());
    report(EventType::ON_SLIDEBALL_DOWN);
    return true;
}

// The base handler is not called, so the ball stays pressed when the finger leaves the bar.
// Enclosing widgets do not get the moves either, so dragging the ball does not scroll a view
// around it.
void Slider::onTouchMoved(Touch* touch, Event*) {
    moveTo(touch->getLocation());
}

void Slider::onTouchEnded(Touch* touch, Event* event) {
    Widget::onTouchEnded(touch, event);
    report(EventType::ON_SLIDEBALL_UP);
}

void Slider::onTouchCancelled(Touch* touch, Event* event) {
    Widget::onTouchCancelled(touch, event);
    report(EventType::ON_SLIDEBALL_CANCEL);
}

void Slider::showBall(Sprite* shown) {
    for (Sprite* picture : {ballNormal_.get(), ballPressed_.get(), ballDisabled_.get()}) {
        picture->setVisible(picture == shown);
    }
}

void Slider::onPressStateChangedToNormal() {
    // Widget::init triggers this hook before the pictures exist.
    if (ballNormal_) {
        showBall(ballNormal_.get());
    }
}

void Slider::onPressStateChangedToPressed() {
    if (ballNormal_) {
        showBall(ballPressedLoaded_ ? ballPressed_.get() : ballNormal_.get());
    }
}

void Slider::onPressStateChangedToDisabled() {
    if (ballNormal_) {
        showBall(ballDisabledLoaded_ ? ballDisabled_.get() : ballNormal_.get());
    }
}

void Slider::copySpecialProperties(const Widget* model) {
    const auto* slider = dynamic_cast<const Slider*>(model);
    if (!slider) {
        return;
    }
    // Loading the bar picture may resize the widget, so the size already copied is kept here and
    // put back afterwards.
    const Size size = getContentSize();
    loadBarTexture(slider->names_[BAR], slider->types_[BAR]);
    loadProgressBarTexture(slider->names_[PROGRESS], slider->types_[PROGRESS]);
    loadSlidBallTextures(slider->names_[BALL_NORMAL], slider->names_[BALL_PRESSED],
                         slider->names_[BALL_DISABLED], slider->types_[BALL_NORMAL]);
    setContentSize(size);
    // The maximum goes first because setPercent clamps to it: 150 of 200 would otherwise be cut to
    // the default 100.
    maxPercent_ = slider->maxPercent_;
    setPercent(slider->percent_);
    sliderCallback_ = slider->sliderCallback_;
}

} // namespace stage::ui
