/*
 * Carries out the scenes' requests to move elsewhere: it opens the home and table scenes, puts
 * dialogs on top, shows notices and hands links and the exit to the platform. bind() ties a
 * navigation and its context together, the context owning the navigation and the navigation
 * holding only a weak reference back. Scene changes therefore lock the context first and do
 * nothing once it is gone. Opening a table is guarded by one flag, which stays set until
 * resetOpening() is called.
 */
#include "Classes/AppNavigation.hpp"

#include "Classes/common/GuidedGame.hpp"
#include "Classes/common/LayoutDialog.hpp"
#include "Classes/common/MoneyRules.hpp"
#include "Classes/interfaces/game-scene/GameScene.hpp"
#include "Classes/interfaces/home-scene/HomeScene.hpp"
#include "Classes/interfaces/home-scene/layer/AppRateManager.hpp"
#include "Classes/interfaces/home-scene/layer/BettingDialog.hpp"
#include "Classes/interfaces/home-scene/layer/InfoDialog.hpp"
#include "Classes/interfaces/home-scene/layer/MoneyDialog.hpp"
#include "Classes/interfaces/settings-scene/SettingsDialog.hpp"
#include "Classes/services/PlatformAgent.hpp"
#include "platform/stage/Application.hpp"
#include "platform/stage/Director.hpp"
#include "platform/stage/Scheduler.hpp"

namespace drel {
namespace {

constexpr float kLinkDelay = 0.1f;

} // namespace

std::shared_ptr<AppContext> AppNavigation::makeContext(LaunchOptions options,
                                                       AppContext::ControllerFactory factory) {
    auto context = std::make_shared<AppContext>();
    context->options = std::move(options);
    context->controllerFactory = std::move(factory);
    return bind(std::move(context), std::make_shared<AppNavigation>());
}

std::shared_ptr<AppContext> AppNavigation::bind(std::shared_ptr<AppContext> context,
                                                std::shared_ptr<AppNavigation> navigation) {
    // The back reference is set first, because the move on the next line leaves the local pointer
    // empty. Both arguments must be non-null.
    navigation->context_ = context;
    context->navigation = std::move(navigation);
    return context;
}

// Gives dialogs an owning pointer to this navigation, taken from the context that owns it; null
// once the context has ended.
std::shared_ptr<Navigation> AppNavigation::self() const {
    const AppContextPtr owner = context();
    return owner ? owner->navigation : nullptr;
}

void AppNavigation::openHome() {
    if (const AppContextPtr owner = context()) {
        HomeScene::openScene(owner);
    }
}

bool AppNavigation::openTable(bool continueGame) {
    if (opening_) {
        return false;
    }
    // Set before the scene is opened, so a second request, such as a double tap, is refused with
    // false even if it arrives while the first is still being handled.
    opening_ = true;
    openTableScene(continueGame);
    return true;
}

void AppNavigation::openTableScene(bool continueGame) {
    if (const AppContextPtr owner = context()) {
        GameScene::openScene(owner, continueGame);
    }
}

// Checks the flag itself, although openTable() does too: a refused call must not leave a
// guided-game request behind for a table it was not meant for.
bool AppNavigation::openGuidedGame() {
    if (opening_) {
        return false;
    }
    GuidedGame::request();
    return openTable(false);
}

void AppNavigation::openSettings() {
    LayoutDialog::showTopLevel(SettingsDialog::openNode());
}

void AppNavigation::openBetting(bool fromTable) {
    LayoutDialog::showTopLevel(BettingDialog::openNode(self(), fromTable));
}

void AppNavigation::openBetEntry() {
    // A player who is broke gets the money dialog instead of the bet choice.
    if (MoneyRules::isBroke()) {
        LayoutDialog::showTopLevel(MoneyDialog::openNode(self()));
    } else {
        openBetting(false);
    }
}

void AppNavigation::askForRating() {
    AppRateManager::getInstance().tryShow();
}

void AppNavigation::showNotice(const std::string& contentKey, std::vector<NoticeButton> buttons) {
    InfoDialog* notice = InfoDialog::openNode();
    if (notice == nullptr) {
        return;
    }
    notice->setContent(contentKey);
    for (NoticeButton& button : buttons) {
        // A button without a callback is added by its text alone; wrapping an empty callback would
        // make the call below throw.
        if (!button.callback) {
            notice->addButton(button.textKey);
            continue;
        }
        // The notice owns this callback and keeps itself and it alive while it runs (see
        // InfoDialog::onButtonPressed), so it captures the notice plainly: a reference to it
        // from here would never be freed.
        notice->addButton(button.textKey, [notice, callback = std::move(button.callback)] {
            notice->hide();
            callback();
        });
    }
    notice->show();
}

bool AppNavigation::openLinkSoon(const std::string& link) {
    if (link.empty()) {
        return false;
    }
    // The link is captured by value, since the caller's string may be gone when the scheduler runs
    // this. The true returned below means the link was scheduled, not that it has opened.
    stage::Director::getInstance()->getScheduler()->schedule(
        [link](float) { stage::Application::getInstance().openURL(link); }, this, 0, 0, kLinkDelay,
        false, "lobby-open-link");
    return true;
}

void AppNavigation::exitApp() {
    PlatformAgent::getInstance().exitApplication();
}

} // namespace drel
