/*
 * Ties the names in a layout file to a dialog's C++ members and click handlers, then runs its
 * entrance, keys and exit. The tables behind onAssignMember and onResolveClickSelector are filled
 * by bindMember and bindSelector, so a dialog must bind its names before its layout is read,
 * normally in init. Once the dialog itself is loaded, onLoaded runs and a default pop animation is
 * added if no other entrance was chosen. Entering the scene starts the key listener and reports
 * the screen; leaving stops the listener.
 */
#include "Classes/common/LayoutDialog.hpp"

#include "Classes/common/BackgroundSprite.hpp"
#include "Classes/common/Circle.hpp"
#include "Classes/common/DialogKeys.hpp"
#include "Classes/common/LogoSprite.hpp"
#include "Classes/common/MultilingualButton.hpp"
#include "Classes/common/MultilingualLabel.hpp"
#include "Classes/common/SoundButton.hpp"
#include "Classes/services/AdsBackground.hpp"
#include "Classes/services/ServiceLocator.hpp"
#include "libraries/zo-library/Classes/dialog/BackButtonComponent.hpp"
#include "libraries/zo-library/Classes/dialog/DialogManager.hpp"
#include "libraries/zo-library/Classes/ui/ButtonExLoader.hpp"
#include "platform/stage/ActionEase.hpp"
#include "platform/stage/Director.hpp"
#include "platform/stage/EventDispatcher.hpp"
#include "platform/stage/IntervalActions.hpp"
#include "platform/stage/LayerColor.hpp"

namespace drel {
namespace {

// A dialog's own keys come before the shared dialog keys (Tab, Enter, back).
constexpr int kOwnKeyPriority = -110;

// The pop grows from 0.8 to full size in a quarter of a second; hiding takes about half as long.
constexpr float kPopSeconds = 0.25f;
constexpr float kPopFrom = 0.8f;
constexpr float kHideSeconds = 0.12f;
constexpr float kSlideSeconds = 0.5f;
constexpr float kSlidePeriod = 0.3f;

} // namespace

void LayoutDialog::registerCommonLoaders(stage::NodeLoaderLibrary& library) {
    zo::ButtonExLoader::registerWith(library);
    library.registerNodeLoader(MultilingualLabel::kClassName,
                               std::make_shared<MultilingualLabel::Loader>());
    library.registerNodeLoader(MultilingualButton::kClassName,
                               std::make_shared<MultilingualButton::Loader>());
    library.registerNodeLoader(SoundButton::kClassName, std::make_shared<SoundButton::Loader>());
    library.registerNodeLoader(BackgroundSprite::kClassName,
                               BackgroundSprite::createLoader(BackgroundSprite::kCoverFitting));
    library.registerNodeLoader(Circle::kClassName, std::make_shared<Circle::Loader>());
    library.registerNodeLoader(LogoSprite::kClassName, std::make_shared<LogoSprite::Loader>());
    library.registerNodeLoader(AdsBackground::kClassName,
                               std::make_shared<AdsBackground::Loader>());
}

bool LayoutDialog::init() {
    if (!Dialog::init()) {
        return false;
    }
    // Laid out at the design height, which every window shape keeps.
    setFitToWindowEnabled(false);
    setCascadeOpacityEnabled(true);
    addComponent(zo::BackButtonComponent::create([this] { onBackButtonPressed(); }));
    // The close button of the frame; dialogs with a close action of their own rebind it.
    bindSelector("onCloseButtonPressed", [this] {
        playClickSound();
        hide();
    });
    // Both flags are read when the dialog is about to show, not here, so a subclass may still set
    // them after init returns.
    addDialogWillShowCallback([this](zo::dialog::Dialog*) {
        if (dimmed_) {
            addBackdrop();
        }
        if (!slideIn_) {
            setScale(kPopFrom);
        }
    });
    return true;
}

// The back ease overshoots full size before settling at 1.0, and hiding shrinks the dialog to 0.9.
void LayoutDialog::addPopTransitions() {
    addShowingTransition(stage::EaseBackOut::create(stage::ScaleTo::create(kPopSeconds, 1.0f)));
    addHidingTransition(stage::ScaleTo::create(kHideSeconds, 0.9f));
}

// Call this no later than onLoaded: the transition it adds is what stops onNodeLoaded from adding
// the pop, and with it the shrink on hiding. The window size is taken at the time of this call.
void LayoutDialog::useSlideInTransition() {
    slideIn_ = true;
    const stage::Size& win = stage::Director::getInstance()->getWinSize();
    const stage::Vec2 settled{win.width / 2, win.height / 2};
    addDialogWillShowCallback([settled, win](zo::dialog::Dialog* dialog) {
        // The slide animates the position only, so the dialog has to be at full size before it
        // starts.
        dialog->setScale(1.0f);
        // In a window 800 high the dialog settles at y = 400 and starts at 400 + 1600 = 2000, well
        // above the top edge.
        dialog->setPosition(settled.x, settled.y + 2 * win.height);
    });
    addShowingTransition(
        stage::EaseElasticOut::create(stage::MoveTo::create(kSlideSeconds, settled), kSlidePeriod));
    // The window may have changed size while the dialog slid in: it settles in today's centre.
    addDialogDidShowCallback([](zo::dialog::Dialog* dialog) {
        const stage::Size& now = stage::Director::getInstance()->getWinSize();
        dialog->setPosition(now.width / 2, now.height / 2);
    });
}

void LayoutDialog::addBackdrop() {
    stage::Node* container = getContainer();
    // A dialog shown a second time keeps its first backdrop; another one would darken the scene
    // twice.
    if (!container || container->getChildByName(kBackdropName)) {
        return;
    }
    const stage::Size& win = stage::Director::getInstance()->getWinSize();
    container->setContentSize(win);
    container->setPosition(0, 0);
    auto* backdrop = stage::LayerColor::create({0, 0, 0, kBackdropOpacity}, win.width, win.height);
    container->addChild(backdrop, -1, kBackdropName);
    // The container now starts at the window's origin and has its size, so half the window is the
    // centre in the dialog's own coordinates.
    setPosition(win.width / 2, win.height / 2);
}

void LayoutDialog::onEnter() {
    Dialog::onEnter();
    // The flag from listenToOwnKeys is read here, so setting it later takes effect only at the
    // next entry.
    startOwnKeys();
    DialogKeys::dialogEntered(this);
    if (!screenName_.empty()) {
        ServiceLocator::getAnalytics()->trackScreen(screenName_);
    }
}

void LayoutDialog::onExit() {
    stopOwnKeys();
    Dialog::onExit();
}

// Before the shared dialog keys, so that a dialog's own use of a key wins.
void LayoutDialog::startOwnKeys() {
    // The second test keeps a repeated start from registering another listener and losing the
    // first.
    if (!ownKeys_ || keys_) {
        return;
    }
    keys_ = stage::EventListenerKeyboard::create();
    keys_->onKeyPressed = [this](stage::EventKeyboard::KeyCode code, stage::Event* event) {
        // With dialogs stacked, only the top one answers. A key that handleKey declines is not
        // stopped and travels on to the shared dialog keys.
        if (zo::dialog::DialogManager::getInstance().getTopDialog() == this && handleKey(code)) {
            event->stopPropagation();
        }
    };
    getEventDispatcher().addEventListenerWithFixedPriority(keys_.get(), kOwnKeyPriority);
}

// The listener holds a plain pointer to the dialog, so it must be removed before the dialog can be
// destroyed. Clearing keys_ lets the next entry start a fresh one.
void LayoutDialog::stopOwnKeys() {
    if (keys_) {
        getEventDispatcher().removeEventListener(keys_.get());
        keys_ = nullptr;
    }
}

void LayoutDialog::onBackButtonPressed() {
    playClickSound();
    hide();
}

// False means either that the name was never bound or that its node had the wrong type; in the
// second case the bound slot has become null.
bool LayoutDialog::onAssignMember(const std::string& memberName, stage::Node* node) {
    const auto member = members_.find(memberName);
    return member != members_.end() && member->second(node);
}

stage::ui::Widget::ccWidgetClickCallback
LayoutDialog::onResolveClickSelector(const std::string& selector, stage::Node* node) {
    const auto handler = selectors_.find(selector);
    if (handler == selectors_.end()) {
        return {};
    }
    // If several nodes name one selector, each gets the click handler, but only the last is
    // remembered for getSelectorButton.
    selectorNodes_[selector] = node;
    // The handler is copied into the button's callback, so a later bindSelector does not change
    // buttons that are already resolved.
    std::function<void()> call = handler->second;
    // A handler that hides the dialog may drop the last reference to it.
    return [this, call](stage::Ref*) {
        stage::RefPtr<LayoutDialog> keepAlive(this);
        call();
    };
}

stage::ui::Widget* LayoutDialog::getMainButton() const {
    return getSelectorButton(mainSelector_);
}

// Null also when the layout has not been read yet or the node bound to the selector is not a
// widget.
stage::ui::Widget* LayoutDialog::getSelectorButton(const std::string& selector) const {
    const auto found = selectorNodes_.find(selector);
    return found == selectorNodes_.end() ? nullptr
                                         : dynamic_cast<stage::ui::Widget*>(found->second);
}

// The last binding of a name wins, which is how a subclass replaces the default close handler
// after the base init.
void LayoutDialog::bindSelector(const std::string& name, std::function<void()> handler) {
    selectors_[name] = std::move(handler);
}

void LayoutDialog::onNodeLoaded(stage::Node* node, stage::NodeLoader*) {
    // Other nodes of the tree can be reported here too; only the dialog's own turn means that its
    // layout is complete.
    if (node != this) {
        return;
    }
    // onLoaded goes first so that a transition chosen there counts in the test below.
    onLoaded();
    if (getShowingTransitions().empty()) {
        addPopTransitions();
    }
}

void LayoutDialog::showTopLevel(zo::dialog::Dialog* dialog) {
    // The result of a failed readLayout can be passed straight in: it is logged and nothing is
    // shown.
    if (!dialog) {
        STAGE_LOG_ERROR();
        return;
    }
    dialog->show(zo::dialog::Dialog::TopLevel);
}

void LayoutDialog::playClickSound() {
    ServiceLocator::getAudio()->playSoundEffect(SoundEffect::ButtonClick);
}

void LayoutDialog::trackEvent(const std::string& category, const std::string& action,
                              const std::string& label) {
    ServiceLocator::getAnalytics()->trackEvent(category, action, label, -1);
}

} // namespace drel
