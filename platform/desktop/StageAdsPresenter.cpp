/*
 * Draws banners and timed breaks as nodes on top of the running scene. showBanner and showBreak
 * build the nodes, keep them in RefPtr members and start the scheduler, whose update then moves
 * them to whichever scene is running and advances the break's countdown. A break ends through
 * closeBreak, reached from the close button or the back key once closeAllowed agrees. The
 * countdownFinished handler runs when the time is up and closed runs when the break goes away. A
 * break closed early reports only closed, while detach drops everything without calling either.
 */
#include "platform/desktop/StageAdsPresenter.hpp"

#include "platform/desktop/OverlayText.hpp"
#include "platform/stage/Director.hpp"
#include "platform/stage/DrawNode.hpp"
#include "platform/stage/Event.hpp"
#include "platform/stage/EventDispatcher.hpp"
#include "platform/stage/EventListenerKeyboard.hpp"
#include "platform/stage/EventListenerTouchOneByOne.hpp"
#include "platform/stage/LayerColor.hpp"
#include "platform/stage/Scene.hpp"
#include "platform/stage/Scheduler.hpp"
#include "platform/stage/Sprite.hpp"
#include "platform/stage/Touch.hpp"

#include <cmath>

namespace desktop {
namespace {

const stage::Color3B kGold{255, 204, 64};
const stage::Color3B kPale{225, 232, 240};
const stage::Color4F kFrameGold{1.0f, 0.8f, 0.25f, 1.0f};

// Where the pieces of a break go: the panel centred in the window, the rest in the panel's own
// space (design points, origin at its bottom left).
struct BreakLayout {
    static constexpr float kPanelWidth = 300;
    static constexpr float kPanelHeight = 170;
    static constexpr stage::Vec2 kTitle{kPanelWidth / 2, kPanelHeight - 26};
    static constexpr stage::Vec2 kNote{kPanelWidth / 2, kPanelHeight - 50};
    static constexpr stage::Vec2 kCountdown{kPanelWidth / 2, 70};
    static constexpr stage::Vec2 kBar{30, 40};
    static constexpr float kBarWidth = kPanelWidth - 60;
    static constexpr float kBarHeight = 6;
    // Centre of the button at (282, 152): with a side of 26 it spans 269 to 295 across, inside the
    // 300 wide panel.
    static constexpr stage::Vec2 kClose{kPanelWidth - 18, kPanelHeight - 18};
    static constexpr float kCloseSide = 26;
    // A press this far outside the close button still takes it.
    static constexpr float kCloseSlack = 6;

    // A 480 by 320 window puts the panel at (90, 75). A window smaller than the panel gives a
    // negative origin, so the panel overhangs evenly on both sides.
    static stage::Vec2 panelOrigin(const stage::Size& win) {
        return {(win.width - kPanelWidth) / 2, (win.height - kPanelHeight) / 2};
    }
};

// Turns window pixels, counted from the top left, into design points with y growing upwards.
stage::Vec2 designPoint(float pixelX, float pixelY) {
    return stage::Director::getInstance()->convertToGL({pixelX, pixelY});
}

stage::Node* makePanel(const stage::Size& win) {
    auto* panel = stage::LayerColor::create({24, 32, 52, 250}, BreakLayout::kPanelWidth,
                                            BreakLayout::kPanelHeight);
    panel->setPosition(BreakLayout::panelOrigin(win));
    auto* frame = stage::DrawNode::create();
    frame->drawRect({1, 1}, {BreakLayout::kPanelWidth - 1, BreakLayout::kPanelHeight - 1},
                    kFrameGold, 1.5f);
    panel->addChild(frame);
    return panel;
}

void placeIn(stage::Node* parent, stage::Node* child, const stage::Vec2& at) {
    child->setPosition(at);
    parent->addChild(child);
}

// A round button with a cross; its content size is the area it answers to.
stage::Node* makeCloseButton() {
    const float side = BreakLayout::kCloseSide;
    auto* close = stage::Node::create();
    close->setContentSize({side, side});
    // Anchored at its middle so that kClose is the button's centre, while the shapes below are
    // drawn from its bottom left corner.
    close->setAnchorPoint({0.5f, 0.5f});
    close->setPosition(BreakLayout::kClose);
    auto* shape = stage::DrawNode::create();
    const stage::Color4F cross{0.1f, 0.12f, 0.2f, 1.0f};
    shape->drawDot({side / 2, side / 2}, side / 2 - 1, {0.9f, 0.9f, 0.95f, 1.0f});
    shape->drawSegment({8, 8}, {side - 8, side - 8}, 1.6f, cross);
    shape->drawSegment({8, side - 8}, {side - 8, 8}, 1.6f, cross);
    close->addChild(shape);
    return close;
}

// Tests in the button's own space, so the panel's position does not matter. With side 26 and slack
// 6 it accepts -6 to 32 on both axes, edges included.
bool isOnCloseButton(stage::Node* close, stage::Touch* touch) {
    const stage::Vec2 local = close->convertTouchToNodeSpace(touch);
    const stage::Size size = close->getContentSize();
    const float slack = BreakLayout::kCloseSlack;
    return local.x >= -slack && local.y >= -slack && local.x <= size.width + slack &&
           local.y <= size.height + slack;
}

} // namespace

StageAdsPresenter::StageAdsPresenter() = default;

StageAdsPresenter::StageAdsPresenter(LanguageSource language) : language_(std::move(language)) {}

// Asked anew for each text, so a language change shows in the next text built; a banner already on
// screen keeps its wording. Without a source the answer is "vi".
std::string StageAdsPresenter::language() const {
    return language_ ? language_() : std::string("vi");
}

StageAdsPresenter::~StageAdsPresenter() {
    // The scheduler and the listeners hold a plain pointer to this object and must be let go
    // before it dies.
    detach();
}

// The key listener has a fixed priority and is not tied to the layer, so removing the layer does
// not remove it.
void StageAdsPresenter::dropBackKeys() {
    if (backKeys_) {
        stage::Director::getInstance()->getEventDispatcher()->removeEventListener(backKeys_.get());
        backKeys_ = nullptr;
    }
}

void StageAdsPresenter::detach() {
    if (scheduled_) {
        stage::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
        scheduled_ = false;
    }
    for (auto& entry : banners_) {
        entry.second->removeFromParent();
    }
    banners_.clear();
    if (breakLayer_) {
        breakLayer_->removeFromParent();
    }
    dropBackKeys();
    breakLayer_ = nullptr;
    closeButton_ = nullptr;
    countdownHolder_ = nullptr;
    progress_ = nullptr;
    // Dropped without being called, so no callback arrives after the presenter has let go.
    handlers_ = {};
}

void StageAdsPresenter::ensureScheduled() {
    // The flag keeps this object registered once. It stays registered until detach, because
    // banners have to follow scene changes even when no break is showing.
    if (!scheduled_) {
        stage::Director::getInstance()->getScheduler()->scheduleUpdate(this, 0, false);
        scheduled_ = true;
    }
}

// Puts the node on the running scene, and does nothing when it is there already, which makes it
// cheap to call each frame. With no running scene the node stays where it is, held by its RefPtr,
// and a later update tries again.
void StageAdsPresenter::attach(stage::Node* node) {
    stage::Scene* scene = stage::Director::getInstance()->getRunningScene();
    if (scene == nullptr || node->getParent() == scene) {
        return;
    }
    if (node->getParent() != nullptr) {
        // Without cleanup, because the node is only moving to another scene.
        node->removeFromParentAndCleanup(false);
    }
    scene->addChild(node, kOverlayZOrder);
}

void StageAdsPresenter::showBanner(const std::string& adId, const PixelRect& rect) {
    // An id has at most one strip, so a second call replaces the first. An empty rectangle returns
    // below after this, leaving no banner for the id.
    hideBanner(adId);
    const stage::Vec2 topLeft = designPoint(static_cast<float>(rect.x), static_cast<float>(rect.y));
    const stage::Vec2 bottomRight = designPoint(static_cast<float>(rect.x + rect.width),
                                                static_cast<float>(rect.y + rect.height));
    const float width = bottomRight.x - topLeft.x;
    // The top edge has the larger y in design points, hence top minus bottom.
    const float height = topLeft.y - bottomRight.y;
    if (width <= 0 || height <= 0) {
        return;
    }
    auto* strip = stage::LayerColor::create({18, 24, 38, 255}, width, height);
    strip->setPosition(topLeft.x, bottomRight.y);
    auto* border = stage::DrawNode::create();
    border->drawRect({0.5f, 0.5f}, {width - 0.5f, height - 0.5f}, {1.0f, 0.8f, 0.25f, 0.9f}, 1);
    strip->addChild(border);
    // Text shrinks with low strips: a height of 50 keeps the full 10 points, a height of 20 gives
    // 8.
    auto* tag = OverlayText::create("AD", std::min(10.0f, height * 0.4f), {18, 24, 38}, true);
    auto* tagBack = stage::LayerColor::create({255, 204, 64, 255}, 22, std::min(14.0f, height - 4));
    tagBack->setPosition(6, (height - tagBack->getContentSize().height) / 2);
    // Half of the tag's width of 22, which centres the label on its background.
    tag->setPosition(11, tagBack->getContentSize().height / 2);
    tagBack->addChild(tag);
    strip->addChild(tagBack);
    auto* text = OverlayText::create(AdsTexts::bannerText(language()),
                                     std::min(11.0f, height * 0.42f), kPale);
    text->setPosition(width / 2, height / 2);
    strip->addChild(text);
    // Recorded before attaching, so that update can place the strip later if no scene is running
    // yet.
    banners_[adId] = strip;
    attach(strip);
    ensureScheduled();
}

void StageAdsPresenter::hideBanner(const std::string& adId) {
    auto found = banners_.find(adId);
    if (found == banners_.end()) {
        return;
    }
    found->second->removeFromParent();
    banners_.erase(found);
}

void StageAdsPresenter::showBreak(AdBreakKind kind, float seconds, BreakHandlers handlers) {
    kind_ = kind;
    handlers_ = std::move(handlers);
    // A negative time counts as 0, and such a break finishes on the first update.
    duration_ = std::max(seconds, 0.0f);
    remaining_ = duration_;
    // No countdown value equals -1, so the first refresh always builds the text.
    shownSeconds_ = -1;
    finished_ = false;
    buildBreak(kind);
    attach(breakLayer_.get());
    ensureScheduled();
    // Fills in the text, the bar and the button's visibility now, so the first frame is complete.
    refreshCountdown();
}

// Creates the whole node tree and keeps handles to the parts that refreshCountdown changes later.
// Both listeners are added here too, before the layer is attached to a scene.
void StageAdsPresenter::buildBreak(AdBreakKind kind) {
    const stage::Size win = stage::Director::getInstance()->getWinSize();
    auto* layer = stage::LayerColor::create({0, 0, 0, 190}, win.width, win.height);
    breakLayer_ = layer;
    stage::Node* panel = makePanel(win);
    layer->addChild(panel);
    const AdsTexts texts = AdsTexts::forBreak(kind, language());
    placeIn(panel, OverlayText::create(texts.title, 16, kGold, true), BreakLayout::kTitle);
    placeIn(panel, OverlayText::create(texts.note, 10, kPale), BreakLayout::kNote);
    // An empty node marks the spot; each new countdown text replaces its children.
    countdownHolder_ = stage::Node::create();
    placeIn(panel, countdownHolder_.get(), BreakLayout::kCountdown);
    progress_ = stage::DrawNode::create();
    placeIn(panel, progress_.get(), BreakLayout::kBar);
    closeButton_ = makeCloseButton();
    panel->addChild(closeButton_.get());
    listenToTouches(layer);
    listenToBackKey(layer);
}

void StageAdsPresenter::listenToTouches(stage::Node* layer) {
    // The break owns every touch while it shows; only the close button reacts.
    auto* listener = stage::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Claiming the touch both blocks the scene below and brings the matching end event here.
    listener->onTouchBegan = [](stage::Touch*, stage::Event*) { return true; };
    listener->onTouchEnded = [this](stage::Touch* touch, stage::Event*) {
        // Only the point of release counts, so sliding off the button before letting go does not
        // close the break.
        if (closeButton_ && closeButton_->isVisible() &&
            isOnCloseButton(closeButton_.get(), touch)) {
            closeBreak();
        }
    };
    layer->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, layer);
}

void StageAdsPresenter::listenToBackKey(stage::Node* layer) {
    // The back key belongs to the break while it shows: it closes it when closing is allowed,
    // and the scene underneath never sees it.
    auto* keys = stage::EventListenerKeyboard::create();
    // The press is swallowed as well as the release, so the scene does not receive half of a
    // keystroke.
    keys->onKeyPressed = [](stage::EventKeyboard::KeyCode code, stage::Event* event) {
        if (code == stage::EventKeyboard::KeyCode::KEY_BACK) {
            event->stopPropagation();
        }
    };
    keys->onKeyReleased = [this](stage::EventKeyboard::KeyCode code, stage::Event* event) {
        if (code == stage::EventKeyboard::KeyCode::KEY_BACK) {
            // Stopped even when closeBreak then refuses, so the key does nothing at all during an
            // interstitial's countdown.
            event->stopPropagation();
            closeBreak();
        }
    };
    layer->getEventDispatcher().addEventListenerWithFixedPriority(keys, kBackKeyPriority);
    backKeys_ = keys;
}

// An interstitial must run its full time; other kinds may be closed at any moment.
bool StageAdsPresenter::closeAllowed() const {
    return finished_ || kind_ != AdBreakKind::Interstitial;
}

void StageAdsPresenter::refreshCountdown() {
    if (!breakLayer_) {
        return;
    }
    closeButton_->setVisible(closeAllowed());
    // Rounded up, so 4.2 seconds left reads 5 and 0 appears only when the time is used up.
    const int seconds = static_cast<int>(std::ceil(remaining_));
    // The text is rebuilt when the whole second changes, whereas the bar below is redrawn on each
    // call.
    if (seconds != shownSeconds_) {
        shownSeconds_ = seconds;
        countdownHolder_->removeAllChildren();
        std::string text;
        if (finished_) {
            text = AdsTexts::forBreak(kind_, language()).finished;
        } else {
            text = AdsTexts::countdown(kind_, seconds, language());
        }
        countdownHolder_->addChild(OverlayText::create(text, 13, {255, 255, 255}));
    }
    const float width = BreakLayout::kBarWidth;
    const float height = BreakLayout::kBarHeight;
    // With 2 of 5 seconds left this is 0.6, which fills 144 of the bar's 240 points. A zero
    // duration shows a full bar and avoids dividing by zero.
    const float done = duration_ > 0 ? 1.0f - remaining_ / duration_ : 1.0f;
    progress_->clear();
    progress_->drawSolidRect({0, 0}, {width, height}, {0.25f, 0.3f, 0.42f, 1.0f});
    progress_->drawSolidRect({0, 0}, {width * std::clamp(done, 0.0f, 1.0f), height}, kFrameGold);
}

void StageAdsPresenter::update(float dt) {
    // Nodes are checked against the running scene each frame, which is how the overlay survives a
    // scene change.
    for (auto& entry : banners_) {
        attach(entry.second.get());
    }
    if (!breakLayer_) {
        return;
    }
    attach(breakLayer_.get());
    if (!finished_) {
        remaining_ = std::max(0.0f, remaining_ - dt);
        if (remaining_ <= 0.0f) {
            // Set before the callback, so closing is already allowed while it runs, and the
            // callback fires once per break.
            finished_ = true;
            // Forces the finished text. A break of 0 seconds has already shown 0, and without the
            // reset the unchanged number would keep the old text.
            shownSeconds_ = -1;
            if (handlers_.countdownFinished) {
                handlers_.countdownFinished();
            }
        }
    }
    refreshCountdown();
}

void StageAdsPresenter::closeBreak() {
    if (!breakLayer_ || !closeAllowed()) {
        return;
    }
    // Holds the layer until this method ends, since clearing the member could otherwise release it
    // before removal.
    stage::RefPtr<stage::Node> layer = breakLayer_;
    dropBackKeys();
    breakLayer_ = nullptr;
    closeButton_ = nullptr;
    countdownHolder_ = nullptr;
    progress_ = nullptr;
    layer->removeFromParent();
    // Moved out and cleared before the call, so isShowingBreak is already false inside closed, and
    // a new break started there keeps its own handlers.
    BreakHandlers handlers = std::move(handlers_);
    handlers_ = {};
    if (handlers.closed) {
        handlers.closed();
    }
}

} // namespace desktop
