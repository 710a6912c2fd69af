/*
 * Builds the lobby from its layout file, ties named nodes and button selectors to methods, and
 * offers the daily reward, the rating and the guided game by itself. createScene registers the
 * loaders and reads the layout; onAssignMember collects the nodes, onResolveClickSelector supplies
 * the click callbacks, and onNodeLoaded finishes the tree. onEnter then resets what counts per
 * visit, and onEnterTransitionDidFinish starts the timed prompts. The buttons lead on to the
 * context's navigation or to a top-level dialog. The timer keys of the reward and rating prompts
 * are repeated in cancelPendingPrompts, so a renamed key has to change in both places.
 */
#include "Classes/interfaces/home-scene/HomeScene.hpp"

#include "Classes/Config.hpp"
#include "Classes/Utility/Money.hpp"
#include "Classes/Utility/WallClock.hpp"
#include "Classes/common/BackgroundSprite.hpp"
#include "Classes/common/DailyRewardManager.hpp"
#include "Classes/common/DialogKeys.hpp"
#include "Classes/common/GuidedGame.hpp"
#include "Classes/common/LanguageSwitcher.hpp"
#include "Classes/common/LayoutDialog.hpp"
#include "Classes/common/MoneyRules.hpp"
#include "Classes/common/PlayerProfile.hpp"
#include "Classes/common/StatisticsDialog.hpp"
#include "Classes/components/DataKeys.hpp"
#include "Classes/interfaces/home-scene/ExitDialog.hpp"
#include "Classes/interfaces/home-scene/ExpandedMenu.hpp"
#include "Classes/interfaces/home-scene/WaitingDialog.hpp"
#include "Classes/interfaces/home-scene/layer/AppRateDialog.hpp"
#include "Classes/interfaces/home-scene/layer/AppRateManager.hpp"
#include "Classes/interfaces/home-scene/layer/BettingNode.hpp"
#include "Classes/interfaces/home-scene/layer/DailyRewardDialog.hpp"
#include "Classes/interfaces/home-scene/layer/DownloadDialog.hpp"
#include "Classes/interfaces/home-scene/layer/FineNotifyDialog.hpp"
#include "Classes/interfaces/home-scene/layer/InfoDialog.hpp"
#include "Classes/interfaces/home-scene/layer/MoneyDialog.hpp"
#include "Classes/interfaces/home-scene/layer/TextDialog.hpp"
#include "Classes/interfaces/rules-scene/RulesDialog.hpp"
#include "Classes/services/ServiceLocator.hpp"
#include "libraries/zo-library/Classes/dialog/BackButtonComponent.hpp"
#include "platform/stage/Director.hpp"
#include "platform/stage/EventDispatcher.hpp"
#include "platform/stage/EventListenerKeyboard.hpp"
#include "platform/stage/Scene.hpp"
#include "platform/stage/SpriteFrameCache.hpp"
#include "platform/stage/TransitionFade.hpp"
#include "platform/stage/layout/LayoutReader.hpp"
#include "platform/stage/layout/NodeLoaderLibrary.hpp"
#include "platform/stage/layout/TextLoader.hpp"

namespace drel {
namespace {

constexpr float kSceneFade = 0.5f;

// An empty result stands for "not configured": hideUnlinkedButtons hides the button for it, and
// onGameButtonPressed does nothing.
std::string link(const std::string& key) {
    return Config::getInstance().getString("links", key);
}

std::string gameLink(int number) {
    return link("game" + std::to_string(number));
}

// The nine game buttons: their selectors and numbers. Number 6 is this game.
const std::map<std::string, int>& gameSelectors() {
    // Built on the first call and shared from then on. Number 3 is stored under
    // "onPlayGame3ButtonPressed"; kOwnGame has its own selector name but still maps to its number,
    // so onGameButtonPressed treats it like the others.
    static const std::map<std::string, int> selectors = [] {
        std::map<std::string, int> table;
        for (int n = 0; n < HomeScene::kGameCount; ++n) {
            table[n == DownloadDialog::kOwnGame
                      ? std::string("onPlayDRELButtonPressed")
                      : "onPlayGame" + std::to_string(n) + "ButtonPressed"] = n;
        }
        return table;
    }();
    return selectors;
}

} // namespace

HomeScene* HomeScene::create(AppContextPtr context) {
    auto* home = new HomeScene(std::move(context));
    // Handed to the autorelease pool before init() runs, so an object whose init() fails is still
    // released although the caller gets null.
    home->autorelease();
    return home->init() ? home : nullptr;
}

void HomeScene::registerLoaders(AppContextPtr context) {
    stage::NodeLoaderLibrary& library = stage::NodeLoaderLibrary::getInstance();
    LayoutDialog::registerCommonLoaders(library);
    // The loader keeps the context because the layout reader makes the lobby by class name and has
    // no context to pass. The lambda is not mutable, so its captured context stays in place for a
    // second lobby.
    library.registerNodeLoader(kClassName, std::make_shared<Loader>([context = std::move(context)] {
                                   return create(context);
                               }));
    library.registerNodeLoader(ExpandedMenu::kClassName, std::make_shared<ExpandedMenu::Loader>());
    library.registerNodeLoader(TextDialog::kClassName, std::make_shared<TextDialog::Loader>());
    library.registerNodeLoader(FineNotifyDialog::kClassName,
                               std::make_shared<FineNotifyDialog::Loader>());
    library.registerNodeLoader(
        "VideoDialog",
        std::make_shared<stage::CustomNodeLoader<VideoDialog, stage::ui::WidgetLoader>>());
    library.registerNodeLoader(BettingNode::kClassName, std::make_shared<BettingNode::Loader>());
}

stage::Scene* HomeScene::createScene(AppContextPtr context) {
    // Must come before the reader runs: the layout names custom classes, and the reader finds them
    // through these loaders.
    registerLoaders(std::move(context));
    stage::LayoutReader reader;
    // Null both when the layout cannot be read and when its root node is of another class; either
    // way the error is logged and no scene is made.
    auto* home = dynamic_cast<HomeScene*>(reader.readNodeGraphFromFile(kLayout));
    if (!home) {
        STAGE_LOG_ERROR();
        return nullptr;
    }
    stage::Scene* scene = stage::Scene::create();
    scene->addChild(home);
    // Tab and Enter reach the lobby's buttons too, not only those of its dialogs.
    DialogKeys::attachTo(scene, true);
    return scene;
}

void HomeScene::openScene(AppContextPtr context) {
    // When the lobby cannot be built, the running scene stays as it is.
    if (stage::Scene* scene = createScene(std::move(context))) {
        stage::Director::getInstance()->replaceScene(
            stage::TransitionFade::create(kSceneFade, scene));
    }
}

// Runs inside create(), before the layout reader has assigned a single member. Code that needs the
// label, the menu or another named node belongs in onNodeLoaded or onEnter.
bool HomeScene::init() {
    if (!Widget::init()) {
        return false;
    }
    const stage::Size& win = stage::Director::getInstance()->getWinSize();
    setAnchorPoint({0, 0});
    setContentSize(win);
    addComponent(zo::BackButtonComponent::create([this] { onBackButtonPressed(); }));
    moneyObserver_ = std::make_unique<zo::DataHandler>(zo::DataHandler::LowestPriority);
    // The same slot 0 that updateMoneyLabel reads, as the text the observer is given when a value
    // is saved.
    const std::string humanMoney = keys::Money::createKey(0u);
    moneyObserver_->setCallback(zo::DataHandler::SavingCallback(
        [this, humanMoney](unsigned key, const std::string& keyText, const std::string&) {
            // Both the key and its text must match: another kind of data fails the first test,
            // money saved under another index the second. The label then shows the stored amount,
            // read afresh, not the text passed in.
            if (key == keys::Money::key && keyText == humanMoney) {
                updateMoneyLabel(zo::get<keys::Money>(0u));
            }
        }));
    // Made once per lobby object. onExit drops it, and getWaitingDialog() answers null from then
    // on.
    waiting_ = WaitingDialog::create();
    listenForKeys();
    return true;
}

void HomeScene::listenForKeys() {
    // On the scene graph: while a dialog covers the lobby, its keys pause with it.
    auto* keys = stage::EventListenerKeyboard::create();
    // A key that does not map to the statistics command is left to travel on to other listeners.
    // The one that does goes through the button's own handler, so it plays the click and is
    // tracked in the same way.
    keys->onKeyPressed = [this](stage::EventKeyboard::KeyCode code, stage::Event* event) {
        if (commandForKey(code) == KeyboardCommand::Statistics) {
            onButtonLeaderboardPressed();
            event->stopPropagation();
        }
    };
    getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);
}

// Keeps each named node in the map for getMember(), and the ones used often in typed fields as
// well. The pointers are plain and do not keep the nodes alive. A node of an unexpected class
// leaves its typed field null, which is why the users of those fields test them first. Names
// without a branch here are accepted too.
bool HomeScene::onAssignMember(const std::string& memberName, stage::Node* node) {
    members_[memberName] = node;
    if (memberName == "moneyLabel") {
        moneyLabel_ = dynamic_cast<stage::ui::Text*>(node);
    } else if (memberName == "nodeChip") {
        nodeChip_ = node;
    } else if (memberName == "nodeScore") {
        nodeScore_ = node;
    } else if (memberName == "buttonContinue") {
        buttonContinue_ = node;
    } else if (memberName == "backgroundSprite") {
        backgroundSprite_ = dynamic_cast<BackgroundSprite*>(node);
    } else if (memberName == "avatarSprite") {
        avatarSprite_ = dynamic_cast<stage::Sprite*>(node);
    } else if (memberName == "bettingNode") {
        bettingNode_ = dynamic_cast<BettingNode*>(node);
    } else if (memberName == "expandedMenu") {
        expandedMenu_ = dynamic_cast<ExpandedMenu*>(node);
        if (expandedMenu_) {
            // The menu's loader is registered without a context, so the menu gets its navigation
            // here, as soon as it is assigned.
            expandedMenu_->setNavigation(context_->navigation);
        }
    }
    return true;
}

stage::Node* HomeScene::getMember(const std::string& name) const {
    const auto found = members_.find(name);
    return found == members_.end() ? nullptr : found->second;
}

stage::ui::Widget::ccWidgetClickCallback
HomeScene::onResolveClickSelector(const std::string& selector, stage::Node*) {
    // Static and shared by all lobbies, so it holds member pointers and no object; the lobby is
    // bound in the lambda returned below. A selector missing here is looked up among the game
    // buttons, and one found in neither table gets an empty callback.
    static const std::map<std::string, void (HomeScene::*)()> handlers = {
        {"onPlayButtonPressed", &HomeScene::onPlayButtonPressed},
        {"onContinueButtonPressed", &HomeScene::onContinueButtonPressed},
        {"onFreeChipButtonPressed", &HomeScene::onFreeChipButtonPressed},
        {"onDailyRewardButtonPressed", &HomeScene::onDailyRewardButtonPressed},
        {"onSettingButtonPressed", &HomeScene::onSettingButtonPressed},
        {"onRateButtonPressed", &HomeScene::onRateButtonPressed},
        {"onMoreGamesButtonPressed", &HomeScene::onMoreGamesButtonPressed},
        {"onFacebookPageButtonPressed", &HomeScene::onFacebookPageButtonPressed},
        {"onButtonLeaderboardPressed", &HomeScene::onButtonLeaderboardPressed},
        {"onTutorialButtonPressed", &HomeScene::onTutorialButtonPressed},
        {"onRulesButtonPressed", &HomeScene::onRulesButtonPressed},
        {"onButtonMenuPressed", &HomeScene::onButtonMenuPressed},
        {"onPromotionButtonPressed", &HomeScene::onPromotionButtonPressed},
    };
    if (const auto found = handlers.find(selector); found != handlers.end()) {
        auto handler = found->second;
        return [this, handler](stage::Ref*) { (this->*handler)(); };
    }
    if (const auto game = gameSelectors().find(selector); game != gameSelectors().end()) {
        const int number = game->second;
        return [this, number](stage::Ref*) { onGameButtonPressed(number); };
    }
    return {};
}

void HomeScene::onNodeLoaded(stage::Node* node, stage::NodeLoader*) {
    // Other nodes are passed over: the steps below use the members of the whole layout, so they
    // wait for the lobby itself.
    if (node != this) {
        return;
    }
    if (nodeChip_) {
        nodeChip_->setVisible(true);
    }
    if (nodeScore_) {
        nodeScore_->setVisible(true);
    }
    if (avatarSprite_) {
        const auto& profiles = PlayerProfile::AllProfiles;
        const unsigned index = zo::get<keys::AvatarIndex>();
        // An index outside the list falls back to the first profile: with 5 profiles, a stored 7
        // picks number 0. A negative value turns into a huge unsigned one and ends there too. The
        // list must therefore hold at least one profile.
        const PlayerProfile& profile = profiles[index < profiles.size() ? index : 0];
        // A frame missing from the cache leaves the picture that the layout gave the avatar.
        if (stage::SpriteFrame* frame = stage::SpriteFrameCache::getInstance().getSpriteFrameByName(
                profile.getSpriteFrameName())) {
            avatarSprite_->setSpriteFrame(frame);
        }
    }
    hideUnlinkedButtons();
}

void HomeScene::layoutForWindow(const stage::Size& win) {
    setContentSize(win);
}

void HomeScene::hideUnlinkedButtons() {
    // A button whose page is not configured would open nothing: it is not shown at all.
    const std::pair<const char*, const char*> linked[] = {
        {"buttonRate", "store"}, {"buttonMoreGames", "maker"}, {"buttonFacebook", "maker"}};
    // An empty "maker" link hides two buttons, more games and Facebook, while "store" decides
    // about the rating button alone. A button that the layout does not contain is skipped.
    for (const auto& [member, key] : linked) {
        if (stage::Node* button = getMember(member)) {
            button->setVisible(!link(key).empty());
        }
    }
    // The same rule for the games: "gameButton3" is visible exactly when the link "game3" is not
    // empty.
    for (int n = 0; n < kGameCount; ++n) {
        if (stage::Node* button = getMember("gameButton" + std::to_string(n))) {
            button->setVisible(!gameLink(n).empty());
        }
    }
    // Nothing here supplies a promotion, a shop, VIP or a score mode.
    for (const char* unused : {"crossPromotionBtn", "buttonShop", "btnVip", "layerVip",
                               "buttonPlayScore", "playShader"}) {
        if (stage::Node* node = getMember(unused)) {
            node->setVisible(false);
        }
    }
}

void HomeScene::onEnter() {
    Widget::onEnter();
    // A table opened on an earlier visit must not count as still being opened, or the next request
    // to play could be refused.
    navigation().resetOpening();
    // These two flags count per visit, not per lobby object, so they start afresh on each entry.
    dailyRewardOpenedThisEntry_ = false;
    ratePromptOpenedThisEntry_ = false;
    // While the lobby is on stage, a dialog asked for by the manager goes through the same
    // once-per-visit flag as the timed prompts. Passing true skips the check for a collectable
    // reward, so the countdown may show as well. The lambda holds a plain `this`, which is why
    // onExit has to replace it.
    DailyRewardManager::getInstance().setDialogOpener([this] { openDailyRewardOnce(true); });
    ServiceLocator::getAnalytics()->trackScreen("Home scene");
    ServiceLocator::getAudio()->playBackgroundMusic(BackgroundMusic::Main);
    // The continue button and its caption only while a saved game can be continued.
    const bool continuable = zo::get<keys::CanContinueGame>();
    for (const char* member : {"buttonContinue", "txtTotalStar"}) {
        if (stage::Node* node = getMember(member)) {
            node->setVisible(continuable);
        }
    }
    openRequestedPage();
    updateMoneyLabel();
}

void HomeScene::openRequestedPage() {
    // Screenshots and visual checks ask for one dialog over the lobby.
    const std::string& name = context_->options.lobbyPage;
    if (name.empty() || pageOpened_) {
        return;
    }
    // Not reset in onEnter, unlike the two prompt flags: the page opens once for this lobby
    // object, however often it is entered.
    pageOpened_ = true;
    // A little longer than the 0.5 s scene fade. The name is copied into the lambda. "daily" has
    // no branch here because runAutomaticPrompts lets that page through and opens the reward
    // itself; an unknown name opens nothing.
    after(0.6f, "home-requested-page", [this, name] {
        if (name == "betting") {
            navigation().openBetting(false);
        } else if (name == "money") {
            LayoutDialog::showTopLevel(MoneyDialog::openNode(context_->navigation));
        } else if (name == "video") {
            LayoutDialog::showTopLevel(VideoDialog::openNode());
        } else if (name == "settings") {
            navigation().openSettings();
        } else if (name == "statistics") {
            LayoutDialog::showTopLevel(StatisticsDialog::openNode());
        } else if (name == "rules") {
            openRules();
        } else if (name == "exit") {
            onBackButtonPressed();
        } else if (name == "abandon") {
            showAbandonPrompt();
        } else if (name == "menu" && expandedMenu_) {
            expandedMenu_->showMenu();
        } else if (name == "rate") {
            AppRateDialog::openTopLevel();
        } else if (name == "countdown") {
            // Today's reward taken an hour ago: the dialog counts down to the next one.
            zo::set<keys::DailyRewardNeverCollected>(false);
            zo::set<keys::DailyRewardDay>(1);
            zo::set<keys::DailyRewardTime>(WallClock::nowSeconds() - 3600);
            DailyRewardDialog::openTopLevel();
        }
    });
}

void HomeScene::after(float seconds, const std::string& key, std::function<void()> step) {
    // Wraps the step because the scheduler passes the elapsed time, which no step needs. The key
    // names the timer, and cancelPendingPrompts uses it to stop a prompt before it fires.
    scheduleOnce([step = std::move(step)](float) { step(); }, seconds, key);
}

void HomeScene::onEnterTransitionDidFinish() {
    Widget::onEnterTransitionDidFinish();
    runAutomaticPrompts();
}

void HomeScene::runAutomaticPrompts() {
    const std::string& page = context_->options.lobbyPage;
    if (!page.empty() && page != "daily") {
        // A screenshot of another dialog shows that dialog alone.
        return;
    }
    // At most one of these two early timers is set, the reward going first. With a reward to
    // collect, it opens at 0.3 s, the second try at 1.0 s finds the flag set and does nothing, and
    // the rating gets its turn at 2.0 s. Without one, the rating comes at 0.5 s and its own later
    // try does nothing if the prompt was opened.
    if (DailyRewardManager::getInstance().canShow()) {
        after(0.3f, "home-daily-reward", [this] { openDailyRewardOnce(false); });
    } else if (AppRateManager::getInstance().canShow()) {
        after(0.5f, "home-rate", [this] { openRatePromptOnce(); });
    }
    const auto networks = ServiceLocator::getAllAds();
    if (!networks.empty()) {
        // The first network alone shows a banner, but onExit hides the banners of all of them.
        networks.front()->showBannerAd();
    }
    if (GuidedGame::shouldOffer()) {
        after(1.2f, "home-guided-offer", [this] { showGuidedGameOffer(); });
    }
    // Only a reward that can be collected opens by itself, on the first visit too: a countdown
    // nobody asked for is in the way. The gift button shows the countdown on request.
    after(1.0f, "home-daily-reward-first", [this] { openDailyRewardOnce(false); });
    // Set without asking canShow() first; openRatePromptOnce asks when the timer fires, so the
    // answer is up to date.
    after(2.0f, "home-rate-later", [this] { openRatePromptOnce(); });
}

void HomeScene::openDailyRewardOnce(bool always) {
    // Offered at most once per visit: two stacked reward dialogs could pay twice.
    if (dailyRewardOpenedThisEntry_) {
        return;
    }
    if (!always && !DailyRewardManager::getInstance().canShow()) {
        return;
    }
    // Set only when the dialog is really about to open. A timed try that finds nothing to collect
    // leaves the flag clear, and the manager can still open the dialog later in the visit.
    dailyRewardOpenedThisEntry_ = true;
    DailyRewardDialog::openTopLevel();
}

void HomeScene::openRatePromptOnce() {
    if (ratePromptOpenedThisEntry_ || !AppRateManager::getInstance().canShow()) {
        return;
    }
    ratePromptOpenedThisEntry_ = true;
    navigation().askForRating();
}

void HomeScene::onExit() {
    for (AdsInterface* ads : ServiceLocator::getAllAds()) {
        ads->hideBannerAd();
    }
    // Puts the plain opener back, so that the manager no longer holds a callback into a lobby that
    // has left the stage.
    DailyRewardManager::getInstance().setDialogOpener(DailyRewardDialog::openTopLevel);
    waiting_ = nullptr;
    Widget::onExit();
}

void HomeScene::resume() {
    Widget::resume();
    updateMoneyLabel(zo::get<keys::Money>(0u));
}

void HomeScene::updateMoneyLabel() {
    updateMoneyLabel(zo::get<keys::Money>(0u));
}

// Shows the amount without storing it. The overload without an argument takes the stored amount of
// slot 0.
void HomeScene::updateMoneyLabel(long long amount) {
    if (moneyLabel_) {
        moneyLabel_->setString(formatMoney(amount, false));
    }
}

void HomeScene::playClick() {
    ServiceLocator::getAudio()->playSoundEffect(SoundEffect::ButtonClick);
}

void HomeScene::track(const std::string& action) {
    ServiceLocator::getAnalytics()->trackEvent(kAnalyticsCategory, action, "", -1);
}

void HomeScene::onBackButtonPressed() {
    playClick();
    LayoutDialog::showTopLevel(ExitDialog::openNode(context_->navigation));
}

// The player chose to play: the reward and rating prompts still waiting to open would pop up
// over the table's way in.
void HomeScene::cancelPendingPrompts() {
    stopAllActions();
    // The list names both early timers although at most one of them was set, because nothing
    // records which. A new reward or rating timer has to be added here.
    for (const char* key :
         {"home-daily-reward", "home-rate", "home-daily-reward-first", "home-rate-later"}) {
        unschedule(key);
    }
}

void HomeScene::onPlayButtonPressed() {
    playClick();
    track("Casino button");
    cancelPendingPrompts();
    // With a saved game present, a new one costs the abandon charge, so the player is asked first;
    // otherwise the way to the bet is free.
    if (zo::get<keys::CanContinueGame>()) {
        showAbandonPrompt();
    } else {
        navigation().openBetEntry();
    }
}

void HomeScene::onContinueButtonPressed() {
    playClick();
    track("Continue Casino button");
    cancelPendingPrompts();
    // Asked again at the press, although the button is shown only for a saved game: if that game
    // is gone by now, the player gets the bet entry and not a table with nothing to continue.
    if (zo::get<keys::CanContinueGame>()) {
        navigation().openTable(true);
    } else {
        navigation().openBetEntry();
    }
}

void HomeScene::showAbandonPrompt() {
    InfoDialog* prompt = InfoDialog::openNode();
    if (!prompt) {
        return;
    }
    // Cleared for each new prompt and shared by both of its buttons, so the first answer counts
    // and a later press on either one is ignored.
    abandonAnswered_ = false;
    // This amount only fills the text. The money is taken by chargeForAbandoning() once the player
    // has agreed.
    const long long charge = MoneyRules::abandonCharge();
    prompt->setContent("info_dialog_abort_game", {formatMoney(charge, false)});
    // The button callbacks hold a counted reference, so the lobby outlives the prompt that calls
    // back into it. The prompt is captured as a plain pointer: a counted reference to it inside
    // its own callback would form a cycle.
    stage::RefPtr<HomeScene> self(this);
    prompt->addButton("info_dialog_new_game", [self, prompt] {
        // A second press while the prompt closes must not charge again.
        if (self->abandonAnswered_) {
            return;
        }
        self->abandonAnswered_ = true;
        MoneyRules::chargeForAbandoning();
        prompt->hide();
        self->navigation().openBetEntry();
    });
    // The order of the two addButton calls gives the buttons their indices: new game is 0 and
    // continue is 1, the value of kAbandonContinueButton. Swapping the calls would put Enter on
    // the button that charges.
    prompt->addButton("info_dialog_continue", [self] {
        if (self->abandonAnswered_) {
            return;
        }
        self->abandonAnswered_ = true;
        self->navigation().openTable(true);
    });
    // Enter keeps the saved game: one key press must not spend ten bets and the game.
    prompt->setMainButton(kAbandonContinueButton);
    prompt->show();
}

void HomeScene::showGuidedGameOffer() {
    InfoDialog* offer = InfoDialog::openNode();
    if (!offer) {
        return;
    }
    // Marked only once the dialog exists, so a failed openNode() does not use up the offer. It
    // counts as made whatever the player answers.
    GuidedGame::markOffered();
    offer->setContent("guided_offer");
    // Captures the navigation and not the lobby, since opening the guided game needs nothing else
    // from here.
    offer->addButton("guided_offer_yes", [offer, navigation = context_->navigation] {
        offer->hide();
        navigation->openGuidedGame();
    });
    offer->addButton("guided_offer_no", [offer] { offer->hide(); });
    offer->show();
}

void HomeScene::onFreeChipButtonPressed() {
    playClick();
    track("Free chip button");
    LayoutDialog::showTopLevel(VideoDialog::openNode());
}

void HomeScene::onDailyRewardButtonPressed() {
    playClick();
    track("Daily Reward");
    DailyRewardDialog::openTopLevel();
}

void HomeScene::onSettingButtonPressed() {
    playClick();
    track("Settings button");
    navigation().openSettings();
}

void HomeScene::onRateButtonPressed() {
    playClick();
    track("Rate button");
    navigation().openLinkSoon(link("store"));
}

void HomeScene::onMoreGamesButtonPressed() {
    playClick();
    track("More games button");
    navigation().openLinkSoon(link("maker"));
}

void HomeScene::onFacebookPageButtonPressed() {
    playClick();
    track("Facebook button");
    // The same page as the more-games button; the tracked event is what tells the two apart.
    navigation().openLinkSoon(link("maker"));
}

void HomeScene::onButtonLeaderboardPressed() {
    playClick();
    track("Leaderboard button");
    LayoutDialog::showTopLevel(StatisticsDialog::openNode());
}

void HomeScene::onTutorialButtonPressed() {
    playClick();
}

void HomeScene::onRulesButtonPressed() {
    playClick();
    track("Rules button");
    openRules();
}

// Shared by the rules button and the requested "rules" page, which comes here without the click
// sound and the tracking.
void HomeScene::openRules() {
    RulesDialog* rules = RulesDialog::openNode();
    if (rules != nullptr) {
        rules->setGuidedGameOpener(
            [navigation = context_->navigation] { navigation->openGuidedGame(); });
    }
    LayoutDialog::showTopLevel(rules);
}

void HomeScene::onButtonMenuPressed() {
    playClick();
    track("Menu button");
    if (!expandedMenu_) {
        return;
    }
    // One button both opens and closes the menu, going by the menu's own state, so it stays right
    // when the menu was opened by another way, such as the requested "menu" page.
    if (expandedMenu_->isShowed()) {
        expandedMenu_->hideMenu();
    } else {
        expandedMenu_->showMenu();
    }
}

void HomeScene::onPromotionButtonPressed() {
    playClick();
}

void HomeScene::onGameButtonPressed(int number) {
    playClick();
    const std::string store = gameLink(number);
    // A second guard behind hideUnlinkedButtons: without a link the dialog would have nothing to
    // offer.
    if (store.empty()) {
        return;
    }
    if (DownloadDialog* dialog = DownloadDialog::openNode()) {
        dialog->setUrl(store);
        dialog->setGameId(number);
        dialog->show();
    }
}

} // namespace drel
