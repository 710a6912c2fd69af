#include "Classes/interfaces/game-scene/GameScene.hpp"

#include "Classes/Utility/Money.hpp"
#include "Classes/Utility/SteadyClock.hpp"
#include "Classes/common/DialogKeys.hpp"
#include "Classes/common/GameLog.hpp"
#include "Classes/common/GameLogPanel.hpp"
#include "Classes/common/GameLogText.hpp"
#include "Classes/common/GameStatistics.hpp"
#include "Classes/common/GuidedGame.hpp"
#include "Classes/common/LanguageSwitcher.hpp"
#include "Classes/common/MoneyRules.hpp"
#include "Classes/common/PlayerProfile.hpp"
#include "Classes/common/StatisticsDialog.hpp"
#include "Classes/common/TablePace.hpp"
#include "Classes/components/DataKeys.hpp"
#include "Classes/components/Preferences.hpp"
#include "Classes/interfaces/game-scene/AutoPlayer.hpp"
#include "Classes/interfaces/game-scene/ControlPanel.hpp"
#include "Classes/interfaces/game-scene/GameSceneLoaders.hpp"
#include "Classes/interfaces/game-scene/ResultsPanel.hpp"
#include "Classes/interfaces/game-scene/TableCoach.hpp"
#include "Classes/interfaces/game-scene/TableKeyboard.hpp"
#include "Classes/interfaces/game-scene/TableTimings.hpp"
#include "Classes/interfaces/game-scene/nodes/CardDeck.hpp"
#include "Classes/interfaces/game-scene/nodes/CardPlayer.hpp"
#include "Classes/interfaces/game-scene/nodes/CardSprite.hpp"
#include "Classes/interfaces/game-scene/nodes/LayoutBinding.hpp"
#include "Classes/interfaces/game-scene/nodes/SeatLookup.hpp"
#include "Classes/interfaces/game-scene/nodes/StatusLine.hpp"
#include "Classes/interfaces/game-scene/nodes/Table.hpp"
#include "Classes/interfaces/game-scene/nodes/UserPlayer.hpp"
#include "Classes/interfaces/rules-scene/RulesDialog.hpp"
#include "Classes/services/ServiceLocator.hpp"
#include "libraries/zo-library/Classes/ZODataInfo.hpp"
#include "platform/stage/Director.hpp"
#include "platform/stage/EventDispatcher.hpp"
#include "platform/stage/EventListenerKeyboard.hpp"
#include "platform/stage/EventListenerTouchOneByOne.hpp"
#include "platform/stage/Label.hpp"
#include "platform/stage/Scene.hpp"
#include "platform/stage/TransitionFade.hpp"
#include "platform/stage/layout/LayoutReader.hpp"
#include "rules/core/RandomSeed.hpp"
#include "rules/core/SearchHeap.hpp"
#include "rules/drel/AiFactory.hpp"
#include "rules/drel/State.hpp"
#include "rules/drel/StateListeners.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <numeric>
#include <random>

namespace drel {

namespace core = engine_kiro::core;
namespace rules = engine_kiro::drel;

namespace {

constexpr const char* kScreenName = "Game scene";
constexpr unsigned kProfileCount = 20;
constexpr long long kStakeBets = 10;
constexpr float kStatusLineHeight = 0.762f;
constexpr int kStatusLineZOrder = 55;
constexpr float kResultButtonsApart = 140.0f;

void click() {
    ServiceLocator::getAudio()->playSoundEffect(SoundEffect::ButtonClick);
}

void track(const char* category, const char* action) {
    ServiceLocator::getAnalytics()->trackEvent(category, action, "", -1.0f);
}

// Gives the first service in list order whose test answers true, or null when none is ready. The
// test is a parameter, so interstitials and rewarded videos share one search.
AdsInterface* firstAdsWith(bool (AdsInterface::*ready)()) {
    for (AdsInterface* ads : ServiceLocator::getAllAds()) {
        if (ads != nullptr && (ads->*ready)()) {
            return ads;
        }
    }
    return nullptr;
}

// A seed for the profile shuffle: the system's random device, or the seeded stream of a run
// that must repeat.
std::uint32_t profileSeed() {
    // Drawing from the shared stream also advances it, so a repeatable run depends on the order of
    // such draws.
    if (core::RandomSeed::isDeterministic()) {
        return static_cast<std::uint32_t>(core::RandomSeed::mersenneTwister()());
    }
    std::uint32_t seed = 0;
    std::ifstream device("/dev/urandom", std::ios::binary);
    // If the device cannot be opened or gives fewer than four bytes, the standard random source
    // takes over.
    if (!device.read(reinterpret_cast<char*>(&seed), sizeof seed)) {
        seed = static_cast<std::uint32_t>(std::random_device{}());
    }
    return seed;
}

// Screenshots of the card faces: --faces (0 big, 1 classic, 2 four colours) stores that face
// style before the table is built, as the settings would.
void applyRequestedFaces(const LaunchOptions& options) {
    if (options.faces && *options.faces < CardSprite::kFrontStyleCount) {
        zo::set<keys::CardFaceStyle>(*options.faces);
    }
}

// Three opponents out of the twenty profiles, with three different names (the table of profiles
// repeats its names).
void dealComputerProfiles() {
    std::vector<unsigned> profiles(kProfileCount);
    std::iota(profiles.begin(), profiles.end(), 0u);
    std::mt19937 shuffle(profileSeed());
    std::shuffle(profiles.begin(), profiles.end(), shuffle);
    std::vector<std::string> names;
    unsigned player = 1;
    for (unsigned profile : profiles) {
        const std::string& name = PlayerProfile::AllProfiles[profile].getName();
        if (player >= core::ControllerManager::kPlayerCount ||
            std::find(names.begin(), names.end(), name) != names.end()) {
            continue;
        }
        names.push_back(name);
        zo::set<keys::ComputerProfile>(profile, player++);
    }
}

bool computerProfilesAreDistinct() {
    std::vector<std::string> names;
    for (unsigned player = 1; player < core::ControllerManager::kPlayerCount; ++player) {
        const unsigned profile = zo::get<keys::ComputerProfile>(player);
        if (profile >= PlayerProfile::AllProfiles.size()) {
            return false;
        }
        const std::string& name = PlayerProfile::AllProfiles[profile].getName();
        if (std::find(names.begin(), names.end(), name) != names.end()) {
            return false;
        }
        names.push_back(name);
    }
    return true;
}

void setShown(stage::Node* node, bool shown) {
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

} // namespace

// Each computer move asks for its search here, at the difficulty stored at that moment: a level
// changed at the table applies whole (its time and its kind of search) from the next move.
// Levels 4 and 5 search with the stronger search; the others with the timed one.
rules::Controller::AiFactory GameScene::searchAtStoredDifficulty(LevelSearch levelSearch) {
    if (!levelSearch) {
        levelSearch = [](unsigned level) { return rules::makeAiMaker(level); };
    }
    return [levelSearch](rules::Parameter const& parameter) {
        return levelSearch(zo::get<keys::Difficulty>())(parameter);
    };
}

void GameScene::writeFlightDurations() {
    // At the stored table speed: halved when fast, a frame when instant.
    TablePace::writeFlightDurations();
}

stage::Scene* GameScene::createScene(AppContextPtr context, bool continueGame) {
    applyRequestedFaces(context->options);
    registerGameSceneLoaders(std::move(context), continueGame);
    writeFlightDurations();
    stage::LayoutReader reader;
    stage::Node* root = reader.readNodeGraphFromFile(kLayoutName);
    if (root == nullptr) {
        STAGE_LOG_ERROR();
        return nullptr;
    }
    stage::Scene* scene = stage::Scene::create();
    scene->addChild(root);
    DialogKeys::attachTo(scene);
    return scene;
}

void GameScene::openScene(AppContextPtr context, bool continueGame) {
    stage::Scene* scene = createScene(std::move(context), continueGame);
    if (scene == nullptr) {
        return;
    }
    stage::Director::getInstance()->replaceScene(
        stage::TransitionFade::create(timings::kSceneFade, scene));
}

GameScene* GameScene::create(AppContextPtr context, bool continueGame) {
    auto* scene = new GameScene(std::move(context));
    if (scene->initWithParams(continueGame)) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

GameScene::GameScene(AppContextPtr context) : context_(std::move(context)) {}

GameScene::~GameScene() {
    *alive_ = false;
}

bool GameScene::initWithParams(bool continueGame) {
    if (!Widget::init()) {
        return false;
    }
    AppContext::ControllerFactory const& factory = context_->controllerFactory;
    getControllerManager().setController(
        factory ? factory() : std::make_unique<rules::Controller>(searchAtStoredDifficulty()));
    installedController_ = getControllerManager().getController().get();
    interstitialPending_ = false;
    continueGame_ = continueGame;
    guided_ = !continueGame && GuidedGame::takeRequest();
    listeners_ = std::make_unique<core::StateListenerList>();
    lastContinuePress_.reset();
    // A continued table keeps its opponents, unless the stored ones (a damaged file) would
    // show the same face or name twice.
    if (!continueGame || !computerProfilesAreDistinct()) {
        dealComputerProfiles();
    }
    if (!continueGame) {
        const long long bet = MoneyRules::currentBet();
        for (unsigned player = 1; player < core::ControllerManager::kPlayerCount; ++player) {
            zo::set<keys::Money>(generateInitialMoney(bet), player);
        }
    }
    dataWatch_.watch([this](unsigned key, const std::string& keyText, const std::string& value) {
        if (key == keys::Money::key && keyText == keys::Money::createKey(0u)) {
            showMoney();
        } else if (key == keys::ShowTable::key) {
            setShown(tableSprite_, value == "1");
        } else if (key == keys::CurrentLanguage::key) {
            relabel();
        }
    });
    if (context_->options.autoplay) {
        autoPlayer_ = std::make_unique<AutoPlayer>(this);
        autoPlayer_->setGameLimit(context_->options.autoplayGames);
    }
    keyboard_ = std::make_unique<TableKeyboard>(this);
    gameLog_ = std::make_unique<GameLog>();
    coach_ = std::make_unique<TableCoach>(this);
    return true;
}

bool GameScene::onAssignMember(const std::string& name, stage::Node* node) {
    return bindMember(name, "continueButton", node, continueButton_) ||
           bindMember(name, "gameOverButton", node, gameOverButton_) ||
           bindMember(name, "lobbyButton", node, lobbyButton_) ||
           bindMember(name, "buttonMenu", node, buttonMenu_) ||
           bindMember(name, "bettingButton", node, bettingButton_) ||
           bindMember(name, "bettingLabel", node, bettingLabel_) ||
           bindMember(name, "topRIghtNode", node, topRIghtNode_) ||
           bindMember(name, "table", node, table_) ||
           bindMember(name, "logoGame", node, logoGame_) ||
           bindMember(name, "moneyLabel", node, moneyLabel_) ||
           bindMember(name, "tableSprite", node, tableSprite_) ||
           bindMember(name, "background", node, background_);
}

stage::ui::Widget::ccWidgetClickCallback
GameScene::onResolveClickSelector(const std::string& selector, stage::Node*) {
    using Handler = void (GameScene::*)();
    static const std::pair<const char*, Handler> handlers[] = {
        {"onBackButtonPressed", &GameScene::onBackButtonPressed},
        {"onSettingButtonPressed", &GameScene::onSettingButtonPressed},
        {"onContinueButtonPressed", &GameScene::onContinueButtonPressed},
        {"onGameOverButtonPressed", &GameScene::onGameOverButtonPressed},
        {"onBettingButtonPressed", &GameScene::onBettingButtonPressed},
        {"onButtonMenuPressed", &GameScene::onButtonMenuPressed},
        {"onLuckyStarButtonPressed", &GameScene::onLuckyStarButtonPressed},
        {"onLogButtonPressed", &GameScene::onLogButtonPressed},
        {"onRulesButtonPressed", &GameScene::onRulesButtonPressed},
    };
    for (const auto& [name, handler] : handlers) {
        if (selector == name) {
            return [this, handler = handler](stage::Ref*) { (this->*handler)(); };
        }
    }
    return {};
}

// Button titles in the layouts are text keys; a title that is no key stays as it stands. The
// keys are kept, so a change of language relabels the table's buttons too.
void GameScene::collectTitleKeys(stage::Node* node) {
    if (auto* button = dynamic_cast<stage::ui::Button*>(node)) {
        if (stage::Label* title = button->getTitleLabel()) {
            const std::string& key = title->getString();
            const LanguageSwitcher& texts = LanguageSwitcher::getInstance();
            if (texts.hasText(Language::Vietnamese, key) || texts.hasText(Language::English, key)) {
                titleKeys_.emplace_back(button, key);
            }
        }
    }
    for (stage::Node* child : node->getChildren()) {
        collectTitleKeys(child);
    }
}

void GameScene::relabel() {
    const LanguageSwitcher& texts = LanguageSwitcher::getInstance();
    for (const auto& [button, key] : titleKeys_) {
        button->setTitleText(texts.getText(key));
    }
    if (keyboard_) {
        keyboard_->relabel();
    }
}

void GameScene::onNodeLoaded(stage::Node*, stage::NodeLoader*) {
    fitToWindow();
    titleKeys_.clear();
    collectTitleKeys(this);
    relabel();
    requireMember(table_, "table");
    setShown(gameOverButton_, false);
    setShown(continueButton_, false);
    zo::set<keys::StakeMarker>(static_cast<int>(MoneyRules::currentBet() * kStakeBets));
    showMoney();
    if (requireMember(continueButton_, "continueButton") && continueButton_->getParent()) {
        continueButton_->getParent()->setLocalZOrder(kButtonLayerZOrder);
    }
    setShown(tableSprite_, zo::get<keys::ShowTable>());
    shieldTheDeal();
    buildResultsPanel();
    if (table_ != nullptr && statusLine_ == nullptr) {
        // Across the top of the felt, under the top seat: where the eye goes between moves.
        statusLine_ = StatusLine::create();
        statusLine_->setPositionNormalized({0.5f, kStatusLineHeight});
        table_->addChild(statusLine_, kStatusLineZOrder);
    }
}

// One listener over the whole window, above every button and card: while the cards fly it takes
// the touch, ends the deal and swallows the rest of that touch. Between deals it lets every
// touch through. Paused with the table while a dialog shows, so a dialog keeps its taps.
void GameScene::shieldTheDeal() {
    // A second load must not put a second shield on top of the first.
    if (dealShield_ != nullptr) {
        return;
    }
    dealShield_ = stage::Node::create();
    addChild(dealShield_, kDealShieldZOrder);
    auto* touches = stage::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](stage::Touch*, stage::Event*) { return skipDeal(); };
    touches->onTouchEnded = [](stage::Touch*, stage::Event*) {};
    getEventDispatcher().addEventListenerWithSceneGraphPriority(touches, dealShield_);
}

bool GameScene::skipDeal() {
    return table_ != nullptr && table_->skipDeal();
}

// Narrow windows (4:3) shrink the whole table a little, so that the seats, piles and melds keep
// apart; wide ones keep the seats around the felt.
void GameScene::fitToWindow() {
    const stage::Size win = stage::Director::getInstance()->getWinSize();
    setContentSize(win);
    if (table_ != nullptr) {
        table_->fitToWindow(win);
    }
    if (tableSprite_ != nullptr) {
        tableSprite_->setScale(Table::layoutScale(win));
    }
    if (background_ != nullptr) {
        const stage::Size size = background_->getContentSize();
        if (size.width > 0 && size.height > 0) {
            background_->setScale(std::max(win.width / size.width, win.height / size.height));
        }
    }
}

void GameScene::layoutForWindow(const stage::Size&) {
    fitToWindow();
    if (keyboard_) {
        keyboard_->placeHintButton();
    }
}

// Over the middle of the window at game over, with the next-game and lobby buttons under its
// rows (the layout's result buttons are moved there).
void GameScene::buildResultsPanel() {
    if (resultsPanel_ != nullptr || continueButton_ == nullptr ||
        continueButton_->getParent() == nullptr) {
        return;
    }
    resultsPanel_ = ResultsPanel::create();
    resultsPanel_->setPositionNormalized({0.5f, 0.5f});
    addChild(resultsPanel_, kButtonLayerZOrder - 1);
    setShown(lobbyButton_, false);
    const float y = -ResultsPanel::kButtonsDrop;
    continueButton_->setPosition(-kResultButtonsApart / 2, y);
    if (lobbyButton_ != nullptr) {
        lobbyButton_->setPosition(kResultButtonsApart / 2, y);
    }
    if (gameOverButton_ != nullptr) {
        gameOverButton_->setPosition(0, y);
    }
}

void GameScene::showResults() {
    rules::State const* state = tableState();
    if (resultsPanel_ == nullptr || state == nullptr || table_ == nullptr) {
        return;
    }
    std::array<long long, rules::State::kPlayerCount> chips{};
    std::array<std::string, rules::State::kPlayerCount> names{};
    for (unsigned seat = 0; seat < rules::State::kPlayerCount; ++seat) {
        chips[seat] = CardPlayer::moneyForPoints(state->getPlayerState(seat).getPoints(), seat);
        names[seat] = seat == 0 ? LanguageSwitcher::getInstance().getText("results_you")
                                : StatusLine::seatName(seat);
    }
    resultsPanel_->showResults(*state, chips, names);
    // The panel says it all: the seats' badges and floating amounts would only cover it.
    table_->notify([](CardPlayer* seat) { seat->hideResultMarks(); });
}

void GameScene::hideResults() {
    if (resultsPanel_ != nullptr) {
        resultsPanel_->setVisible(false);
    }
    setShown(lobbyButton_, false);
}

void GameScene::showMoney() {
    if (moneyLabel_ != nullptr) {
        // A negative balance is shown as 0; the stored value is corrected only in onGameOver().
        moneyLabel_->setString(formatMoney(std::max(0LL, zo::get<keys::Money>(0u)), false));
    }
}

void GameScene::onEnter() {
    Widget::onEnter();
    if (guided_) {
        GuidedGame::setRunning(true);
    }
    listenForKeys();
    startUpdates();
    handleNewGameEvents();
    handleGameOverEvents();
    handleRefreshEvents();
    gameLog_->listen(*listeners_);
    coach_->listen(*listeners_);
    ServiceLocator::getAnalytics()->trackScreen(kScreenName);
    // The lobby's banner would cover the human's hand along the bottom edge.
    for (AdsInterface* ads : ServiceLocator::getAllAds()) {
        if (ads != nullptr) {
            ads->hideBannerAd();
        }
    }
}

void GameScene::resume() {
    Widget::resume();
    showStake();
}

// A lucky star won during the last game shines in this one, and only in this one.
void GameScene::lightTheLuckyStar() {
    zo::set<keys::LuckyStar>(zo::get<keys::LuckyStarNextGame>());
    zo::set<keys::LuckyStarNextGame>(false);
}

// The stake of the game on the table: a bet chosen meanwhile waits for the next deal.
void GameScene::showStake() {
    if (bettingLabel_ != nullptr) {
        bettingLabel_->setString(formatMoney(MoneyRules::gameStake(), false));
    }
}

void GameScene::onEnterTransitionDidFinish() {
    Widget::onEnterTransitionDidFinish();
    // The fade to this table is over: the table's own ways out (the guided game from its rules)
    // may open another.
    navigation().resetOpening();
    if (started_) {
        return;
    }
    started_ = true;
    if (continueGame_) {
        load();
    } else {
        start();
    }
}

// A table that fades out no longer plays: the table it fades into may already have installed
// its own controller, which this one's nodes must not read.
void GameScene::onExitTransitionDidStart() {
    Widget::onExitTransitionDidStart();
    stopUpdates();
}

void GameScene::onExit() {
    *alive_ = false;
    if (guided_) {
        GuidedGame::setRunning(false);
    }
    stopUpdates();
    autoPlayer_.reset();
    keyboard_.reset();
    listeners_->clear();
    coach_.reset();
    dataWatch_.stop();
    core::ControllerManager& manager = getControllerManager();
    if (manager.getController().get() == installedController_) {
        manager.resetController();
        manager.getEventDispatcher()->clearEvents({});
    }
    Widget::onExit();
}

void GameScene::startUpdates() {
    scheduleUpdate();
    updating_ = true;
}

void GameScene::stopUpdates() {
    unscheduleUpdate();
    updating_ = false;
}

void GameScene::handleNewGameEvents() {
    listeners_->addListener<rules::NewGameListener>(
        [this](unsigned, rules::Hands, rules::DeckCards) { onNewGame(); });
}

void GameScene::handleGameOverEvents() {
    listeners_->addListener<rules::GameOverListener>([this] { onGameOver(); }, kGameOverPriority);
}

void GameScene::handleRefreshEvents() {
    listeners_->addListener<rules::RefreshListener>([this](rules::State const& state) {
        // A refreshed state may be a running or a finished game. The buttons are hidden first,
        // then onGameOver() shows the right one again if the game is over.
        onNewGame();
        if (state.isOver()) {
            onGameOver();
        }
    });
}

// Callers pause the controller first. With the updates stopped as well, no events, scheduled work
// or automatic moves advance while the cards fly; the callback restarts both.
void GameScene::deal(unsigned first) {
    rules::Controller* controller = tableController();
    stopUpdates();
    if (table_ == nullptr || controller == nullptr) {
        return;
    }
    if (CardDeck* deck = table_->getCardDeck()) {
        deck->setVisible(false);
    }
    // The callback can come after the scene has left the stage or been destroyed. The weak pointer
    // covers destruction, the flag a scene that has exited but still exists.
    std::weak_ptr<bool> alive = alive_;
    table_->ChiaBai(
        [this, alive] {
            if (alive.expired() || !*alive.lock()) {
                return;
            }
            startUpdates();
            // Looked up again instead of captured, since the controller may have been replaced or
            // removed during the deal.
            if (rules::Controller* running = tableController()) {
                running->resume();
            }
        },
        first);
}

void GameScene::start() {
    rules::Controller* controller = tableController();
    if (controller == nullptr) {
        return;
    }
    if (guided_) {
        // The fixed deal is laid out at once, as a saved game is.
        controller->loadGame(GuidedGame::deal());
        controller->resume();
        return;
    }
    zo::set<keys::GamesStarted>(zo::get<keys::GamesStarted>() + 1);
    MoneyRules::fixStakeForNewGame();
    lightTheLuckyStar();
    showStake();
    controller->newGame();
    controller->pause();
    deal(0);
}

void GameScene::load() {
    rules::Controller* controller = tableController();
    if (controller == nullptr) {
        return;
    }
    try {
        const rules::State saved = zo::get<keys::SavedGame>();
        controller->loadGame(saved);
    } catch (const std::exception& error) {
        STAGE_LOG_INFO("table: the saved game could not be restored (%s)", error.what());
        startNewTableAfterFailedLoad();
        return;
    }
    showStake();
    controller->resume();
}

// A saved game that cannot be read back costs nothing: the player is told, the game is no
// longer offered, and a new table opens at the stored bet with the money kept.
void GameScene::startNewTableAfterFailedLoad() {
    Preferences::getInstance().keepUnplayableSavedGameAside();
    zo::set<keys::CanContinueGame>(false);
    continueGame_ = false;
    dealComputerProfiles();
    const long long bet = MoneyRules::currentBet();
    for (unsigned player = 1; player < core::ControllerManager::kPlayerCount; ++player) {
        if (zo::get<keys::Money>(player) <= 0) {
            zo::set<keys::Money>(generateInitialMoney(bet), player);
        }
    }
    navigation().showNotice("saved_game_unreadable", {{"info_dialog_ok", {}}});
    start();
}

void GameScene::restart() {
    interstitialPending_ = false;
    setShown(continueButton_, false);
    hideResults();
    rules::Controller* controller = tableController();
    if (controller == nullptr) {
        return;
    }
    MoneyRules::fixStakeForNewGame();
    lightTheLuckyStar();
    showStake();
    controller->continueGame();
    controller->pause();
    rules::State const* state = controller->getCurrentState();
    deal(state ? unsigned(state->getNextPlayerIndex()) : 0u);
}

void GameScene::onNewGame() {
    setShown(gameOverButton_, false);
    setShown(continueButton_, false);
    hideResults();
}

void GameScene::onGameOver() {
    zo::set<keys::StakeMarker>(0);
    long long money = zo::get<keys::Money>(0u);
    if (money < 0) {
        money = 0;
        zo::set<keys::Money>(money, 0u);
    }
    // Once per game: a finished game shown again after a restart is not counted twice.
    if (const rules::State* finished = tableState(); finished && !guided_) {
        GameStatistics::recordFinishedGame(*finished);
    }
    // Before the lucky star goes out: a doubled gain is shown doubled.
    showResults();
    // After the guided game the way leads back to the lobby, to a real table.
    if (guided_ || money < MoneyRules::currentBet()) {
        setShown(gameOverButton_, true);
    } else {
        setShown(continueButton_, true);
        setShown(lobbyButton_, true);
        UserPlayer* human = table_ ? table_->getUserPlayer() : nullptr;
        const PlayerRanking rank = human ? human->getRank() : PlayerRanking::None;
        if (rank == PlayerRanking::First || rank == PlayerRanking::InstantWin ||
            rank == PlayerRanking::FullInstantWin) {
            navigation().askForRating();
        }
    }
    if (rules::Controller* controller = tableController()) {
        controller->pause();
    }
    zo::set<keys::LuckyStar>(false);
    showMoney();
    // Nothing is searched until the next deal: the game's trees give their pages back here.
    core::releaseSearchHeap();
}

void GameScene::update(float dt) {
    core::ControllerManager& manager = getControllerManager();
    // Rounded, not truncated: a 20 ms frame arrives as 0.0199999996 s and must count 20 ms, or
    // every delay of the game would run 5% long.
    const std::chrono::milliseconds frame(std::llround(double(dt) * 1000.0));
    drain_.drain(*manager.getEventDispatcher(), frame);
    if (manager.getController() != nullptr) {
        manager.getScheduler()->process(frame);
    }
    // Once the screenshot keys have been pressed, the seat is left as they left it.
    if (autoPlayer_ && !(keyboard_ && keyboard_->hasRunKeyScript())) {
        autoPlayer_->update(dt);
    }
    if (keyboard_) {
        keyboard_->update();
    }
    // Before the first deal the controller holds no game to tell of.
    if (statusLine_ != nullptr && table_ != nullptr && started_) {
        statusLine_->refresh(*table_);
    }
}

void GameScene::listenForKeys() {
    if (keyboard_) {
        keyboard_->attachHintButton();
    }
    if (listeningForKeys_) {
        return;
    }
    listeningForKeys_ = true;
    // On the scene graph: while a dialog shows, the table's keys pause with the table.
    auto* keys = stage::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](stage::EventKeyboard::KeyCode code, stage::Event* event) {
        // Any key but back ends the deal (and only that); back still leaves the table.
        if (code != stage::EventKeyboard::KeyCode::KEY_BACK && skipDeal()) {
            event->stopPropagation();
            return;
        }
        // The log and the rules open over the table from any moment of the game.
        if (code == stage::EventKeyboard::KeyCode::KEY_L ||
            code == stage::EventKeyboard::KeyCode::KEY_R) {
            code == stage::EventKeyboard::KeyCode::KEY_L ? onLogButtonPressed()
                                                         : onRulesButtonPressed();
            event->stopPropagation();
            return;
        }
        if (keyboard_ && keyboard_->handle(code)) {
            event->stopPropagation();
        }
    };
    getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);
}

// Buttons --------------------------------------------------------------------------------------

void GameScene::onSettingButtonPressed() {
    click();
    track(kScreenName, "Settings button");
    navigation().openSettings();
}

void GameScene::onBettingButtonPressed() {
    click();
    track(kScreenName, "Betting button");
    navigation().openBetting(true);
}

void GameScene::onButtonMenuPressed() {
    click();
    track("Home scene", "Menu button");
    LayoutDialog::showTopLevel(StatisticsDialog::openNode());
}

void GameScene::onLogButtonPressed() {
    click();
    const GameLogText words(LanguageSwitcher::getInstance().getCurrentLanguage(),
                            GameLogText::storedSeatNames());
    LayoutDialog::showTopLevel(GameLogPanel::openNode(words.lines(*gameLog_)));
}

void GameScene::onRulesButtonPressed() {
    click();
    RulesDialog* rules = RulesDialog::openNode();
    if (rules != nullptr) {
        rules->setGuidedGameOpener(
            [navigation = context_->navigation] { navigation->openGuidedGame(); });
    }
    LayoutDialog::showTopLevel(rules);
}

void GameScene::onGameOverButtonPressed() {
    click();
    track(kScreenName, "Game over button");
    navigation().openHome();
}

void GameScene::onContinueButtonPressed() {
    // The monotonic clock: a wall clock set back must not deaden the button.
    const long long now = SteadyClock::nowMilliseconds();
    if (lastContinuePress_ && now - *lastContinuePress_ < timings::kContinueGuardSeconds * 1000) {
        return;
    }
    if (continueButton_ == nullptr || !continueButton_->isVisible() || table_ == nullptr ||
        table_->isDealing()) {
        return;
    }
    lastContinuePress_ = now;
    click();
    track(kScreenName, "Continue button");
    if (interstitialPending_) {
        restart();
        return;
    }
    AdsInterface* ads = firstAdsWith(&AdsInterface::hasInterstitialAd);
    if (ads == nullptr) {
        continueWithoutAd();
        return;
    }
    interstitialPending_ = true;
    std::weak_ptr<bool> alive = alive_;
    ads->showInterstitialAd([this, alive] {
        if (alive.expired() || !*alive.lock() || !interstitialPending_) {
            return;
        }
        continueWithoutAd();
    });
}

void GameScene::continueWithoutAd() {
    if (table_ != nullptr) {
        // Takes the played cards of the finished game off the table before the next deal.
        table_->clearPlayedCollection();
    }
    restart();
}

void GameScene::onBackButtonPressed() {
    click();
    navigation().openHome();
    if (AdsInterface* ads = firstAdsWith(&AdsInterface::hasInterstitialAd)) {
        ads->showInterstitialAd([] {});
    }
}

void GameScene::onLuckyStarButtonPressed() {
    click();
    // The navigation outlives the scene: the video may end after the table has gone.
    std::shared_ptr<Navigation> links = context_->navigation;
    links->showNotice(
        "lucky_star_hint",
        {{"info_dialog_yes",
          [links] {
              AdsInterface* ads = firstAdsWith(&AdsInterface::hasRewardedVideo);
              if (ads == nullptr) {
                  links->showNotice("info_dialog_no_ads", {{"info_dialog_ok", {}}});
                  return;
              }
              ads->showRewardedVideo([links](bool completed) {
                  if (completed) {
                      // For the next game, as the offer says: not one whose cards are seen.
                      zo::set<keys::LuckyStarNextGame>(true);
                      links->showNotice("lucky_star_success", {{"info_dialog_ok", {}}});
                  } else {
                      links->showNotice("info_dialog_ads_cancelled", {{"info_dialog_ok", {}}});
                  }
              });
          }},
         {"info_dialog_no", {}}});
}

} // namespace drel
