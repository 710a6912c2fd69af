/*
 * Unfolds and folds a menu by scaling its height, and routes its buttons to dialogs and links.
 * Loading collects the named nodes in `entries_`, hides the entries that lead nowhere and then
 * stacks the rest. After that `showMenu` and `hideMenu` keep `shown_`, the outside-touch listener
 * and the tagged scale action in step. The button handlers play the click, do their work and fold
 * the menu, even when the dialog or link could not be opened.
 */
#include "Classes/interfaces/home-scene/ExpandedMenu.hpp"

#include "Classes/Config.hpp"
#include "Classes/common/LayoutDialog.hpp"
#include "Classes/common/StatisticsDialog.hpp"
#include "Classes/interfaces/home-scene/layer/TextDialog.hpp"
#include "Classes/interfaces/rules-scene/RulesDialog.hpp"
#include "Classes/interfaces/settings-scene/SettingsDialog.hpp"
#include "Classes/services/ServiceLocator.hpp"
#include "platform/stage/EventDispatcher.hpp"
#include "platform/stage/InstantActions.hpp"
#include "platform/stage/IntervalActions.hpp"
#include "platform/stage/Touch.hpp"

#include <vector>

namespace drel {
namespace {

// Both the growing and the shrinking action carry this tag, so either can be stopped by the other
// and `isAnimating` sees both.
constexpr int kMenuActionTag = 0x3e4;
constexpr float kEntrySpacing = 2.0f;

std::string link(const char* key) {
    return Config::getInstance().getString("links", key);
}

void openLink(Navigation* navigation, const char* key) {
    if (navigation != nullptr) {
        navigation->openLinkSoon(link(key));
    }
}

} // namespace

// The loaders must be registered before the reader meets their class names in the layout. The cast
// gives null when reading fails or the root is of another type.
ExpandedMenu* ExpandedMenu::openNode() {
    stage::NodeLoaderLibrary& library = stage::NodeLoaderLibrary::getInstance();
    LayoutDialog::registerCommonLoaders(library);
    library.registerNodeLoader(kClassName, std::make_shared<Loader>());
    stage::LayoutReader reader(library);
    return dynamic_cast<ExpandedMenu*>(reader.readNodeGraphFromFile(kLayout));
}

bool ExpandedMenu::init() {
    if (!Widget::init()) {
        return false;
    }
    setVisible(false);
    setScaleY(0);
    outsideListener_ = stage::EventListenerTouchOneByOne::create();
    // Returning false lets the touch travel on to the entries or whatever lies below. Returning
    // true claims it, and with swallowing on, the touch that closes the menu does not also press
    // something beneath it.
    outsideListener_->onTouchBegan = [this](stage::Touch* touch, stage::Event*) {
        if (!shown_ || isAnimating() || containsWorldPoint(touch->getLocation())) {
            return false;
        }
        onTouchOutside();
        return true;
    };
    outsideListener_->setSwallowTouches(true);
    outsideListener_->setEnabled(false);
    getEventDispatcher().addEventListenerWithSceneGraphPriority(outsideListener_.get(), this);
    return true;
}

// Takes whatever name the layout assigns; a repeated name replaces the earlier node. The pointers
// are plain and do not keep the nodes alive.
bool ExpandedMenu::onAssignMember(const std::string& memberName, stage::Node* node) {
    entries_[memberName] = node;
    return true;
}

stage::Node* ExpandedMenu::getEntry(const std::string& name) const {
    const auto found = entries_.find(name);
    return found == entries_.end() ? nullptr : found->second;
}

// Maps a selector name from the layout to a member function and binds it to this menu. An unknown
// name yields an empty callback.
stage::ui::Widget::ccWidgetClickCallback
ExpandedMenu::onResolveClickSelector(const std::string& selector, stage::Node*) {
    static const std::map<std::string, void (ExpandedMenu::*)()> handlers = {
        {"onButtonSettingsPressed", &ExpandedMenu::onButtonSettingsPressed},
        {"onButtonLeaderboardPressed", &ExpandedMenu::onButtonLeaderboardPressed},
        {"onButtonAchivementPressed", &ExpandedMenu::onButtonAchivementPressed},
        {"onButtonMoreGamesPressed", &ExpandedMenu::onButtonMoreGamesPressed},
        {"onButtonFacebookPressed", &ExpandedMenu::onButtonFacebookPressed},
        {"onButtonRatingPressed", &ExpandedMenu::onButtonRatingPressed},
        {"onButtonHelpPressed", &ExpandedMenu::onButtonHelpPressed},
    };
    const auto found = handlers.find(selector);
    if (found == handlers.end()) {
        return {};
    }
    auto handler = found->second;
    return [this, handler](stage::Ref*) { (this->*handler)(); };
}

void ExpandedMenu::onNodeLoaded(stage::Node* node, stage::NodeLoader*) {
    // Entries can be looked up and stacked once the menu itself is reported, so reports about
    // other nodes are passed over.
    if (node != this) {
        return;
    }
    // Entries that would open nothing are left out; achievements do not exist in this game.
    // Help is the rules pages, always there.
    const std::pair<const char*, const char*> linked[] = {
        {"buttonMoreGames", "maker"}, {"buttonFacebook", "maker"}, {"buttonRating", "store"}};
    for (const auto& [entry, key] : linked) {
        if (stage::Node* button = getEntry(entry)) {
            button->setVisible(!link(key).empty());
        }
    }
    if (stage::Node* achievements = getEntry("buttonAchivement")) {
        achievements->setVisible(false);
    }
    stackVisibleEntries();
}

// With two visible entries 40 high, unscaled and anchored at their middle, the height is 2 + 42 +
// 42 = 86. The first entry is placed at 84 - 20 = 64, the second at 42 - 20 = 22, which leaves a
// gap of 2 at the bottom.
void ExpandedMenu::stackVisibleEntries() {
    // From the top of the menu down, without gaps for the entries left out; the menu and its
    // frame shrink to what is shown.
    std::vector<stage::Node*> shown;
    float height = kEntrySpacing;
    for (stage::Node* child : getChildren()) {
        if (child->isVisible() && dynamic_cast<stage::ui::Widget*>(child) != nullptr &&
            child->getName().rfind("button", 0) == 0) {
            // The order of the children is the order from top to bottom. The name prefix keeps the
            // frame and other decoration out of the stack.
            shown.push_back(child);
            height += child->getContentSize().height * child->getScaleY() + kEntrySpacing;
        }
    }
    const float width = getContentSize().width;
    setContentSize({width, height});
    if (stage::Node* frame = getChildByName("frame")) {
        frame->setContentSize({width, height});
    }
    float top = height - kEntrySpacing;
    for (stage::Node* child : shown) {
        const float entry = child->getContentSize().height * child->getScaleY();
        // The anchor decides how far the position lies below the entry's top edge: a full entry
        // for anchor 0, nothing for anchor 1.
        child->setPositionY(top - entry * (1 - child->getAnchorPoint().y));
        top -= entry + kEntrySpacing;
    }
}

// Tests in the menu's own space, so its position and scale are already accounted for; the edges
// count as inside. The size is the one `stackVisibleEntries` has set.
bool ExpandedMenu::containsWorldPoint(const stage::Vec2& point) const {
    const stage::Vec2 local = convertToNodeSpace(point);
    const stage::Size& size = getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

bool ExpandedMenu::isAnimating() const {
    return getActionByTag(kMenuActionTag) != nullptr;
}

void ExpandedMenu::showMenu() {
    // Stopping a shrink under way also drops the `Hide` at its end, which would otherwise make the
    // reopened menu vanish.
    stopActionByTag(kMenuActionTag);
    setVisible(true);
    setScaleY(0);
    auto* grow = stage::ScaleTo::create(kAnimationSeconds, 1.0f, 1.0f);
    grow->setTag(kMenuActionTag);
    runAction(grow);
    shown_ = true;
    outsideListener_->setEnabled(true);
}

void ExpandedMenu::hideMenu() {
    stopActionByTag(kMenuActionTag);
    // The menu counts as closed from here on, although it stays visible until the shrink ends and
    // `Hide` runs.
    shown_ = false;
    outsideListener_->setEnabled(false);
    auto* shrink = stage::Sequence::create(stage::ScaleTo::create(kAnimationSeconds, 1.0f, 0.0f),
                                           stage::Hide::create());
    shrink->setTag(kMenuActionTag);
    runAction(shrink);
}

void ExpandedMenu::onTouchOutside() {
    LayoutDialog::playClickSound();
    if (shown_) {
        hideMenu();
    }
}

void ExpandedMenu::onButtonSettingsPressed() {
    LayoutDialog::playClickSound();
    if (SettingsDialog* settings = SettingsDialog::openNode()) {
        // Every ad service hides its banner before the dialog shows, but just the first one brings
        // its banner back on closing. The list is fetched anew then and may be empty. If the
        // dialog cannot be opened, the banners are left alone.
        for (AdsInterface* ads : ServiceLocator::getAllAds()) {
            ads->hideBannerAd();
        }
        settings->addDialogDidHideCallback([](zo::dialog::Dialog*) {
            const auto all = ServiceLocator::getAllAds();
            if (!all.empty()) {
                all.front()->showBannerAd();
            }
        });
        settings->show();
    }
    hideMenu();
}

void ExpandedMenu::onButtonLeaderboardPressed() {
    LayoutDialog::playClickSound();
    LayoutDialog::trackEvent("Expand", "Leaderboard button");
    // The player's own record stands in for a leaderboard of others.
    LayoutDialog::showTopLevel(StatisticsDialog::openNode());
    hideMenu();
}

// The entry is hidden on loading; the empty handler keeps its selector resolvable.
void ExpandedMenu::onButtonAchivementPressed() {}

void ExpandedMenu::onButtonMoreGamesPressed() {
    LayoutDialog::playClickSound();
    openLink(navigation_.get(), "maker");
    hideMenu();
}

void ExpandedMenu::onButtonFacebookPressed() {
    LayoutDialog::playClickSound();
    openLink(navigation_.get(), "maker");
    hideMenu();
}

void ExpandedMenu::onButtonRatingPressed() {
    LayoutDialog::playClickSound();
    openLink(navigation_.get(), "store");
    hideMenu();
}

void ExpandedMenu::onButtonHelpPressed() {
    LayoutDialog::playClickSound();
    RulesDialog* rules = RulesDialog::openNode();
    if (rules != nullptr && navigation_) {
        // The opener holds its own share of the navigation, so it does not depend on the menu
        // still being there when the guided game is chosen. Without navigation the rules open with
        // no opener set.
        rules->setGuidedGameOpener([navigation = navigation_] { navigation->openGuidedGame(); });
    }
    LayoutDialog::showTopLevel(rules);
    hideMenu();
}

} // namespace drel
